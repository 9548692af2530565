// The four props of a level: the hint, the shuffle, the frozen clock and the bomb, pressed on
// the bottom bar. A prop at 0 opens the prop offer instead.
#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/motion/tweens.h"
#include "src/board/link.h"
#include "src/play/game.h"
#include "src/play/pool.h"
#include "src/resources/get_props.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/sdk_manager.h"
#include "src/sdk/timer.h"
#include "src/state/global.h"

namespace {

using Global = G1_Tavoro_Global;

// Every hint motion carries this id, so that they stop together.
constexpr std::string_view kHintAnima = "hitLinkAnima";
// The frozen clock's 25 s.
constexpr std::int32_t kFrozenTicks = 1500;

// One row per prop button: propBtnCall finds the row by the button's text, checks the stock under
// key and calls use.
struct PropButton {
  std::string_view type;  // the button's text
  std::string_view key;   // the prop's stock
  bool reduce;            // taken on use; the others take it in their effect
  void (G1_Tavoro_Game::*use)();
};
// The frozen clock and the bomb may decline to act (already frozen, no tile to hit), so they take
// their prop themselves once that is ruled out.
constexpr PropButton kPropButtons[] = {
    {"prop_hint", "hint", true, &G1_Tavoro_Game::propHintFun},
    {"prop_upset", "upset", true, &G1_Tavoro_Game::linkUpsetByProps},
    {"prop_frozen", "frozen", false, &G1_Tavoro_Game::frozenPropFun},
    {"prop_bomb", "bomb", false, &G1_Tavoro_Game::propBombFun},
};

void dot(const std::string& key) { CorvaneSDKManager::GetInstance().CustomEventDot(key); }

// Picture code of the first occupied cell in row-major order; none on an empty board.
std::optional<std::int32_t> firstCode(const Board& link) {
  for (const auto& row : link)
    for (const linkData& cell : row)
      if (cell.valid) return cell.code;
  return std::nullopt;
}

}  // namespace

bool G1_Tavoro_Game::propBtnCall(const std::string& type) {
  const auto* button = std::ranges::find(kPropButtons, type, &PropButton::type);
  if (button == std::end(kPropButtons)) {
    eng::log::error("no prop button ", type);
    // An unknown text still counts as handled; false is kept for the ignored hint press.
    return true;
  }
  // Tested before the stock, so a second press while the marks show costs no hint.
  if (type == "prop_hint" && !hintCache.empty()) return false;
  dot("click_" + type + "_UI");
  // The stock check comes first: it takes the prop where the row says so, and at 0 it opens the
  // offer and the effect is left out.
  if (checkProps(std::string(button->key), button->reduce)) (this->*(button->use))();
  dot("use_" + type + "_UI");
  return true;
}

