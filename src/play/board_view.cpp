/*
 * Turns a board of cells into tile views and keeps the two in step. initStage takes views from the
 * pool and records the board's size, which fitStage and getPoByConfig work from, so it has to run
 * before them. Each view carries the id of its tile; moveViews looks that id up in the board,
 * sends the view to its cell and rewrites its n and m, which getNdByIndex and removeView rely on.
 * Motions carry an id or a target so that a later call can stop them.
 */
#include "src/play/board_view.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/registry.h"
#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"
#include "src/board/link.h"
#include "src/features/album_mgr.h"
#include "src/play/effects.h"
#include "src/play/pool.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/runtime/timer.h"
#include "src/state/global.h"

namespace {

using Global = G1_Tavoro_Global;

// Every hint motion carries this id, so that they stop together.
constexpr std::string_view kHintAnima = "hitLinkAnima";

// A selected tile rises to this scale once the bounce of its tap is over.
constexpr float kTapBounceSeconds = 0.2f;
constexpr float kLiftScale = 1.08f;
constexpr float kLiftSeconds = 0.12f;

constexpr eng::Color kPathGreen{0, 1, 0, 1};
// The path line reaches this far beyond each cell centre, and is this thick.
constexpr float kLineOverhang = 6;
constexpr float kLineThickness = 12;

// Rocks a view by 10 degrees either way and back upright.
eng::Sequence wobble(eng::Node* view) {
  auto wobble = eng::tween::sequence();
  for (float degrees : {-10.0f, 10.0f, -10.0f, 0.0f})
    wobble.append(eng::tween::rotate(view, degrees, 0.05f));
  return wobble;
}

// Hides a pooled node after `seconds`, unless it is gone by then.
void hideAfter(eng::Node* piece, float seconds, eng::Node* owner) {
  CorvaneSDKTimer::Once(
      seconds,
      [piece = eng::Ref<eng::Node>(piece)] {
        if (piece) piece->set_active(false);
      },
      owner);
}

}  // namespace

void G1_Tavoro_BoardView::register_type() {
  using View = G1_Tavoro_BoardView;
  eng::register_type<View>("G1_Tavoro_BoardView")
      .field("stage", &View::stage_)
      .field("btWrap", &View::btWrap_)
      .field("lineWrap", &View::lineWrap_)
      .field("itemWidth", &View::itemWidth_)
      .field("sparing", &View::sparing_);
}

// --- layout ---

void G1_Tavoro_BoardView::initStage(const Board& link, const TapHandler& onTap) {
  // The board has a border of one cell on every side that holds no tile: 14 rows of 10 cells give
  // yNum_ 12 and xNum_ 8. The max keeps a board smaller than its border at 0.
  yNum_ = std::max(0, static_cast<std::int32_t>(link.size()) - 2);
  xNum_ = link.empty() ? 0 : std::max(0, static_cast<std::int32_t>(link[0].size()) - 2);
  G1_Tavoro_AlbumMgr::UseTimes uses = G1_Tavoro_AlbumMgr::addUseTimes({}, 0);
  for (std::int32_t n = 0; n < static_cast<std::int32_t>(link.size()); ++n) {
    for (std::int32_t m = 0; m < static_cast<std::int32_t>(link[n].size()); ++m) {
      const linkData& cell = link[n][m];
      if (!cell.valid) continue;
      eng::Node* view = G1_Tavoro_Pool::getNd("linkItem");
      auto* item = view ? view->get_component<G1_Tavoro_LinkItem>() : nullptr;
      if (!item) continue;
      // Moving the view from the pool's root into the stage disables and enables it, which
      // forgets its tile: the tile is given afterwards.
      view->set_parent(stage_.get());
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
      item->linkItemClickFun = onTap;
    }
  }
}

void G1_Tavoro_BoardView::fitStage(eng::Vec2 centre, float room, bool challenge) {
  if (lineWrap_) {
    lineWrap_->set_local_position({0, 0});
    lineWrap_->set_local_scale(1);
  }
  if (!stage_) return;
  float tile = pitch();
  const eng::Rect& screen = Global::screenRect;
  // The smaller scale wins, so that the board fits both ways. With 12 rows and 8 columns of 100, a
  // room of 1000 and a screen 750 wide it is min(1000/1200, 720/800) = 0.83; a challenge takes 2%
  // off that.
  float s = std::min(room / (tile * yNum_), (screen.w - 30) / (tile * xNum_));
  if (challenge) s *= 0.98f;
  // The stage covers the tile area, so that its board plate frames the tiles.
  stage_->set_size({tile * xNum_, tile * yNum_});
  // The hint layer gets the same scale and place as the stage, which is what lets markHint copy a
  // tile's local position into it.
  for (eng::Node* layer : {stage_.get(), btWrap_.get()}) {
    if (!layer) continue;
    layer->set_local_scale(s);
    layer->set_local_position(centre);
  }
}

