/*
 * Supplies the bundles behind the loading templates, from packaged files or from downloads. Load
 * and LoadAsynIE call open(), look up the entry through entry_of() and then release() the bundle
 * if asked. A downloaded bundle goes into the same abCache under its name, so open() finds it
 * before it looks for a file.
 */
#include "src/sdk/assets/ab_load_mgr.h"

#include "engine/assets/resource_store.h"
#include "engine/core/config.h"
#include "src/sdk/web/web_request.h"

std::filesystem::path CorvaneSDK_ABLoadMgr::file_of(std::string_view assetBundleName) {
  // The name is added as given, without an extension: with the default folder, "sounds" is the
  // file "packaged/sounds" under the root.
  std::filesystem::path folder = eng::config::value<std::string>("sdk.bundleDir", "packaged");
  // A relative folder lies in the resource root; an absolute one is used as it is.
  return std::filesystem::path(eng::resources().root()) / folder / assetBundleName;
}

std::shared_ptr<eng::Bundle> CorvaneSDK_ABLoadMgr::open(std::string_view assetBundleName,
                                                        bool shouldRelease) {
  if (auto cached = abCache.find(assetBundleName); cached != abCache.end()) return cached->second;
  eng::Result<eng::Bundle> opened = eng::Bundle::open(file_of(assetBundleName));
  if (!opened) {
    eng::log::error("Failed to load AssetBundle!");
    eng::log::info(opened.error());
    return nullptr;
  }
  auto bundle = std::make_shared<eng::Bundle>(std::move(opened).value());
  // A bundle meant for release stays out of the cache, and the caller's shared pointer alone keeps
  // it alive.
  if (!shouldRelease) abCache.emplace(std::string(assetBundleName), bundle);
  return bundle;
}

void CorvaneSDK_ABLoadMgr::release(std::string_view assetBundleName, eng::Bundle& bundle) {
  // Erasing drops the cache's share of the bundle, so the caller must hold its own pointer, as the
  // loaders do, for the reference to be valid at close().
  if (auto cached = abCache.find(assetBundleName); cached != abCache.end()) abCache.erase(cached);
  bundle.close();
}

std::optional<std::string> CorvaneSDK_ABLoadMgr::entry_of(const eng::Bundle& bundle,
                                                          std::string_view resName,
                                                          bool (*is_kind)(std::string_view)) {
  for (const std::string& entry : bundle.entries()) {
    // The kind test comes first, so an entry of another kind with the same name is passed over.
    if (!is_kind(entry)) continue;
    std::filesystem::path path(entry);
    if (path.replace_extension().generic_string() == resName ||
        path.stem().generic_string() == resName)
      return entry;
  }
  return std::nullopt;
}

void CorvaneSDK_ABLoadMgr::Download(const std::string& url, std::string assetBundleName,
                                    std::function<void(bool ok)> done, bool abs) {
  eng::log::info("Download  url:", url, "   assetBundleName:", assetBundleName);
  CorvaneSDK_WebRequest::GetInstance().GetAssetBundle(
      url,
      [name = std::move(assetBundleName), done = std::move(done)](
          bool isErr, const std::optional<std::string>& errorText,
          std::shared_ptr<eng::Bundle> bundle) {
        // A failed download leaves a bundle cached earlier under this name in place.
        if (isErr) {
          eng::log::error("Failed to load AssetBundle!");
          eng::log::info(errorText.value_or(""));
        } else {
          // Users of a bundle replaced here keep theirs until they let it go.
          GetInstance().abCache.insert_or_assign(name, std::move(bundle));
        }
        // Called after the cache is filled, so done can load from the new bundle right away.
        if (done) done(!isErr);
      },
      abs);
}
