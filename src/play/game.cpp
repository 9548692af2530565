/*
 * Runs a level from set-up to win or loss. initScene picks the rules, sets the clock and stars and
 * lays out a saved or a new board; a tap goes to linkItemClick, which selects a tile or hands a
 * pair to linkPair. Removals, by link or by bomb, go through clearLinkNd and then clearCallBack,
 * which moves the views, looks for the end of the level or a board without a pair, and saves.
 * linkConfig is the state of the board and the views follow it. Global::isPause holds the clock,
 * and isEnd keeps a level from being won twice.
 */
#include "src/play/game.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/back_key.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/motion/tweens.h"
#include "src/board/link.h"
#include "src/board/pair_search.h"
#include "src/board/path_turns.h"
#include "src/features/album_mgr.h"
#include "src/features/gift_offers.h"
#include "src/features/lucky_box.h"
#include "src/features/setting.h"
#include "src/play/pool.h"
#include "src/resources/get_props.h"
#include "src/resources/stamina.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "src/state/global.h"
#include "src/ui/dia_base.h"
#include "src/ui/i18n_mgr.h"

namespace {

using nlohmann::ordered_json;
using Global = G1_Tavoro_Global;

// The frozen clock's 25 s.
constexpr std::int32_t kFrozenTicks = 1500;

// A row ties a button's text to its stock and its effect. With reduce false the effect itself must
// take the prop from the stock, as frozenPropFun does once it knows that the prop will work.
struct PropButton {
  std::string_view type;  // the button's text
  std::string_view key;   // the prop's stock
  bool reduce;            // taken on use; the others take it in their effect
  void (G1_Tavoro_Game::*use)();
};
constexpr PropButton kPropButtons[] = {
    {"prop_hint", "hint", true, &G1_Tavoro_Game::propHintFun},
    {"prop_upset", "upset", true, &G1_Tavoro_Game::linkUpsetByProps},
    {"prop_frozen", "frozen", false, &G1_Tavoro_Game::frozenPropFun},
    {"prop_bomb", "bomb", false, &G1_Tavoro_Game::propBombFun},
};

// Compact, on one line. Text that is not valid UTF-8 gets replacement characters, where the
// default handler would throw.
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

// Reads into a fresh model and returns a default one on a JSON error, so half-read rules do not
// come out. Other exceptions pass through.
G1_Tavoro_LevelMgr::customDiffModel parseRules(const eng::TextAsset& rules) {
  try {
    G1_Tavoro_LevelMgr::customDiffModel model;
    from_json(ordered_json::parse(rules.text), model);
    return model;
  } catch (const ordered_json::exception& e) {
    eng::log::error("level rules ", rules.path, " do not read (", e.what(),
                    "); the defaults are used");
    return {};
  }
}

// The level label: the date in the challenge, else the level number.
std::string levelName(std::int32_t level) {
  // Drops the first five characters of the date; substr throws if the text is shorter than that.
  return challenge() ? MO_Tool::getTodayDate().substr(5)
                     : G1_Tavoro_i18nMgr::getLabel("levelx") + " " + std::to_string(level);
}

// Picture code of the first occupied cell in row-major order; none on an empty board.
std::optional<std::int32_t> firstCode(const Board& link) {
  for (const auto& row : link)
    for (const linkData& cell : row)
      if (cell.valid) return cell.code;
  return std::nullopt;
}

// The path's first step is vertical: its stars fan out sideways.
bool startsVertically(const CellList& path) { return path.size() >= 2 && path[0][0] != path[1][0]; }

// The part T beside the controller; a scene without it is logged and gets a bare one.
template <class T>
eng::Ref<T> part(eng::Node& canvas, std::string_view name) {
  // A missing part is replaced by a bare component, so that the rest of the controller can call
  // its parts without a check for null.
  if (T* found = canvas.get_component<T>()) return found;
  eng::log::error("\"", canvas.name(), "\" has no ", name, "; the level plays without it");
  return canvas.add_component<T>();
}

}  // namespace