// The border counts as cells here too, hence the + 2. With 8 columns, 12 rows and a pitch of 100,
// cell [1, 1] lies at (-350, 550) and cell [12, 8] at (350, -550), so the tiles centre on the
// stage's origin. Rows count downwards while y grows upwards, which is why y is negated.
eng::Vec2 G1_Tavoro_BoardView::getPoByConfig(std::int32_t n, std::int32_t m) const {
  float tile = pitch();
  return {m * tile + 50 - tile * (xNum_ + 2) * 0.5f, -(n * tile + 50 - tile * (yNum_ + 2) * 0.5f)};
}

eng::Vec2 G1_Tavoro_BoardView::cellToWorld(const Pos& cell) const {
  eng::Vec2 local = getPoByConfig(cell[0], cell[1]);
  return stage_ ? stage_->to_world(local) : local;
}

// The result is a copy of the pointers, so a caller may hide views or reorder the stage's children
// while it goes through them. A tile that is fading out is still active and still listed; its
// valid flag tells it apart.
std::vector<G1_Tavoro_LinkItem*> G1_Tavoro_BoardView::views() const {
  std::vector<G1_Tavoro_LinkItem*> items;
  if (!stage_) return items;
  for (const auto& child : stage_->children()) {
    if (!child->active_self() || child->name().find("linkItem") == std::string::npos) continue;
    if (auto* item = child->get_component<G1_Tavoro_LinkItem>()) items.push_back(item);
  }
  return items;
}

G1_Tavoro_LinkItem* G1_Tavoro_BoardView::getNdByIndex(const Board& link, std::int32_t n,
                                                      std::int32_t m) const {
  if (!link[n][m].valid) return nullptr;
  for (G1_Tavoro_LinkItem* item : views())
    if (item->n == n && item->m == m) return item;
  return nullptr;
}

// --- motion ---

bool G1_Tavoro_BoardView::moveViews(const Board& link, float seconds) {
  bool moved = false;
  for (G1_Tavoro_LinkItem* item : views()) {
    // Tiles are matched by id, not by their old cell. A view whose id is not found stays where it
    // is and keeps its motions, such as the fade of a removed tile.
    std::optional<Pos> cell = board::getIndexById(link, item->id);
    if (!cell) continue;
    eng::Node* view = item->node();
    eng::tween::kill(view->instance_id());
    eng::Vec2 to = getPoByConfig((*cell)[0], (*cell)[1]);
    if ((view->local_position() - to).length() > 10) moved = true;
    if (seconds > 0) {
      eng::tween::move_local(view, to, seconds).ease(eng::Ease::OutSine).id(view->instance_id());
    } else {
      view->set_local_position(to);
    }
    // Set at once, even when the view still has `seconds` to travel, so a tap during the move
    // already counts for the new cell.
    item->n = (*cell)[0];
    item->m = (*cell)[1];
  }
  return moved;
}

