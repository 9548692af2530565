// The level's set-up, the taps and removals, the win and the buttons of the game scene.
#include "src/play/game.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/motion/tweens.h"
#include "src/board/link.h"
#include "src/board/pair_search.h"
#include "src/board/path_turns.h"
#include "src/features/album_mgr.h"
#include "src/features/lucky_box_clock.h"
#include "src/play/pool.h"
#include "src/resources/stamina.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/canvas_dont_destory.h"
#include "src/sdk/sdk_manager.h"
#include "src/sdk/storage_mgr.h"
#include "src/sdk/timer.h"
#include "src/state/global.h"
#include "src/ui/dia_base.h"
#include "src/ui/i18n_mgr.h"

namespace {

using nlohmann::ordered_json;
using Global = G1_Tavoro_Global;

std::string dump(const ordered_json& json) {
  return json.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool challenge() { return Global::curGameMode == GameMode::chall; }

void dot(std::string_view key) { CorvaneSDKManager::GetInstance().CustomEventDot(key); }

// The loading scene starts the timers and fills the pool; a game scene opened by itself
// (a test, the --scene option) does both here.
void startServicesAlone() {
  if (!CorvaneSDKTimer::current())
    CorvaneSDK_CanvasDontDestory::GetInstance().GetOtherInstance<CorvaneSDKTimer>().Init();
  G1_Tavoro_Pool::init(G1_Tavoro_Pool::boardPieces(), {});
}

G1_Tavoro_LevelMgr::customDiffModel parseRules(const eng::TextAsset& rules) {
  try {
    return ordered_json::parse(rules.text).get<G1_Tavoro_LevelMgr::customDiffModel>();
  } catch (const ordered_json::exception& e) {
    eng::log::error("level rules ", rules.path, " do not read (", e.what(),
                    "); the defaults are used");
    return {};
  }
}

// x rounded to the nearest integer, halves to the even one, for x = twice / 2.
std::int32_t halfToEven(std::int32_t twice) {
  std::int32_t whole = twice / 2;
  return twice % 2 != 0 && whole % 2 != 0 ? whole + 1 : whole;
}

}  // namespace

// --- scene ---

void G1_Tavoro_Game::start() {
  startServicesAlone();
  std::size_t unused = challenge() ? 0 : 1;
  for (auto* list : {&bgs, &timeBarBgs})
    if (unused < list->size() && (*list)[unused]) (*list)[unused]->destroy();
  showNewPlayerLifes();
  Global::showAlbumSystem = CorvaneSDKManager::GetInstance().getABTestValue("new_function_1") == 1;
  Global::screenRect = node()->local_rect();
  initScene();
  updateLuckyBox();
  CorvaneSDKTimer::Forever([this] { updateLuckyBox(); }, 1, 1, -1, node());
  CorvaneSDKTimer::Once(
      2, [] { CorvaneSDKManager::GetInstance().showBanner(); }, node());
}

// The new player's day of unlimited stamina is shown once, on the first level it covers.
void G1_Tavoro_Game::showNewPlayerLifes() {
  auto& storage = CorvaneSDK_StorageMgr::GetInstance();
  if (storage.GetInt("new_player_add_lifes") != 1 ||
      storage.GetInt("new_player_add_lifes_isShow") != 0)
    return;
  G1_Tavoro_Stamina::GetData();
  if (!G1_Tavoro_Stamina::isUnlimited || !Global::module_lifes) return;
  Global::showUiPrefab("stamina/awardGetPanel_newPlayer");
  storage.SetInt("new_player_add_lifes_isShow", 1);
}

// --- set-up ---

void G1_Tavoro_Game::initOnlineCustomData() {
  if (!G1_Tavoro_LevelMgr::isChinese()) {
    levelRule = parseRules(gameConfigLocalEn);
    return;
  }
  G1_Tavoro_LevelMgr::customDiffModel local = parseRules(gameConfigLocal);
  G1_Tavoro_AlbumMgr::getUnlockAlbums();
  try {
    CorvaneSDKManager::gameConfig config;
    config.levelRule = local;
    eng::log::info("onlineData1 :", dump(ordered_json(config)));
    eng::log::info("onlineData12 :", dump(ordered_json(local)));
    levelRule = local;
    Global::todayChallUnlockLevel = levelRule.chall.at(0);
    CorvaneSDK_StorageMgr::GetInstance().GetInt("chall_mode_unlock_level", levelRule.chall.at(0));
  } catch (const std::exception&) {
    eng::log::warn("在线参数 levelRule err");
    levelRule = local;
  }
}

void G1_Tavoro_Game::initScene() {
  initOnlineCustomData();
  auto config = G1_Tavoro_LevelMgr::GetLevelConfig(levelRule);
  xNum = config.n;
  yNum = config.m;
  Global::curLevelStar = 0;
  starsInFlight = 0;

  std::int32_t base = halfToEven(xNum * yNum * 5) * kTicksPerSecond;
  totalTime = curTime = base * config.timeScale / 100;
  frozenTime = 0;
  std::optional<ArchiveData> archive = resumableArchive();
  if (archive) {
    curTime = archive->time;
    Global::curLevelStar = archive->curStar;
  }

  totalreviveTime = 0;
  initStage(archive);

  std::int32_t level = Global::addLevel(0);
  if (levelLab) {
    levelLab->text = challenge()
                         ? MO_Tool::getTodayDate().substr(5)
                         : G1_Tavoro_i18nMgr::getLabel("levelx") + " " + std::to_string(level);
  }
  showFrozenEffect(false);
  showTimeoutMask(false);
  showTopUI(true, 0.3f);
  isEnd = false;
  if (timeBar) timeBar->fill_amount = static_cast<float>(curTime) / totalTime;
  updateProp();
  updatePro();
  Global::gameDotStart(level);
  updateGiftBtn();
  hintTimer = kIdleTicks;
  doPropTip(true);
}

std::vector<std::int32_t> G1_Tavoro_Game::getGroup() {
  std::int32_t kinds = G1_Tavoro_LevelMgr::curConfig ? G1_Tavoro_LevelMgr::curConfig->albumNum : 1;
  eng::log::info("元素种类：", kinds);
  if (kinds < 1) {
    eng::log::warn("a level needs at least one picture kind, not ", kinds, "; played with one");
    kinds = 1;
  }
  std::int32_t cells = xNum * yNum;
  std::vector<std::int32_t> counts(kinds, 2);
  std::int32_t left = cells - 2 * kinds;
  for (std::int32_t i = 0; left > 0 && i <= (left - 1) / 2; ++i) counts[i % kinds] += 2;
  eng::log::info(dump(ordered_json(counts)));
  return counts;
}

Board G1_Tavoro_Game::getRanData(const std::optional<ArchiveData>& archive) {
  std::vector<std::int32_t> counts = getGroup();
  Board link = board::make_board(xNum, yNum);
  std::size_t code = 1;
  std::int32_t given = 0;
  for (std::int32_t n = 1; n <= yNum; ++n) {
    for (std::int32_t m = 1; m <= xNum; ++m) {
      linkData& cell = link[n][m];
      if (archive) {
        cell.code = archive->stage[n][m];
        cell.valid = cell.code != ArchiveData::kEmpty;
        continue;
      }
      cell.code = static_cast<std::int32_t>(code);
      if (code < counts.size() && ++given == counts[code - 1]) {
        ++code;
        given = 0;
      }
    }
  }
  linkConfig = link;
  return link;
}

void G1_Tavoro_Game::initStage(const std::optional<ArchiveData>& archive) {
  linkConfig = getRanData(archive);
  placeViews();
  fitStage();
  linkUpset(true, !archive);
  if (lineWrap) {
    lineWrap->set_local_position({0, 0});
    lineWrap->set_local_scale(1);
  }
  updatePro();
}

void G1_Tavoro_Game::placeViews() {
  G1_Tavoro_AlbumMgr::UseTimes uses = G1_Tavoro_AlbumMgr::addUseTimes({}, 0);
  for (std::int32_t n = 0; n < static_cast<std::int32_t>(linkConfig.size()); ++n) {
    for (std::int32_t m = 0; m < static_cast<std::int32_t>(linkConfig[n].size()); ++m) {
      const linkData& cell = linkConfig[n][m];
      if (!cell.valid) continue;
      eng::Node* view = G1_Tavoro_Pool::getNd("linkItem");
      auto* item = view ? view->get_component<G1_Tavoro_LinkItem>() : nullptr;
      if (!item) continue;
      // Moving the view from the pool's root into the stage disables and enables it, which
      // forgets its tile: the tile is given afterwards.
      view->set_parent(stage.get());
      item->n = n;
      item->m = m;
      item->id = cell.id;
      view->set_local_position(getPoByConfig(n, m));
      view->set_rotation(0);
      item->valid = true;
      if (auto picture = G1_Tavoro_AlbumMgr::pictureIdOfCode(cell.code)) {
        if (auto count = uses.find(std::to_string(*picture)); count != uses.end())
          item->useTimes = count->second;
      }
      item->code(cell.code);
      item->linkItemClickFun = [this](G1_Tavoro_LinkItem* tapped) { linkItemClick(tapped); };
    }
  }
}

// Scales the board to the room between the bars and centres it there.
void G1_Tavoro_Game::fitStage() {
  if (!stage) return;
  float pitch = static_cast<float>(itemWidth + sparing);
  const eng::Rect& screen = Global::screenRect;
  float freeHeight = screen.h - 300 * Global::UIScale - Global::bannerH;
  float s = std::min(freeHeight / (pitch * yNum), (screen.w - 30) / (pitch * xNum));
  if (challenge()) s *= 0.98f;
  if (Global::UIScale < 0.78f) s *= 1.1f;
  // The stage covers the tile area, so that its board plate frames the tiles.
  stage->set_size({pitch * xNum, pitch * yNum});
  float barsHeight =
      (bottomUI ? bottomUI->size().y : 0) + Global::bannerH - (topUI ? topUI->size().y : 0);
  eng::Vec2 position = centre() + eng::Vec2{0, barsHeight * 0.5f};
  for (eng::Node* layer : {stage.get(), flyStartWrap.get(), btWrap.get()}) {
    if (!layer) continue;
    layer->set_local_scale(s);
    layer->set_local_position(position);
  }
}

void G1_Tavoro_Game::restartGame() {
  clearScene();
  CorvaneSDKTimer::Once(
      0.083333336f, [this] { initScene(); }, node());
}

// --- taps and removals ---

void G1_Tavoro_Game::linkItemClick(G1_Tavoro_LinkItem* linkItem) {
  // Once the clock has run out the board is over until a revive: a removal now would save
  // a level with no time left.
  if (curTime <= 0) return;
  hintTimer = kIdleTicks;
  doPropTip(true);
  MO_Tool::playEffect("click");
  eng::Node* view = linkItem->node();
  auto pulse = eng::tween::sequence();
  pulse.append(eng::tween::scale(view, 1.05f, 0.1f).ease(eng::Ease::OutSine))
      .append(eng::tween::scale(view, 1, 0.1f).ease(eng::Ease::OutSine))
      .target(view);

  G1_Tavoro_LinkItem* selected = lastclick.get();
  if (selected == linkItem) {
    setStreak(linkItem, false);
    lastclick = nullptr;
    return;
  }
  if (!selected) {
    lastclick = linkItem;
  } else {
    bool same = selected->code() == linkItem->code();
    CellList result = same ? G1_Tavoro_Link::linkCheck({linkItem->n, linkItem->m},
                                                       {selected->n, selected->m}, linkConfig)
                           : CellList{};
    setStreak(selected, false);
    setStreak(linkItem, false);
    if (result.empty()) {
      if (same) {
        shake(selected->node());
        shake(view);
        MO_Tool::playEffect("connect-fail");
        lastclick = nullptr;
      } else {
        lastclick = linkItem;
      }
    } else {
      MO_Tool::vibrateAuto();
      CellList path = G1_Tavoro_Link::sortPath(std::move(result));
      drawPathLine(path, board::getTurnInPath(path));
      clearLinkNd(selected);
      clearLinkNd(linkItem);
      // The stars leave before the board is settled and saved, so the saved level counts them.
      flyStar(path);
      clearCallBack();
      lastclick = nullptr;
      MO_Tool::playEffect("sucConnection");
    }
  }
  if (lastclick) setStreak(lastclick.get(), true);
  checkGameStart();
}

void G1_Tavoro_Game::checkGameStart() {
  if (isEnd) return;
  Global::isPause = false;
}

void G1_Tavoro_Game::clearLinkNd(G1_Tavoro_LinkItem* linkItem) {
  if (eng::Node* effect = G1_Tavoro_Pool::getNd("xiaochu2")) {
    effect->set_parent(stage.get());
    effect->set_local_scale(1);
    effect->set_as_last_sibling();
    effect->set_local_position(getPoByConfig(linkItem->n, linkItem->m));
    playEffectNode(effect);
    CorvaneSDKTimer::Once(
        0.8f,
        [effect = eng::Ref<eng::Node>(effect)] {
          if (effect) effect->set_active(false);
        },
        effect);
  }
  linkData& cell = linkConfig[linkItem->n][linkItem->m];
  cell.valid = false;
  cell.code = -1;
  linkItem->valid = false;

  eng::Node* view = linkItem->node();
  eng::tween::kill_target(view);
  view->set_rotation(0);
  if (auto* group = view->get_component<eng::AlphaGroup>()) {
    eng::tween::fade(group, 0, 0.3f)
        .on_complete([view = eng::Ref<eng::Node>(view), group = eng::Ref<eng::AlphaGroup>(group)] {
          if (view) view->set_active(false);
          if (group) group->alpha = 1;
        });
  } else {
    view->set_active(false);
  }
}

void G1_Tavoro_Game::clearCallBack() {
  if (!hintCache.empty())
    CorvaneSDKTimer::Once(
        0.1f, [this] { clearHintAnima(); }, node());
  Global::isPause = false;
  updateStage(false);
  saveArchive();
}

void G1_Tavoro_Game::updateStage(bool anima) {
  bool moved = false;
  for (G1_Tavoro_LinkItem* item : views()) {
    std::optional<Pos> cell = board::getIndexById(linkConfig, item->id);
    if (!cell) continue;
    eng::Node* view = item->node();
    eng::tween::kill(view->instance_id());
    eng::Vec2 to = getPoByConfig((*cell)[0], (*cell)[1]);
    if ((view->local_position() - to).length() > 10) moved = true;
    if (anima) {
      eng::tween::move_local(view, to, 0.28f).ease(eng::Ease::OutSine).id(view->instance_id());
    } else {
      view->set_local_position(to);
    }
    item->n = (*cell)[0];
    item->m = (*cell)[1];
  }
  if (anima && moved) MO_Tool::playEffect("move");

  if (G1_Tavoro_Link::checkOver(linkConfig)) {
    eng::log::info("game over~!");
    clearAllCall();
  } else if (checkHasLink().empty() && G1_Tavoro_Link::getResidue(linkConfig) > 2) {
    CorvaneSDKTimer::Once(
        0.5f, [this] { showUpsetMask([this] { linkUpset(false, true); }); }, node());
  }
}

void G1_Tavoro_Game::linkUpset(bool fadeAnima, bool upset) {
  if (upset) {
    G1_Tavoro_Link::linkUpset(linkConfig);
    updateStage(!fadeAnima);
  }
  if (fadeAnima) playFadeAnima();
}

void G1_Tavoro_Game::showUpsetMask(const std::function<void()>& finish) {
  finish();
  MO_Tool::playEffect("shuffle");
}

CellList G1_Tavoro_Game::checkHasLink() const { return board::checkHasLink(linkConfig); }

void G1_Tavoro_Game::clearAllCall() {
  if (isEnd) return;
  isEnd = true;
  Global::isPause = true;
  if (topMask) topMask->set_active(true);
  clearScene();
  timeChangeCoin([this] {
    curTime = 0;
    Global::showUiPrefab(challenge() ? "winPage_chall" : "winPage");
    CorvaneSDKTimer::Once(
        0.5f, [this] { getArchive(true); }, node());
    showTopUI(false, 0.3f);
    if (topMask) topMask->set_active(false);
  });
}

// Hides what is left of the board and every highlight and hint.
void G1_Tavoro_Game::clearScene() {
  for (G1_Tavoro_LinkItem* item : views()) {
    setStreak(item, false);
    item->node()->set_rotation(0);
    if (board::getIndexById(linkConfig, item->id)) item->node()->set_active(false);
  }
  lastclick = nullptr;
  eng::tween::kill("hitLinkAnima");
}

// --- bars and buttons ---

void G1_Tavoro_Game::showTopUI(bool show, float time) {
  if (!topUI || !bottomUI) return;
  float a = node()->size().y * 0.5f;
  float mid = centre().y;
  float topHeight = topUI->size().y;
  if (show) {
    float b = (1 - Global::UIScale) * topHeight;
    if (b == 0) b = node()->size().y > 1440 ? (node()->size().y - 1440) * -0.2f : 0;
    eng::tween::move_local_y(topUI.get(), mid + a + b, time);
    eng::tween::move_local_y(bottomUI.get(), mid + Global::bannerH - a - b, time);
  } else {
    eng::tween::move_local_y(topUI.get(), mid + a + topHeight, time);
    eng::tween::move_local_y(bottomUI.get(), mid - a - bottomUI->size().y - 50, time);
  }
}

void G1_Tavoro_Game::btnCall(const std::string& type) {
  hintTimer = kIdleTicks;
  doPropTip(true);
  if (type == "pause") {
    dot("click_pause");
    Global::showUiPrefab("setting");
  } else if (type == "luckyBox") {
    dot("click_lucky_UI");
    Global::showUiPrefab("luckyBox");
  } else if (type == "btn_xslb" || type == "btn_fkjx") {
    // The clock stands while the offer is open.
    Global::showUiPrefab(type == "btn_xslb" ? "propDiaTimePack" : "propDiaCrazy", true,
                         [](eng::Node* panel) {
                           Global::isPause = true;
                           if (auto* dia = panel->get_component<G1_Tavoro_DiaBase>())
                             dia->closeAct = [] { Global::isPause = false; };
                         });
  } else if (type.starts_with("prop_") && !propBtnCall(type)) {
    return;
  }
  MO_Tool::playEffect("btn");
  updateProp();
}

void G1_Tavoro_Game::updateLuckyBox() {
  std::int32_t wait = lucky_box::getLuckyBox(0, false);
  eng::Node* luckyBtn = giftBtns.empty() ? nullptr : giftBtns[0].get();
  bool shown = luckyBtn && luckyBtn->active_self();
  if (wait <= 0) {
    if (!luckyAnimaShow && luckyAnima) {
      luckyAnima->play("animation", true);
      luckyAnimaShow = true;
    }
    if (btnLuckyTimeLab) btnLuckyTimeLab->text = G1_Tavoro_i18nMgr::getLabel("btn_free2");
    if (shown) return;
  } else {
    if (btnLuckyTimeLab) btnLuckyTimeLab->text = MO_Tool::formatTime(wait);
    if (luckyAnima) luckyAnima->stop(0, true);
    luckyAnimaShow = false;
    if (!shown) return;
  }
  updateGiftBtn();
}

void G1_Tavoro_Game::updateGiftBtn() {
  for (auto& btn : giftBtns)
    if (btn) btn->set_active(false);
  // The first candidate shows: the lucky box when it is free, the crazy gift, the lucky box.
  // The crazy gift is not offered in this game yet, so the lucky box always takes the place.
  if (!giftBtns.empty() && giftBtns[0]) giftBtns[0]->set_active(true);
}

void G1_Tavoro_Game::updatePro() {
  if (starLab) starLab->text = std::to_string(Global::curLevelStar);
}