bool G1_Tavoro_Game::checkProps(const std::string& key, bool reduce) {
  if (Global::getPropNumByKey(key) == 0) {
    // The dialog may close after the controller is gone, so its callback tests this reference
    // before it refreshes the counts.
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

// --- hint ---

void G1_Tavoro_Game::propHintFun() {
  // The selection is dropped first, so the next tap starts a new pair instead of completing the
  // old one.
  setStreak(lastclick.get(), false);
  lastclick = nullptr;
  CellList pair = checkHasLink();
  if (pair.empty()) return;
  MO_Tool::playEffect("tips");
  // Old marks go before new ones are added, so hintCache holds the marks of one pair.
  clearHintAnima();
  for (const Pos& cell : pair)
    if (G1_Tavoro_LinkItem* item = getNdByIndex(cell[0], cell[1])) markHint(item->node());
  checkGameStart();
  // The cover doubles as the sign that the hint is showing: doPropTip reads it and clearHintAnima
  // switches it off.
  if (eng::Node* cover = hintNd ? hintNd->node()->find("cover") : nullptr) cover->set_active(true);
}

// Wobble and shrink share the first 0.2 s (four turns of 0.05 s), growing back takes 0.2 s and the
// pause 0.8 s: a beat of 1.2 s. The glow's loop is equally long, so tile and glow pulse together.
void G1_Tavoro_Game::markHint(eng::Node* view) {
  auto wobble = eng::tween::sequence();
  for (float degrees : {-10.0f, 10.0f, -10.0f, 0.0f})
    wobble.append(eng::tween::rotate(view, degrees, 0.05f));
  auto pulse = eng::tween::sequence();
  pulse.append_callback([] { MO_Tool::playEffect("hint"); })
      .append(eng::tween::scale(view, 0.7f, 0.2f))
      .join(wobble)
      .append(eng::tween::scale(view, 1, 0.2f))
      .append_interval(0.8f)
      .loops(-1)
      .id(kHintAnima)
      .target(view);
  // Noted before the glow is fetched, so that clearHintAnima can restore the tile even when there
  // is no glow.
  hintCache.push_back(view);

  eng::Node* glow = G1_Tavoro_Pool::getNd("hintLight");
  if (!glow || !btWrap) return;
  glow->set_name("hintLight");
  glow->set_parent(btWrap.get());
  glow->set_local_scale(0.9f);
  // Taken over unconverted, so btWrap has to share the local space of the view's parent.
  glow->set_local_position(view->local_position());
  auto breathe = eng::tween::sequence();
  breathe.append(eng::tween::scale(glow, 1.2f, 0.2f))
      .append(eng::tween::scale(glow, 0.9f, 0.2f))
      .append_interval(0.8f)
      .loops(-1)
      .id(kHintAnima)
      .target(glow);
}

// --- shuffle ---

void G1_Tavoro_Game::linkUpsetByProps() {
  // The marks belong to the cells before the shuffle, and the glows lie in btWrap, where they
  // would not follow the moving tiles.
  clearHintAnima();
  G1_Tavoro_Link::linkUpset(linkConfig, eng::random::value);
  // No dead-board check here: a board left without a pair waits for the next removal.
  propUpsetAnima();
  MO_Tool::playEffect("shuffle");
}

// Matches the views to the shuffled board by id, since their n and m still name the old cells. A
// view whose id is no longer on the board is left alone.
void G1_Tavoro_Game::propUpsetAnima() {
  for (G1_Tavoro_LinkItem* item : views()) {
    std::optional<Pos> cell = board::getIndexById(linkConfig, item->id);
    if (!cell) continue;
    eng::Node* view = item->node();
    eng::tween::kill(view->instance_id());
    eng::tween::move_local(view, getPoByConfig((*cell)[0], (*cell)[1]), 0.6f)
        .ease(eng::Ease::OutSine)
        .id(view->instance_id());
    // Set at once, while the view still glides for 0.6 s, so lookups by cell already find it at
    // its new place.
    item->n = (*cell)[0];
    item->m = (*cell)[1];
  }
}

// --- frozen clock ---

void G1_Tavoro_Game::frozenPropFun() {
  if (frozenTime > 0) return;
  frozenTime += kFrozenTicks;
  // Saved after the ticks are added, so the record holds the new frozen time.
  saveArchive();
  Global::getPropNumByKey("frozen", -1);
  updateProp();
  showFrozenEffect(true);
  showTimeoutMask(false);
}

// --- bomb ---

void G1_Tavoro_Game::propBombFun() {
  std::optional<std::int32_t> code = firstCode(linkConfig);
  std::vector<G1_Tavoro_LinkItem*> targets;
  if (code)
    for (G1_Tavoro_LinkItem* item : views())
      if (item->valid && item->code() == *code) targets.push_back(item);
  // Left before the mask goes up and before a bomb is taken, so an empty board costs nothing.
  if (targets.empty()) return;

  // Taps stay blocked until the clean-up after the last bomb; a tap in between could pick a tile
  // that is about to go.
  if (topMask) topMask->set_active(true);
  bool hinted = std::ranges::any_of(targets, [this](G1_Tavoro_LinkItem* item) {
    return std::ranges::find(hintCache, eng::Ref<eng::Node>(item->node())) != hintCache.end();
  });
  if (hinted) clearHintAnima();
  auto count = static_cast<std::int32_t>(targets.size());
  for (std::int32_t j = 0; j < count; ++j) flyBomb(targets[j], j, count);
  Global::getPropNumByKey("bomb", -1);
}

void G1_Tavoro_Game::flyBomb(G1_Tavoro_LinkItem* target, std::int32_t j, std::int32_t count) {
  eng::Node* button = bottomUI ? bottomUI->find("props/bomb") : nullptr;
  eng::Node* bomb = G1_Tavoro_Pool::getNd("flyBomb");
  // Without its flight the tile still goes, so the board never waits behind the mask.
  if (!button || !bomb) {
    if (bomb) bomb->set_active(false);
    explodeBomb(target, j, count);
    return;
  }
  bomb->set_parent(node());
  bomb->set_local_scale(0);
  eng::Vec2 from = node()->to_local(button->world_position());
  eng::Vec2 to = node()->to_local(target->node()->world_position());
  bomb->set_local_position(from);
  // Later bombs start later but fly faster, so all land together, 0.1 * count + 0.7 s after the
  // press. Of four bombs, bomb 0 starts at once and takes 0.1 + 2 * 0.5 s; bomb 3 waits 0.3 s and
  // takes 0.1 + 2 * 0.35 s: both land at 1.1 s.
  float half = static_cast<float>(count - j) * 0.05f + 0.3f;

  eng::Ref<G1_Tavoro_LinkItem> targetRef = target;
  eng::Ref<eng::Node> buttonRef = button;
  // The bomb grows to 1 at the button, to 2 half-way and back to 1 at the tile (the relative steps
  // +1 and -1), which makes the straight flight look like a throw.
  auto flight = eng::tween::sequence();
  flight.append_interval(static_cast<float>(j) * 0.1f)
      .append_callback([buttonRef] {
        if (!buttonRef) return;
        auto punch = eng::tween::sequence();
        punch.append(eng::tween::scale(buttonRef.get(), Global::UIScale * 1.3f, 0.05f))
            .append(eng::tween::scale(buttonRef.get(), Global::UIScale, 0.05f))
            .target(buttonRef.get());
        MO_Tool::playEffect("dropboom");
      })
      .append(eng::tween::scale(bomb, 1, 0.1f))
      .append(eng::tween::scale(bomb, 1, half).relative().ease(eng::Ease::InSine))
      .join(eng::tween::move_local(bomb, (from + to) * 0.5f, half).ease(eng::Ease::InSine))
      .append(eng::tween::scale(bomb, -1, half).relative().ease(eng::Ease::OutSine))
      .join(eng::tween::move_local(bomb, to, half).ease(eng::Ease::OutSine))
      .append_callback([this, targetRef, bomb = eng::Ref<eng::Node>(bomb), j, count] {
        if (bomb) bomb->set_active(false);
        if (targetRef) explodeBomb(targetRef.get(), j, count);
      })
      .target(bomb);
}

void G1_Tavoro_Game::explodeBomb(G1_Tavoro_LinkItem* target, std::int32_t j, std::int32_t count) {
  // Both places are read before clearLinkNd touches the view: this one in the controller's space
  // for the explosion, starAt in the stage's space for stageToLayer.
  eng::Vec2 at = node()->to_local(target->node()->world_position());
  eng::Vec2 starAt = target->node()->local_position();
  clearLinkNd(target);

  eng::Node* explosion = G1_Tavoro_Pool::getNd("baozha2");
  if (explosion) {
    explosion->set_parent(node());
    explosion->set_local_scale(1);
    explosion->set_local_position(at);
    playEffectNode(explosion);
  }
  if (j == 0) MO_Tool::playEffect("boom_1");
  if (eng::Node* star = flyStartWrap ? G1_Tavoro_Pool::getNd("flyStar") : nullptr) {
    star->set_parent(flyStartWrap.get());
    star->set_local_position(stageToLayer(starAt, *flyStartWrap));
    flyStarItem(star, j, count, false);
  }

  // The last bomb ends the removal for all of them. After 0.8 s the pause goes, clearCallBack
  // settles and saves the board, and the mask goes last, so no tap reaches an unsettled board.
  bool last = j == count - 1;
  CorvaneSDKTimer::Once(
      0.8f,
      [this, explosion = eng::Ref<eng::Node>(explosion), last] {
        if (explosion) explosion->set_active(false);
        if (!last) return;
        checkGameStart();
        clearCallBack();
        if (topMask) topMask->set_active(false);
      },
      node());
}