void G1_Tavoro_BoardView::playFadeAnima(const Board& link) {
  for (G1_Tavoro_LinkItem* item : views()) {
    if (!board::getIndexById(link, item->id)) continue;
    eng::Node* view = item->node();
    eng::tween::kill_target(view);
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

void G1_Tavoro_BoardView::removeView(G1_Tavoro_LinkItem* item) {
  if (eng::Node* effect = G1_Tavoro_Pool::getNd("xiaochu2")) {
    effect->set_parent(stage_.get());
    effect->set_local_scale(1);
    effect->set_as_last_sibling();
    effect->set_local_position(getPoByConfig(item->n, item->m));
    playEffectNode(effect);
    hideAfter(effect, 0.8f, effect);
  }
  // The view stays active for the 0.3 s of its fade; the flag goes down at once so that a bomb
  // does not pick the tile again.
  item->valid = false;

  eng::Node* view = item->node();
  // Stops a hint pulse, shake or pop-in before the fade. A wobble cut short can leave the view
  // tilted, hence the reset below.
  eng::tween::kill_target(view);
  view->set_rotation(0);
  auto* group = view->get_component<eng::AlphaGroup>();
  if (!group) {
    view->set_active(false);
    return;
  }
  eng::tween::fade(group, 0, 0.3f)
      .on_complete([view = eng::Ref<eng::Node>(view), group = eng::Ref<eng::AlphaGroup>(group)] {
        if (view) view->set_active(false);
        // The view will be used again, so its opacity comes back, but only once it is hidden, or
        // the tile would flash up.
        if (group) group->alpha = 1;
      });
}

void G1_Tavoro_BoardView::clearScene(const Board& link) {
  for (G1_Tavoro_LinkItem* item : views()) {
    setStreak(item, false);
    item->node()->set_rotation(0);
    if (board::getIndexById(link, item->id)) item->node()->set_active(false);
  }
  eng::tween::kill(kHintAnima);
}

// --- marks ---

void G1_Tavoro_BoardView::setStreak(G1_Tavoro_LinkItem* goal, bool show) {
  if (!goal) return;
  eng::Node* view = goal->node();
  std::string lift = liftId(*view);
  eng::tween::kill(lift);
  if (!show) {
    bool shown = false;
    for (const auto& child : view->children()) {
      if (child->name() != "streak" || !child->active_self()) continue;
      child->set_active(false);
      shown = true;
    }
    // Lowers the tile only if it had a frame. linkItemClick also calls this for a tapped tile that
    // was not selected, and that one needs no motion.
    if (shown) eng::tween::scale(view, 1, kLiftSeconds).ease(eng::Ease::OutSine).id(lift);
    return;
  }
  eng::Node* streak = G1_Tavoro_Pool::getNd("streak");
  if (!streak) return;
  streak->set_name("streak");
  streak->set_parent(view);
  streak->set_local_position({0, 0});
  streak->set_local_scale(1);
  streak->set_rotation(0);
  // The frame pops in, glows twice and rests (a still selection costs no frames); the tile
  // rises a little over its neighbours once the tap's bounce is over.
  if (auto* anim = streak->get_component<eng::Animator>()) {
    anim->play("appear", false);
    anim->queue("glow", false);
  }
  view->set_as_last_sibling();
  auto rise = eng::tween::sequence();
  rise.append_interval(kTapBounceSeconds)
      .append(eng::tween::scale(view, kLiftScale, kLiftSeconds).ease(eng::Ease::OutBack))
      .id(lift)
      .target(view);
}

std::string G1_Tavoro_BoardView::liftId(const eng::Node& view) {
  return "tileLift" + std::to_string(view.instance_id());
}

void G1_Tavoro_BoardView::shake(eng::Node* view) { wobble(view).target(view); }

void G1_Tavoro_BoardView::markHint(eng::Node* view) {
  auto pulse = eng::tween::sequence();
  // One round lasts 1.2 s: 0.2 s of shrinking with the wobble, 0.2 s of growing back and 0.8 s of
  // rest. The glow's rounds below last as long, so the two stay in step. The sound is part of the
  // loop and plays again each round.
  pulse.append_callback([] { MO_Tool::playEffect("hint"); })
      .append(eng::tween::scale(view, 0.7f, 0.2f))
      .join(wobble(view))
      .append(eng::tween::scale(view, 1, 0.2f))
      .append_interval(0.8f)
      .loops(-1)
      .id(kHintAnima)
      .target(view);

  eng::Node* glow = G1_Tavoro_Pool::getNd("hintLight");
  if (!glow || !btWrap_) return;
  glow->set_name("hintLight");
  glow->set_parent(btWrap_.get());
  glow->set_local_scale(0.9f);
  glow->set_local_position(view->local_position());
  auto breathe = eng::tween::sequence();
  breathe.append(eng::tween::scale(glow, 1.2f, 0.2f))
      .append(eng::tween::scale(glow, 0.9f, 0.2f))
      .append_interval(0.8f)
      .loops(-1)
      .id(kHintAnima)
      .target(glow);
}

void G1_Tavoro_BoardView::clearHintMarks(const std::vector<eng::Ref<eng::Node>>& marked) {
  for (const auto& view : marked) {
    if (!view || !view->active_in_hierarchy()) continue;
    eng::tween::kill(kHintAnima);
    // The pulse can be stopped at a scale as low as 0.7 and in mid-wobble, so size and tilt are
    // both put back.
    view->set_local_scale(1);
    view->set_rotation(0);
  }
  if (btWrap_)
    for (const auto& child : btWrap_->children())
      if (child->name() == "hintLight") child->set_active(false);
}

void G1_Tavoro_BoardView::drawPathLine(const CellList& path, const CellList& turn) {
  if (path.size() < 2) return;
  // Reduces the path to the points where its line starts, bends and ends: from [1, 1] over a turn
  // at [1, 4] to [3, 4] it draws two lines.
  CellList corners{path.front()};
  corners.insert(corners.end(), turn.begin(), turn.end());
  corners.push_back(path.back());
  for (std::size_t i = 0; i + 1 < corners.size(); ++i)
    drawLineOnTowPoint(corners[i], corners[i + 1]);
}

void G1_Tavoro_BoardView::drawLineOnTowPoint(const Pos& A, const Pos& B) {
  eng::Node* line = G1_Tavoro_Pool::getNd("drawLine");
  if (!line || !lineWrap_) return;
  line->set_name("drawLine");
  line->set_parent(lineWrap_.get());
  line->set_local_scale(1);
  eng::Vec2 a = getPoByConfig(A[0], A[1]);
  eng::Vec2 b = getPoByConfig(B[0], B[1]);
  // From column 1 to column 4 at a pitch of 100 the centres are 300 apart, so the line is 312 long
  // and starts 6 left of the leftmost centre. The min and max below make the order of A and B
  // irrelevant.
  line->set_size({(a - b).length() + 2 * kLineOverhang, kLineThickness});
  // The line's pivot is the middle of its left edge.
  if (A[0] == B[0]) {
    line->set_local_position({std::min(a.x, b.x) - kLineOverhang, a.y});
    line->set_rotation(0);
  } else {
    // Turned by -90 degrees about its left edge the line runs downwards, so it starts above the
    // upper of the two cells. This branch expects both cells in one column.
    line->set_local_position({a.x, std::max(a.y, b.y) + kLineOverhang});
    line->set_rotation(-90);
  }
  if (auto* image = line->get_component<eng::Image>()) image->color = kPathGreen;
  lineWrap_->set_sibling_index(1);
  hideAfter(line, 0.3f, node());
}
