// CorvaneSDK_ABLoadMgr: loads assets out of asset bundles, zip files named by the caller in
// the packaged-files folder (setting "sdk.bundleDir", relative to the resource root), or
// downloaded (Download) and then held in memory under their name.
// An opened bundle stays open in the cache until a load with shouldRelease takes it out
// and closes it (for every user). T is a kind a bundle can hold: eng::TextAsset or
// eng::AudioClip; an asset is named by its entry path or file name without extension.
//
//   CorvaneSDK_ABLoadMgr::GetInstance().LoadAsyn<eng::AudioClip>("BGM", "sounds",
//       [](auto clip) { ... }, false);
//
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/services/bundle.h"
#include "src/sdk/assets/res_asset.h"
#include "src/sdk/runtime/base_manager.h"
#include "src/sdk/runtime/mono_mgr.h"

class CorvaneSDK_ABLoadMgr : public CorvaneSDK_BaseManager<CorvaneSDK_ABLoadMgr> {
 public:
  template <class T>
  using Resolve = std::function<void(typename ResAsset<T>::type)>;

  // Calls resovel with the asset before returning; none when the bundle cannot be opened
  // ("Failed to load AssetBundle!") or has no such asset.
  template <BundleAsset T>
  void Load(std::string_view resName, std::string_view assetBundleName, Resolve<T> resovel,
            bool shouldRelease) {
    eng::log::info("LoadStart  resName:", resName, "   assetBundleName:", assetBundleName);
    typename ResAsset<T>::type asset{};
    if (std::shared_ptr<eng::Bundle> bundle = open(assetBundleName, shouldRelease)) {
      asset = take<T>(*bundle, resName);
      if (shouldRelease) release(assetBundleName, *bundle);
    }
    if (resovel) resovel(std::move(asset));
  }

  // The same on a later frame; a bundle that cannot be opened logs and never calls back.
  template <BundleAsset T>
  void LoadAsyn(std::string resName, std::string assetBundleName, Resolve<T> resovel,
                bool shouldRelease) {
    eng::log::info("LoadAsyn  resName:", resName, "   assetBundleName:", assetBundleName);
    CorvaneSDK_MonoMgr::GetInstance().start_routine(LoadAsynIE<T>(
        std::move(resName), std::move(assetBundleName), std::move(resovel), shouldRelease));
  }

  // Downloads a bundle through the SDK's web client (abs: url is complete, else a path on
  // the studio's server) and caches it under assetBundleName, in place of a bundle cached
  // under that name before; later loads of that name use it. done gets whether it came.
  void Download(const std::string& url, std::string assetBundleName,
                std::function<void(bool ok)> done, bool abs);

  // The file of a bundle.
  static std::filesystem::path file_of(std::string_view assetBundleName);

 private:
  template <BundleAsset T>
  static eng::Routine LoadAsynIE(std::string resName, std::string assetBundleName,
                                 Resolve<T> resovel, bool shouldRelease) {
    // The file opens on a later frame; a load that opened it meanwhile is shared.
    if (!GetInstance().abCache.contains(assetBundleName)) co_await eng::next_frame();
    auto& self = GetInstance();
    std::shared_ptr<eng::Bundle> bundle = self.open(assetBundleName, shouldRelease);
    if (!bundle) co_return;
    auto asset = take<T>(*bundle, resName);
    if (resovel) resovel(std::move(asset));
    if (shouldRelease) self.release(assetBundleName, *bundle);
  }

  // The cached bundle, else the file opened now (and cached unless it is to be released);
  // nullptr after "Failed to load AssetBundle!".
  std::shared_ptr<eng::Bundle> open(std::string_view assetBundleName, bool shouldRelease);
  // Takes the bundle out of the cache and closes it.
  void release(std::string_view assetBundleName, eng::Bundle& bundle);
  // The entry holding the asset resName of a kind (entry test), if any.
  static std::optional<std::string> entry_of(const eng::Bundle& bundle, std::string_view resName,
                                             bool (*is_kind)(std::string_view));

  template <BundleAsset T>
  static typename ResAsset<T>::type take(const eng::Bundle& bundle, std::string_view resName) {
    std::optional<std::string> entry = entry_of(bundle, resName, &ResAsset<T>::is_entry);
    return entry ? ResAsset<T>::from_bundle(bundle, *entry) : typename ResAsset<T>::type{};
  }

  std::map<std::string, std::shared_ptr<eng::Bundle>, std::less<>> abCache;
};
