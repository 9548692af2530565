/*
 * Finds bundle files, opens them and looks up their entries by asset name. open() shares bundles
 * through abCache, release() takes them out again, and entry_of() works on any open bundle without
 * touching the cache.
 */
#include "src/sdk/ab_load_mgr.h"

#include "engine/assets/resource_store.h"
#include "engine/core/config.h"

std::filesystem::path CorvaneSDK_ABLoadMgr::file_of(std::string_view assetBundleName) {
  std::filesystem::path folder = eng::config::value<std::string>("sdk.bundleDir", "packaged");
  // A relative folder lies in the resource root; an absolute one is used as it is.
  return std::filesystem::path(eng::resources().root()) / folder / assetBundleName;
}

std::shared_ptr<eng::Bundle> CorvaneSDK_ABLoadMgr::open(std::string_view assetBundleName,
                                                        bool shouldRelease) {
  // A cached bundle is returned even when shouldRelease is set; the flag only decides whether a
  // newly opened one is cached.
  if (auto cached = abCache.find(assetBundleName); cached != abCache.end()) return cached->second;
  eng::Result<eng::Bundle> opened = eng::Bundle::open(file_of(assetBundleName));
  if (!opened) {
    eng::log::error("Failed to load AssetBundle!");
    eng::log::info(opened.error());
    // A failure is not remembered, so the next call tries the file again.
    return nullptr;
  }
  auto bundle = std::make_shared<eng::Bundle>(std::move(opened).value());
  if (!shouldRelease) abCache.emplace(std::string(assetBundleName), bundle);
  return bundle;
}

void CorvaneSDK_ABLoadMgr::release(std::string_view assetBundleName, eng::Bundle& bundle) {
  // A bundle opened for release was never cached, so finding nothing here is normal.
  if (auto cached = abCache.find(assetBundleName); cached != abCache.end()) abCache.erase(cached);
  bundle.close();
}

std::optional<std::string> CorvaneSDK_ABLoadMgr::entry_of(const eng::Bundle& bundle,
                                                          std::string_view resName,
                                                          bool (*is_kind)(std::string_view)) {
  for (const std::string& entry : bundle.entries()) {
    if (!is_kind(entry)) continue;
    std::filesystem::path path(entry);
    // replace_extension changes path itself, so both tests see the entry without its extension.
    // "sounds/BGM.ogg" becomes "sounds/BGM" and matches that name or plain "BGM"; the first match
    // in entry order wins.
    if (path.replace_extension().generic_string() == resName ||
        path.stem().generic_string() == resName)
      return entry;
  }
  return std::nullopt;
}