void G1_Tavoro_Game::register_type() {
  using Game = G1_Tavoro_Game;
  eng::register_type<Game>("G1_Tavoro_Game")
      .field("topMask", &Game::topMask)
      .field("gameConfigLocal", &Game::gameConfigLocal)
      .field("gameConfigLocalEn", &Game::gameConfigLocalEn)
      .handler("btnCall", &Game::btnCall);
}

// --- level ---

void G1_Tavoro_Game::awake() { wireParts(); }

void G1_Tavoro_Game::wireParts() {
  eng::Node& canvas = *node();
  board_ = part<G1_Tavoro_BoardView>(canvas, "G1_Tavoro_BoardView");
  stars_ = part<G1_Tavoro_StarCounter>(canvas, "G1_Tavoro_StarCounter");
  clock_ = part<G1_Tavoro_LevelClock>(canvas, "G1_Tavoro_LevelClock");
  props_ = part<G1_Tavoro_PropBar>(canvas, "G1_Tavoro_PropBar");
  bars_ = part<G1_Tavoro_GameBars>(canvas, "G1_Tavoro_GameBars");
  sides_ = part<G1_Tavoro_SideButtons>(canvas, "G1_Tavoro_SideButtons");
  clock_->setHooks({
      .frozenOver = [this] { props_->showFrozenEffect(false); },
      .warning = [this](bool show) { props_->showFrozenBtnEffect(show); },
      .timeOut = [this] { timeOut(); },
      .idle = [this] { props_->doPropTip(false, tilesLeft()); },
  });
}

// A clock left without its controller must not call it.
void G1_Tavoro_Game::on_destroy() {
  if (clock_) clock_->setHooks({});
  eng::BackKey::instance().remove(backListener_);
}

void G1_Tavoro_Game::start() {
  // With no dialog over the level, the back key opens the pause menu.
  backListener_ = eng::BackKey::instance().listen([this] {
    btnCall("pause");
    return true;
  });
  // The timers and the pool must be there before initScene, which takes tile views from the pool.
  // screenRect has to be set before it too, because fitStage reads the width from it.
  startServicesAlone();
  bars_->showMode(challenge());
  showNewPlayerLifes();
  Global::showAlbumSystem = CorvaneSDKManager::GetInstance().getABTestValue("new_function_1") == 1;
  Global::screenRect = node()->local_rect();
  initScene();
  sides_->keepUpdated();
  CorvaneSDKTimer::Once(
      2, [] { CorvaneSDKManager::GetInstance().showBanner(); }, node());
}

// The new player's day of unlimited stamina is shown once, on the first level it covers.
void G1_Tavoro_Game::showNewPlayerLifes() {
  auto& storage = CorvaneSDK_StorageMgr::GetInstance();
  if (storage.GetInt("new_player_add_lifes") != 1 ||
      storage.GetInt("new_player_add_lifes_isShow") != 0)
    return;
  // GetData comes first because isUnlimited is read right after it. When the panel is not shown
  // the stored flag stays 0, and the next start of the scene tries again.
  G1_Tavoro_Stamina::GetData();
  if (!G1_Tavoro_Stamina::isUnlimited || !Global::module_lifes) return;
  Global::showUiPrefab("stamina/awardGetPanel_newPlayer");
  storage.SetInt("new_player_add_lifes_isShow", 1);
}

eng::Vec2 G1_Tavoro_Game::getPoByConfig(std::int32_t n, std::int32_t m) const {
  return board_->getPoByConfig(n, m);
}

G1_Tavoro_LinkItem* G1_Tavoro_Game::getNdByIndex(std::int32_t n, std::int32_t m) const {
  return board_->getNdByIndex(linkConfig, n, m);
}

std::int32_t G1_Tavoro_Game::tilesLeft() const { return G1_Tavoro_Link::getResidue(linkConfig); }

