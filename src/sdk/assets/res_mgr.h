// CorvaneSDK_ResMgr: loads assets from the resource store, at once or on a later frame.
// A name is taken below the game's folder (CorvaneSDK_GlobalValue::GameName) or, with
// isSDKForder, the SDK's folder; a path is used as given. T is the kind (see ResAsset):
// ask for eng::Node to get a new live copy of a template, for Prefab to get the template
// itself. Pictures, texts and clips are never copied.
//
//   eng::Node* panel = CorvaneSDK_ResMgr::GetInstance().Load<eng::Node>("prefab/winPage");
//
// Nothing is cached or counted here. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resource_store.h"
#include "engine/core/log.h"
#include "src/sdk/assets/res_asset.h"
#include "src/sdk/runtime/base_manager.h"

class CorvaneSDK_ResMgr : public CorvaneSDK_BaseManager<CorvaneSDK_ResMgr> {
 public:
  template <class T>
  using Asset = typename ResAsset<T>::type;
  template <class T>
  using Callback = std::function<void(Asset<T>)>;

  // The asset named below the game's (or the SDK's) folder; none when missing (no message).
  template <class T>
  Asset<T> Load(std::string_view name, bool isSDKForder = false) {
    return LoadByPath<T>(path_of(name, isSDKForder));
  }
  // The asset at a whole path; none when missing (no message).
  template <class T>
  Asset<T> LoadByPath(const std::string& path) {
    return eng::resources().exists(path, ResAsset<T>::kind) ? ResAsset<T>::load(path) : Asset<T>{};
  }
  // Every asset of kind T in the folder below the game's folder and its subfolders, in
  // path order; empty when there is none.
  template <class T>
  std::vector<Asset<T>> LoadAll(std::string_view path) {
    std::vector<Asset<T>> assets;
    for (const std::string& found : eng::resources().list(path_of(path, false), ResAsset<T>::kind))
      assets.push_back(ResAsset<T>::load(found));
    return assets;
  }
  // As Load, on a later frame. A missing asset logs a warning and never calls back; one
  // that is there but cannot be used calls back with none.
  template <class T>
  void LoadAsync(std::string_view name, Callback<T> callback, bool isSDKForder = false) {
    load_later<T>(path_of(name, isSDKForder), std::string(name) + "资源路径不存在 加载失败",
                  std::move(callback));
  }
  // As LoadByPath, on a later frame (missing: the same warning without the path).
  template <class T>
  void LoadAsyncByPath(std::string path, Callback<T> callback) {
    load_later<T>(std::move(path), "资源路径不存在 加载失败", std::move(callback));
  }

  // The whole resource path of a name below the game's or the SDK's folder.
  static std::string path_of(std::string_view name, bool isSDKForder);

 private:
  template <class T>
  void load_later(std::string path, std::string missing, Callback<T> callback) {
    eng::resources().load_async(
        path, ResAsset<T>::kind,
        [path, missing = std::move(missing), callback = std::move(callback)](bool found) {
          if (!found) {
            eng::log::warn(missing);
            return;
          }
          if (callback) callback(ResAsset<T>::load(path));
        });
  }
};
