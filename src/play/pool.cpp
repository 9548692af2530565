/*
 * Hands out board pieces by name, reusing an inactive node before building a new one. init loads
 * and test-builds the templates one by one and reports ready only if none fails; it has to run
 * before getNd. getNd searches the list of the name and falls back to getNewNd, which adds the new
 * node to that same list.
 */
#include "src/play/pool.h"

#include <algorithm>

#include "engine/assets/resource_store.h"
#include "engine/assets/template_loader.h"
#include "engine/core/log.h"
#include "src/sdk/assets/res_mgr.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/ui/damaged_files_screen.h"

namespace {

constexpr const char* kBoardPieces[] = {"linkItem", "flyStar", "drawLine", "xiaochu2", "xinxin",
                                        "streak",   "flyBomb", "baozha2",  "hintLight"};

void load(PoolItem& item) {
  // The prefix is read at load time, so baseSrc has to hold its value before init runs.
  item.nd =
      CorvaneSDK_ResMgr::GetInstance().LoadByPath<Prefab>(G1_Tavoro_Pool::baseSrc + item.path);
}

// Why the piece's template does not build (a missing or unreadable picture of it, say);
// empty when it builds.
std::string brokenPiece(const PoolItem& item) {
  std::string why = "no such template";
  if (item.nd && eng::load_template(eng::resources(), item.nd.path(), &why)) return "";
  return why;
}

}  // namespace

G1_Tavoro_Pool::Config G1_Tavoro_Pool::boardPieces() {
  Config pieces;
  for (const char* name : kBoardPieces)
    pieces[name] = PoolItem{{}, std::string("G1_Tavoro/prefab/item/") + name};
  return pieces;
}

void G1_Tavoro_Pool::init(Config data, const std::function<void()>& call) {
  if (isInit) {
    // The data of a repeated call is ignored. If the first call stopped at a damaged template,
    // call is dropped here, not kept for later.
    if (isloadFinish && call) call();
    return;
  }
  isInit = true;
  config = std::move(data);
  for (auto& [name, item] : config) {
    load(item);
    // A board without its pieces cannot be played.
    if (std::string why = brokenPiece(item); !why.empty()) {
      DamagedFilesScreen::show(baseSrc + item.path + ".prefab", why);
      return;
    }
  }
  isloadFinish = true;
  if (call) call();
}

eng::Node* G1_Tavoro_Pool::getNd(std::string_view name) {
  if (!isInit) {
    eng::log::error("对象池为初始化");
    return nullptr;
  }
  auto& list = poolList[std::string(name)];
  // Swept before the search, because a node being destroyed may already be inactive and would be
  // taken for a free one.
  std::erase_if(list, [](const eng::Ref<eng::Node>& nd) { return !nd || nd->destroying(); });
  auto free =
      std::ranges::find_if(list, [](const eng::Ref<eng::Node>& nd) { return !nd->active_self(); });
  if (free != list.end()) {
    (*free)->set_active(true);
    return free->get();
  }
  // Entries after a damaged template were not loaded by init; they are loaded here on first use.
  if (auto item = config.find(name); item != config.end() && !item->second.nd) load(item->second);
  return getNewNd(name);
}

eng::Node* G1_Tavoro_Pool::getNewNd(std::string_view name) {
  auto item = config.find(name);
  // An unknown name and a failed instantiation both end in a null result, so callers have to check
  // it.
  eng::Node* nd = item != config.end() ? item->second.nd.instantiate() : nullptr;
  if (!nd) {
    CorvaneSDKManager::GetInstance().CustomEventDot("err_getNewNd");
    return nullptr;
  }
  nd->set_name(std::string(name));
  poolList[std::string(name)].push_back(nd);
  nd->set_active(true);
  return nd;
}