// --- set-up ---

void G1_Tavoro_Game::initOnlineCustomData() {
  // This path ends with the rules read; getUnlockAlbums and todayChallUnlockLevel are left to the
  // Chinese path below.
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
    // at throws when there is no first entry. The catch then keeps the local rules, and
    // todayChallUnlockLevel stays as it was.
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

  // setUp comes first, and a saved time then replaces what it set. The same record goes on to the
  // stars and the board, so a level is resumed whole or not at all.
  clock_->setUp(xNum * yNum, config.timeScale);
  std::optional<ArchiveData> archive = resumableArchive();
  if (archive) clock_->setTimeLeft(archive->time);
  stars_->setUp(archive ? archive->curStar : 0);
  initStage(archive);

  std::int32_t level = Global::addLevel(0);
  bars_->setLevelLab(levelName(level));
  props_->showFrozenEffect(false);
  clock_->showTimeoutMask(false);
  bars_->showTopUI(true, 0.3f);
  // A restarted level uses the same controller; with isEnd left up, clearAllCall would ignore its
  // win.
  isEnd = false;
  clock_->updateTimeBar();
  props_->updateProp();
  stars_->updatePro();
  Global::gameDotStart(level);
  sides_->updateGiftBtn();
  restartIdle();
}

std::vector<std::int32_t> G1_Tavoro_Game::getGroup() {
  std::int32_t kinds = G1_Tavoro_LevelMgr::curConfig ? G1_Tavoro_LevelMgr::curConfig->albumNum : 1;
  eng::log::info("元素种类：", kinds);
  if (kinds < 1) {
    eng::log::warn("a level needs at least one picture kind, not ", kinds, "; played with one");
    kinds = 1;
  }
  std::int32_t cells = xNum * yNum;
  // Every kind starts with one pair, and the rest is dealt out pair by pair in turn, so the counts
  // stay even. For 96 cells and 10 kinds, 76 cells are left after the first pairs: 38 more pairs,
  // which give eight kinds 10 tiles and two kinds 8. When the first pairs already use up the
  // cells, nothing more is dealt.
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
        // The saved stage is indexed like the board, from 1 inside the border. initScene hands
        // over only a record that resumableArchive has checked against this size.
        cell.code = archive->stage[n][m];
        cell.valid = cell.code != ArchiveData::kEmpty;
        continue;
      }
      // Codes count from 1 while counts is indexed from 0, hence the code - 1 below. The last kind
      // is not counted, so it takes the cells that remain and code never runs past counts. With
      // counts {4, 2} the codes run 1 1 1 1 2 2; linkUpset mixes them later.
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

// A resumed board stands as it was saved; a new one is shuffled. Either way it pops in.
void G1_Tavoro_Game::initStage(const std::optional<ArchiveData>& archive) {
  linkConfig = getRanData(archive);
  board_->initStage(linkConfig, [this](G1_Tavoro_LinkItem* tapped) { linkItemClick(tapped); });
  // Stands between the two on purpose: the fit needs the row and column counts that
  // board_->initStage has just recorded, and linkUpset below needs the views in place to move them
  // and pop them in.
  fitBoard();
  linkUpset(true, !archive);
  stars_->updatePro();
}

void G1_Tavoro_Game::fitBoard() {
  board_->fitStage(bars_->boardCentre(), bars_->boardRoom(), challenge());
  if (board_->stage()) stars_->placeLike(*board_->stage());
}

void G1_Tavoro_Game::fitLayout() {
  fitBoard();
  // Gives the bars the state they already have, with 0 s to get there, so a new layout shows at
  // once.
  bars_->showTopUI(bars_->shown(), 0);
}

void G1_Tavoro_Game::restartGame() {
  clearScene();
  CorvaneSDKTimer::Once(
      0.083333336f, [this] { initScene(); }, node());
}

