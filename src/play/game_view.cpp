// What the player sees of the board: tile positions, the path line, the flying stars, the
// selection glow, the pop-in, the removal effects, and the prop bar's look.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/motion/particle_emitter.h"
#include "engine/motion/tweens.h"
#include "src/board/link.h"
#include "src/play/game.h"
#include "src/play/pool.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/timer.h"
#include "src/state/global.h"

namespace {

using Global = G1_Tavoro_Global;

constexpr eng::Color kPathGreen{0, 1, 0, 1};
// The path line reaches this far beyond each cell centre, and is this thick.
constexpr float kLineOverhang = 6;
constexpr float kLineThickness = 12;

// Turns a node by -360 degrees every `seconds`, for ever.
void spin(eng::Node* node, float seconds) {
  // Starting from 0, each full turn ends as it began, so the loop shows no jump.
  node->set_rotation(0);
  eng::tween::rotate(node, -360, seconds).ease(eng::Ease::Linear).loops(-1);
}

void stopSpin(eng::Node* node) {
  // Killed by target, because spin gives its tween no id. The turn may stop at any angle, hence
  // the reset.
  eng::tween::kill_target(node);
  node->set_rotation(0);
}

// An alpha and the seconds to reach it.
struct Fade {
  float alpha;
  float seconds;
};

// Fades a group in, then pulses it between two alphas for ever; every step carries the
// group's instance id, so killing that id stops it.
void fadeThenPulse(eng::AlphaGroup* group, Fade in, Fade first, Fade second) {
  int id = group->instance_id();
  eng::tween::fade(group, in.alpha, in.seconds)
      .id(id)
      .on_complete([group = eng::Ref<eng::AlphaGroup>(group), id, first, second] {
        // The group may be gone by the time the fade-in ends.
        if (!group) return;
        auto pulse = eng::tween::sequence();
        pulse.append(eng::tween::fade(group.get(), first.alpha, first.seconds))
            .append(eng::tween::fade(group.get(), second.alpha, second.seconds))
            .loops(-1)
            .id(id);
      });
}

void setActive(eng::Node* parent, std::string_view child, bool active) {
  if (eng::Node* node = parent ? parent->find(child) : nullptr) node->set_active(active);
}

}  // namespace

// --- board views and effects ---

eng::Vec2 G1_Tavoro_Game::getPoByConfig(std::int32_t n, std::int32_t m) const {
  // The grid counts one extra cell on each side of the tiles, hence the + 2, and is centred on the
  // stage's origin. With a pitch of 100 and 8 columns, column 0 lies at 50 - 500 = -450 and column
  // 9 at 450. The minus sign on y puts row 0 at the top: with 12 rows it lies at 650, row 13 at
  // -650.
  float pitch = static_cast<float>(sparing + itemWidth);
  return {m * pitch + 50 - pitch * (xNum + 2) * 0.5f,
          -(n * pitch + 50 - pitch * (yNum + 2) * 0.5f)};
}

std::vector<G1_Tavoro_LinkItem*> G1_Tavoro_Game::views() const {
  std::vector<G1_Tavoro_LinkItem*> items;
  if (!stage) return items;
  for (const auto& child : stage->children()) {
    // Inactive children are passed over, so a view that was switched off no longer counts as a
    // tile.
    if (!child->active_self() || child->name().find("linkItem") == std::string::npos) continue;
    if (auto* item = child->get_component<G1_Tavoro_LinkItem>()) items.push_back(item);
  }
  return items;
}

G1_Tavoro_LinkItem* G1_Tavoro_Game::getNdByIndex(std::int32_t n, std::int32_t m) const {
  // The board decides first: a cleared cell gives none even if its view is still active. n and m
  // are not range-checked and must lie on the board.
  if (!linkConfig[n][m].valid) return nullptr;
  for (G1_Tavoro_LinkItem* item : views())
    if (item->n == n && item->m == m) return item;
  return nullptr;
}

eng::Vec2 G1_Tavoro_Game::centre() const { return node()->local_rect().center(); }

eng::Vec2 G1_Tavoro_Game::stageToLayer(eng::Vec2 point, const eng::Node& layer) const {
  // Goes through world space, so the layer may be placed or scaled differently from the stage. The
  // stage must be set.
  return layer.to_local(stage->to_world(point));
}