void G1_Tavoro_Game::reviveGame() {
  // timeOut erased the stored record but not linkConfig, so the level goes on with the tiles that
  // were left. The clock is first because saveArchive reads its time.
  clock_->revive();
  // The level ran out and its save went; the revived one is saved at once, so that a
  // revive bought is not lost with the next stop.
  saveArchive();
  board_->playFadeAnima(linkConfig);
  dot("back_game");
  clock_->showTimeoutMask(false);
}

void G1_Tavoro_Game::restartIdle() {
  clock_->restartIdle();
  props_->doPropTip(true, tilesLeft());
}

// --- taps and removals ---

void G1_Tavoro_Game::linkItemClick(G1_Tavoro_LinkItem* linkItem) {
  // Once the clock has run out the board is over until a revive: a removal now would save
  // a level with no time left.
  if (curTime() <= 0) return;
  restartIdle();
  MO_Tool::playEffect("click");
  eng::Node* view = linkItem->node();
  auto pulse = eng::tween::sequence();
  pulse.append(eng::tween::scale(view, 1.05f, 0.1f).ease(eng::Ease::OutSine))
      .append(eng::tween::scale(view, 1, 0.1f).ease(eng::Ease::OutSine))
      .target(view);

  // The selected tile tapped again is let go. With nothing selected, the tapped tile becomes the
  // selection. Two equal tiles link or shake, and either way nothing stays selected. Two different
  // tiles move the selection to the one just tapped.
  G1_Tavoro_LinkItem* selected = lastclick.get();
  if (selected == linkItem) {
    board_->setStreak(linkItem, false);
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
    board_->setStreak(selected, false);
    board_->setStreak(linkItem, false);
    if (!result.empty()) {
      linkPair(selected, linkItem, std::move(result));
    } else if (same) {
      board_->shake(selected->node());
      board_->shake(view);
      MO_Tool::playEffect("connect-fail");
      lastclick = nullptr;
    } else {
      lastclick = linkItem;
    }
  }
  if (lastclick) board_->setStreak(lastclick.get(), true);
  checkGameStart();
}

// The pair goes along its path, and its stars fly.
void G1_Tavoro_Game::linkPair(G1_Tavoro_LinkItem* selected, G1_Tavoro_LinkItem* tapped,
                              CellList path) {
  MO_Tool::vibrateAuto();
  path = G1_Tavoro_Link::sortPath(std::move(path));
  board_->drawPathLine(path, board::getTurnInPath(path));
  // Both cells are emptied before clearCallBack, which judges the board by what is left on it.
  clearLinkNd(selected);
  clearLinkNd(tapped);
  // The stars leave before the board is settled and saved, so the saved level counts them.
  std::vector<eng::Vec2> from;
  for (const Pos& cell : path) from.push_back(board_->cellToWorld(cell));
  stars_->flyStar(from, startsVertically(path));
  clearCallBack();
  lastclick = nullptr;
  MO_Tool::playEffect("sucConnection");
}

void G1_Tavoro_Game::checkGameStart() {
  // linkPair may just have won the level, and clearAllCall then holds the clock; without this
  // check the end of linkItemClick would let it run again.
  if (isEnd) return;
  Global::isPause = false;
}

void G1_Tavoro_Game::clearLinkNd(G1_Tavoro_LinkItem* linkItem) {
  // The cell is found by the view's n and m, which moveViews keeps in step with the board.
  linkData& cell = linkConfig[linkItem->n][linkItem->m];
  cell.valid = false;
  cell.code = -1;
  board_->removeView(linkItem);
}

void G1_Tavoro_Game::clearCallBack() {
  // Any removal ends a hint on show, whether or not it took the hinted pair. Until the 0.1 s are
  // over hintCache is still filled, so propBtnCall goes on refusing a new hint.
  if (!hintCache.empty())
    CorvaneSDKTimer::Once(
        0.1f, [this] { clearHintAnima(); }, node());
  // Comes before updateStage, which pauses again through clearAllCall when the last tiles have
  // gone. The other way round, a won level would be left running.
  Global::isPause = false;
  updateStage(false);
  saveArchive();
}