void G1_Tavoro_Game::drawPathLine(const CellList& path, const CellList& turn) {
  if (path.size() < 2) return;
  // Start, turns and end in path order, with one straight line between neighbours: no turn gives
  // one line, two turns give three.
  CellList corners{path.front()};
  corners.insert(corners.end(), turn.begin(), turn.end());
  corners.push_back(path.back());
  for (std::size_t i = 0; i + 1 < corners.size(); ++i)
    drawLineOnTowPoint(corners[i], corners[i + 1]);
}

// A and B must share a row or a column: whatever is not in one row is drawn as a vertical line.
void G1_Tavoro_Game::drawLineOnTowPoint(const Pos& A, const Pos& B) {
  eng::Node* line = G1_Tavoro_Pool::getNd("drawLine");
  if (!line || !lineWrap) return;
  line->set_name("drawLine");
  line->set_parent(lineWrap.get());
  line->set_local_scale(1);
  eng::Vec2 a = getPoByConfig(A[0], A[1]);
  eng::Vec2 b = getPoByConfig(B[0], B[1]);
  line->set_size({(a - b).length() + 2 * kLineOverhang, kLineThickness});
  // The line's pivot is the middle of its left edge.
  if (A[0] == B[0]) {
    line->set_local_position({std::min(a.x, b.x) - kLineOverhang, a.y});
    line->set_rotation(0);
  } else {
    // Starts above the upper cell, since y grows upwards, and the turn by -90 degrees lets the
    // line run down from there.
    line->set_local_position({a.x, std::max(a.y, b.y) + kLineOverhang});
    line->set_rotation(-90);
  }
  if (auto* image = line->get_component<eng::Image>()) image->color = kPathGreen;
  lineWrap->set_sibling_index(1);
  CorvaneSDKTimer::Once(
      0.3f,
      [line = eng::Ref<eng::Node>(line)] {
        if (line) line->set_active(false);
      },
      node());
}

void G1_Tavoro_Game::flyStar(const CellList& arr) {
  if (!flyStartWrap || !stage) return;
  // True when the path sets out along a column. The stars then hop sideways, otherwise up and
  // down, so they leave the line instead of moving along it.
  bool isSu = arr.size() >= 2 && arr[0][0] != arr[1][0];
  auto total = static_cast<std::int32_t>(arr.size());
  for (std::int32_t num = 0; num < total; ++num) {
    eng::Node* star = G1_Tavoro_Pool::getNd("flyStar");
    if (!star) continue;
    star->set_parent(flyStartWrap.get());
    star->set_local_position(stageToLayer(getPoByConfig(arr[num][0], arr[num][1]), *flyStartWrap));
    flyStarItem(star, num, total, isSu);
  }
}

void G1_Tavoro_Game::flyStarItem(eng::Node* star, std::int32_t num, std::int32_t /*total*/,
                                 bool isSu) {
  eng::Node* goal = getCurStarNd();
  if (!goal) return;
  // A pooled star may still carry tweens of its last flight, which would fight the new ones.
  eng::tween::kill_target(star);
  eng::Vec2 to = star->parent()->to_local(goal->world_position());
  float a = num % 2 == 0 ? 1.0f : -1.0f;
  // The pause and the flight to the counter together last b seconds: 0.3 for star 0, 0.5 for star
  // 4. The stars thus arrive one by one, 0.05 s apart.
  float b = num * 0.05f + 0.3f;

  // saveArchive adds the stars in flight to curLevelStar. On landing a star moves from one count
  // to the other, so a save in mid-flight loses none.
  starsInFlight += 1;
  star->set_rotation(0);
  eng::tween::rotate(star, -180, 2 * b).delay(0.2f).ease(eng::Ease::Linear);
  star->set_local_scale(0);
  eng::Vec2 hop = star->local_position() + (isSu ? eng::Vec2{35 * a, 0} : eng::Vec2{0, 35 * a});
  auto flight = eng::tween::sequence();
  flight.append(eng::tween::scale(star, 1.2f, 0.1f).ease(eng::Ease::InSine))
      .append(eng::tween::scale(star, 1, 0.1f).ease(eng::Ease::OutSine))
      .insert(0, eng::tween::move_local(star, hop, 0.3f).ease(eng::Ease::InSine))
      .append_interval(0.1f * b)
      .append(eng::tween::move_local(star, to, 0.9f * b).ease(eng::Ease::InSine))
      .append_callback([this, star = eng::Ref<eng::Node>(star), goal = eng::Ref<eng::Node>(goal),
                        num] {
        if (star) star->set_active(false);
        starsInFlight = std::max(0, starsInFlight - 1);
        Global::curLevelStar += 1;
        updatePro();
        MO_Tool::playEffect("little_star");
        if (eng::Node* counter = goal && goal->parent() ? goal->parent()->find("Image") : nullptr) {
          auto punch = eng::tween::sequence();
          punch.append(eng::tween::scale(counter, 0.8f, 0.07f))
              .append(eng::tween::scale(counter, 1, 0.1f))
              .target(counter);
        }
        // Played for the second star alone, so once per removal however many stars fly; a single
        // star does not start it.
        if (num == 1 && starAnima) starAnima->play("shouji", false);
      })
      .target(star);
}