void G1_Tavoro_Game::updateStage(bool anima) {
  // moveViews stands first in the condition, so the views move without anima too; they then jump
  // in 0 s and make no sound.
  if (board_->moveViews(linkConfig, anima ? 0.28f : 0) && anima) MO_Tool::playEffect("move");
  if (G1_Tavoro_Link::checkOver(linkConfig)) {
    eng::log::info("game over~!");
    clearAllCall();
  } else if (checkHasLink().empty() && tilesLeft() > 2) {
    // linkUpset comes back to updateStage, so a shuffle that still leaves no pair is followed by
    // another one 0.5 s later. With two tiles or fewer no shuffle is started.
    CorvaneSDKTimer::Once(
        0.5f, [this] { showUpsetMask([this] { linkUpset(false, true); }); }, node());
  }
}

void G1_Tavoro_Game::linkUpset(bool fadeAnima, bool upset) {
  if (upset) {
    G1_Tavoro_Link::linkUpset(linkConfig, eng::random::value);
    // At set-up the tiles jump to their shuffled cells, since the pop-in follows; during play,
    // with fadeAnima false, they glide there in 0.28 s.
    updateStage(!fadeAnima);
  }
  if (fadeAnima) board_->playFadeAnima(linkConfig);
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
    clock_->setTimeLeft(0);
    Global::showUiPrefab(challenge() ? "winPage_chall" : "winPage");
    // The cleared board was not saved, so the stored record still shows the level before its last
    // removal. It is erased 0.5 s after the win page opens, which is 1.7 s after the win.
    CorvaneSDKTimer::Once(
        0.5f, [this] { getArchive(true); }, node());
    bars_->showTopUI(false, 0.3f);
    if (topMask) topMask->set_active(false);
  });
}

// Hides what is left of the board and every highlight and hint.
void G1_Tavoro_Game::clearScene() {
  board_->clearScene(linkConfig);
  // With the old selection kept, the first tap on the next board would be compared with a tile of
  // this one.
  lastclick = nullptr;
}

// --- buttons and props ---

void G1_Tavoro_Game::btnCall(const std::string& type) {
  restartIdle();
  if (type == "pause") {
    dot("click_pause");
    // The menu stops the clock itself and runs it again when it closes. Its restart plays
    // the level afresh, not the saved board.
    Global::showUiPrefab("setting", true, [self = eng::Ref<G1_Tavoro_Game>(this)](eng::Node* menu) {
      if (auto* setting = menu->get_component<G1_Tavoro_Setting>())
        setting->restartFun = [self] {
          if (!self) return;
          // The save goes first: restartGame leads to initScene, which would resume it.
          self->getArchive(true);
          self->restartGame();
        };
    });
  } else if (type == "luckyBox") {
    dot("click_lucky_UI");
    // The gift shows in the prop bar once taken; the clock waits for the next tap on a tile.
    eng::Ref<G1_Tavoro_Game> self = this;
    Global::showUiPrefab("luckyBox", true, [self](eng::Node* dia) {
      if (auto* box = dia->get_component<G1_Tavoro_LuckyBox>())
        box->awardCloseCall = [self] {
          if (self) self->updateProp();
        };
    });
  } else if (type == "btn_xslb" || type == "btn_fkjx") {
    // The clock stands while the offer is open.
    Global::showUiPrefab(type == "btn_xslb" ? "propDiaTimePack" : "propDiaCrazy", true,
                         [self = eng::Ref<G1_Tavoro_Game>(this)](eng::Node* panel) {
                           Global::isPause = true;
                           if (auto* dia = panel->get_component<G1_Tavoro_DiaBase>())
                             dia->closeAct = [self] {
                               // The pause is global and has to end even if the controller is gone
                               // by then, so it stands outside the check on self.
                               Global::isPause = false;
                               if (self) self->sides_->updateGiftBtn();
                             };
                         });
  } else if (type.starts_with("prop_")) {
    // False means that a hint is already showing: the press makes no sound and refreshes nothing.
    if (!propBtnCall(type)) return;
  } else {
    eng::log::error("game: unknown button ", type);
  }
  MO_Tool::playEffect("btn");
  updateProp();
}