eng::Node* G1_Tavoro_Game::getCurStarNd() const { return stars.empty() ? nullptr : stars[0].get(); }

void G1_Tavoro_Game::setStreak(G1_Tavoro_LinkItem* goal, bool show) {
  // Callers may pass the selection as it is, even when nothing is selected.
  if (!goal) return;
  eng::Node* view = goal->node();
  if (!show) {
    for (const auto& child : view->children())
      if (child->name() == "streak") child->set_active(false);
    return;
  }
  eng::Node* streak = G1_Tavoro_Pool::getNd("streak");
  if (!streak) return;
  // Hiding finds the glow among the view's children by this name.
  streak->set_name("streak");
  streak->set_parent(view);
  streak->set_local_position({0, 0});
  streak->set_local_scale(1);
  streak->set_rotation(0);
}

void G1_Tavoro_Game::playFadeAnima() {
  for (G1_Tavoro_LinkItem* item : views()) {
    // A view whose tile has left the board must not pop up again; a revive runs this on a board in
    // play.
    if (!board::getIndexById(linkConfig, item->id)) continue;
    eng::Node* view = item->node();
    eng::tween::kill_target(view);
    // Hidden before the random wait, so the tiles appear scattered over time instead of all at
    // once.
    view->set_local_scale(0);
    // No id: a move of the view (killed by its id) must not stop it half grown.
    auto pop = eng::tween::sequence();
    pop.append_interval(MO_Tool::ran() * 0.6f)
        .append(eng::tween::scale(view, 1.1f, 0.3f).ease(eng::Ease::OutSine))
        .append(eng::tween::scale(view, 1, 0.3f).ease(eng::Ease::InSine))
        .target(view);
  }
  MO_Tool::playEffect("board_load");
}

void G1_Tavoro_Game::shake(eng::Node* view) {
  auto wobble = eng::tween::sequence();
  // The last step returns to 0, so the tile ends upright after 0.2 s.
  for (float degrees : {-10.0f, 10.0f, -10.0f, 0.0f})
    wobble.append(eng::tween::rotate(view, degrees, 0.05f));
  wobble.target(view);
}

void G1_Tavoro_Game::playEffectNode(eng::Node* effect) {
  for (auto* particles : effect->get_components_in_children<eng::ParticleEmitter>())
    particles->play();
  if (auto* anima = effect->get_component<eng::Animator>()) anima->play("animation", false);
}

// --- props ---

void G1_Tavoro_Game::updateProp() {
  eng::Node* props = bottomUI ? bottomUI->find("props") : nullptr;
  if (!props) return;
  // Buttons and keys are matched by position, so the children of "props" must stand in the order
  // of Global::propKey. A surplus on either side is ignored.
  for (std::size_t i = 0; i < props->child_count() && i < Global::propKey.size(); ++i) {
    eng::Node* button = props->child(i);
    std::int32_t count = Global::getPropNumByKey(Global::propKey[i]);
    setActive(button, "add", count == 0);
    setActive(button, "num", count != 0);
    if (eng::Node* label = button->find("num/Text"))
      if (auto* text = label->get_component<eng::Text>()) text->text = std::to_string(count);
  }
}

// tickClock asks for a tip when the idle count-down reaches 0. With clear both tips come to rest,
// but propRamTipIndex stays, so the next tip carries on the alternation.
void G1_Tavoro_Game::doPropTip(bool clear) {
  if (clear) {
    if (hintTipEffect) hintTipEffect->play("01-idle", true);
    if (upsetTipEffect) stopSpin(upsetTipEffect.get());
    return;
  }
  eng::Node* cover = hintNd ? hintNd->node()->find("cover") : nullptr;
  bool hintShown = cover && cover->active_self();
  std::int32_t k = propRamTipIndex;
  // Above 10 the tips take turns: index 0 lights the hint, 1 spins the shuffle, 2 the hint again.
  // At 10 or fewer the index is put back to 0 each time, so the hint is the only tip.
  if (G1_Tavoro_Link::getResidue(linkConfig) > 10) {
    // Returns without advancing the index, so the hint's turn is kept until its marks are gone.
    if (k % 2 == 0 && hintShown) return;
  } else {
    k = propRamTipIndex = 0;
    if (hintShown) return;
  }
  if (k % 2 == 0) {
    if (hintTipEffect) hintTipEffect->play("02-light", true);
  } else if (upsetTipEffect) {
    spin(upsetTipEffect.get(), 5);
  }
  propRamTipIndex += 1;
}