bool G1_Tavoro_Game::propBtnCall(const std::string& type) {
  const auto* button = std::ranges::find(kPropButtons, type, &PropButton::type);
  if (button == std::end(kPropButtons)) {
    eng::log::error("game: unknown button ", type);
    return true;
  }
  if (type == "prop_hint" && !hintCache.empty()) return false;
  dot("click_" + type + "_UI");
  // With an empty stock checkProps opens the offer for that prop and returns false, so the effect
  // does not run.
  if (checkProps(std::string(button->key), button->reduce)) (this->*(button->use))();
  dot("use_" + type + "_UI");
  return true;
}

bool G1_Tavoro_Game::checkProps(const std::string& key, bool reduce) {
  if (Global::getPropNumByKey(key) == 0) {
    eng::Ref<G1_Tavoro_Game> self = this;
    Global::showUiPrefab("propGetDia", true, [self, key](eng::Node* dia) {
      auto* offer = dia->get_component<G1_Tavoro_GetProps>();
      if (!offer) {
        eng::log::error("propGetDia has no G1_Tavoro_GetProps");
        return;
      }
      offer->initPanel(key);
      offer->closeAct = [self] {
        if (self) self->updateProp();
      };
    });
    return false;
  }
  if (reduce) Global::getPropNumByKey(key, -1);
  return true;
}

void G1_Tavoro_Game::propHintFun() {
  // setStreak accepts null, so the case of no selection needs no check here.
  board_->setStreak(lastclick.get(), false);
  lastclick = nullptr;
  CellList pair = checkHasLink();
  if (pair.empty()) return;
  MO_Tool::playEffect("tips");
  // Empties hintCache before the new pair goes in. Its entries are also what makes propBtnCall
  // refuse a second hint while this one shows.
  clearHintAnima();
  for (const Pos& cell : pair) {
    if (G1_Tavoro_LinkItem* item = getNdByIndex(cell[0], cell[1])) {
      board_->markHint(item->node());
      hintCache.push_back(item->node());
    }
  }
  checkGameStart();
  props_->showHintCover(true);
}

void G1_Tavoro_Game::clearHintAnima() {
  // The marks are cleared first because they are found through hintCache.
  board_->clearHintMarks(hintCache);
  hintCache.clear();
  props_->showHintCover(false);
}

void G1_Tavoro_Game::linkUpsetByProps() {
  // The shuffle may part the hinted pair, so its marks go before the tiles move.
  clearHintAnima();
  G1_Tavoro_Link::linkUpset(linkConfig, eng::random::value);
  // No dead-board check here: a board left without a pair waits for the next removal.
  board_->moveViews(linkConfig, 0.6f);
  MO_Tool::playEffect("shuffle");
}

void G1_Tavoro_Game::frozenPropFun() {
  // A press while the clock is still frozen ends here and costs nothing, because the stock is
  // reduced only further down.
  if (frozenTime() > 0) return;
  clock_->freeze(kFrozenTicks);
  // Follows the freeze, so that the record holds the frozen time and a resumed level can know of
  // it.
  saveArchive();
  Global::getPropNumByKey("frozen", -1);
  updateProp();
  props_->showFrozenEffect(true);
  clock_->showTimeoutMask(false);
}