void G1_Tavoro_Game::clearHintAnima() {
  for (auto& marked : hintCache) {
    if (!marked || !marked->active_in_hierarchy()) continue;
    // The shared id stops tiles and glows alike. The loop may break off in mid-step, so scale and
    // rotation are set back by hand.
    eng::tween::kill("hitLinkAnima");
    marked->set_local_scale(1);
    marked->set_rotation(0);
  }
  hintCache.clear();
  if (btWrap)
    for (const auto& child : btWrap->children())
      if (child->name() == "hintLight") child->set_active(false);
  if (hintNd) setActive(hintNd->node(), "cover", false);
}

void G1_Tavoro_Game::showFrozenEffect(bool show) {
  for (auto& group : frozenEffect)
    if (group) eng::tween::fade(group.get(), show ? 1.0f : 0.0f, 0.3f);
  // The button is reached through the first group, so frozenEffect[0] must sit directly under the
  // frozen button, beside "icon" and "frozen".
  eng::Node* frozenBtn =
      !frozenEffect.empty() && frozenEffect[0] ? frozenEffect[0]->node()->parent() : nullptr;
  eng::Node* icon = frozenBtn ? frozenBtn->find("icon") : nullptr;
  eng::Node* frozen = frozenBtn ? frozenBtn->find("frozen") : nullptr;
  if (frozenMask) {
    eng::AlphaGroup* mask = frozenMask.get();
    // A fade-out still running would otherwise switch the mask's parent off after a new freeze has
    // shown it.
    eng::tween::kill(mask->instance_id());
    if (show) {
      if (mask->node()->parent()) mask->node()->parent()->set_active(true);
      fadeThenPulse(mask, {200.0f / 255, 0.1f}, {150.0f / 255, 0.83f}, {200.0f / 255, 0.87f});
    } else {
      // The parent goes off only when the fade has ended, or the mask would vanish at a stroke.
      eng::tween::fade(mask, 0, 0.1f)
          .id(mask->instance_id())
          .on_complete([mask = eng::Ref<eng::AlphaGroup>(mask)] {
            if (mask && mask->node()->parent()) mask->node()->parent()->set_active(false);
          });
    }
  }
  if (show) MO_Tool::playEffect("dongjie");
  if (icon) icon->set_active(!show);
  if (frozen) {
    frozen->set_active(show);
    if (show) {
      spin(frozen, 5);
    } else {
      stopSpin(frozen);
    }
  }
}

// Draws the eye to the frozen prop while time is low; showTimeoutMask switches it along with the
// overlay. Hiding stops the icon's spin but leaves its visibility alone, as showFrozenEffect swaps
// the icon for "frozen".
void G1_Tavoro_Game::showFrozenBtnEffect(bool show) {
  eng::Node* frozenBtn =
      !frozenEffect.empty() && frozenEffect[0] ? frozenEffect[0]->node()->parent() : nullptr;
  eng::Node* icon = frozenBtn ? frozenBtn->find("icon") : nullptr;
  if (icon) {
    if (show) {
      icon->set_active(true);
      spin(icon, 7);
    } else {
      stopSpin(icon);
    }
  }
  if (frozenBtnPartic) frozenBtnPartic->set_active(show);
}

void G1_Tavoro_Game::showTimeoutMask(bool show) {
  if (timeoutMask) {
    eng::tween::kill(timeoutMask->instance_id());
    if (show) {
      // The pulse never falls below 0.4, so tickClock, which starts the overlay at alpha 0, does
      // not start it again on each second.
      fadeThenPulse(timeoutMask.get(), {0.4f, 1}, {1, 0.5f}, {0.4f, 0.5f});
    } else {
      // Set directly instead of faded: tickClock can bring the overlay back only once alpha is
      // exactly 0.
      timeoutMask->alpha = 0;
    }
  }
  showFrozenBtnEffect(show);
}