void G1_Tavoro_Game::propBombFun() {
  std::optional<std::int32_t> code = firstCode(linkConfig);
  std::vector<G1_Tavoro_LinkItem*> targets;
  // Takes every tile with the picture of the first occupied cell. A tile removed a moment ago is
  // still among the views while it fades; its valid flag keeps it out.
  if (code)
    for (G1_Tavoro_LinkItem* item : board_->views())
      if (item->valid && item->code() == *code) targets.push_back(item);
  if (targets.empty()) return;

  if (topMask) topMask->set_active(true);
  bool hinted = std::ranges::any_of(targets, [this](G1_Tavoro_LinkItem* item) {
    return std::ranges::find(hintCache, eng::Ref<eng::Node>(item->node())) != hintCache.end();
  });
  // removeView stops the pulse of a hinted tile but not its glow, which lies in another layer, so
  // the hint is cleared before the bombs fly.
  if (hinted) clearHintAnima();
  auto count = static_cast<std::int32_t>(targets.size());
  for (std::int32_t j = 0; j < count; ++j) {
    props_->flyBomb(*targets[j]->node(), j, count,
                    [this, target = eng::Ref<G1_Tavoro_LinkItem>(targets[j]), j, count] {
                      if (target) bombHit(target.get(), j, count);
                    });
  }
  Global::getPropNumByKey("bomb", -1);
}

// The tile goes with a blast and a star; the last one settles the board.
void G1_Tavoro_Game::bombHit(G1_Tavoro_LinkItem* target, std::int32_t j, std::int32_t count) {
  eng::Vec2 at = target->node()->world_position();
  clearLinkNd(target);
  props_->explode(at, j == 0);
  stars_->flyStarItem(at, j, count, false);
  // The settling hangs on the highest index, not on a count of hits: with 4 targets it is j = 3.
  // The other bombs must have landed by the time the 0.8 s are over, or the board would be judged
  // with their tiles still on it.
  if (j != count - 1) return;
  CorvaneSDKTimer::Once(
      0.8f,
      [this] {
        checkGameStart();
        clearCallBack();
        if (topMask) topMask->set_active(false);
      },
      node());
}

void G1_Tavoro_Game::updateProp() { props_->updateProp(); }

// --- clock and saved level ---

void G1_Tavoro_Game::timeOut() {
  // The record goes as soon as the level is lost, so that leaving from the fail page does not
  // bring the level back. reviveGame writes a new one.
  getArchive(true);
  Global::showUiPrefab(challenge() ? "failPage_chall" : "failPage");
}

void G1_Tavoro_Game::timeChangeCoin(const std::function<void()>& call) {
  if (topMask) topMask->set_active(true);
  CorvaneSDKTimer::Once(
      1.2f,
      [this, call] {
        call();
        if (topMask) topMask->set_active(false);
      },
      node());
}

void G1_Tavoro_Game::saveArchive() {
  if (challenge()) return;
  // Takes the values as they are now, so tiles, stars and clock must be up to date before the
  // call.
  ArchiveData record = ArchiveData::of(linkConfig, curTime(), stars_->earned(), frozenTime());
  // A cleared board is not saved: the win deletes the record instead.
  if (record.hasTiles()) record.write();
}

std::optional<ArchiveData> G1_Tavoro_Game::getArchive(bool clear) {
  // The challenge does not read, write or erase the record here, so the saved normal level
  // outlasts it.
  if (challenge()) return std::nullopt;
  if (clear) {
    ArchiveData::erase();
    return std::nullopt;
  }
  return ArchiveData::read();
}

std::optional<ArchiveData> G1_Tavoro_Game::resumableArchive() {
  std::optional<ArchiveData> archive = getArchive(false);
  if (archive && archive->time <= 0) {
    // A level saved with its clock run out could never be lost again: play it afresh.
    eng::log::warn("saved level without time left; starting afresh");
    getArchive(true);
    return std::nullopt;
  }
  // No record passes through here as none. One from a level of another size is erased below,
  // because getRanData would read its tiles by the indexes of this board.
  if (!archive || archive->fits(xNum, yNum)) return archive;
  eng::log::info("缓存中的布局有变化，已重置");
  getArchive(true);
  return std::nullopt;
}
