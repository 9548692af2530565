/*
 * Runs coin flights as one tween sequence per coin, on coins taken from a pool. showAni makes sure
 * the pool exists and picks the style; spread and scaleToRandomPos then take coins, place them and
 * build their sequences. Each sequence ends in arrive, which gives the coin back and reports
 * progress. The coins of one flight share a Flight, which outlives the call that started it
 * because their callbacks hold it.
 */
#include "src/sdk/ui/coin_ani_node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/motion/tweens.h"
#include "src/sdk/assets/res_mgr.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/ui/canvas_dont_destory.h"

namespace {

constexpr float kOutSeconds = 0.3f;        // Spread: the burst into the ring
constexpr float kStaggerSeconds = 0.015f;  // Spread: each later coin lands a little later
constexpr float kGrowSeconds = 0.3f;       // ScalToRandomPos: popping up
constexpr float kLatestGrow = 0.5f;
constexpr float kBobFrom = 0.3f;
constexpr float kGridStep = 46;
constexpr int kGridJitter = 10;
constexpr float kBobSpeed = 70;             // bob height per second
constexpr float kDistancePerSecond = 1000;  // the flight to toPos
constexpr int kRandomMin = 10, kRandomMax = 14;

// The 16 places of the 4 x 4 grid, offsets -2..1 on each axis.
std::array<eng::Vec2, 16> grid_places() {
  std::array<eng::Vec2, 16> places{};
  for (int i = 0; i < 16; ++i)
    places[i] = {static_cast<float>(i % 4 - 2), static_cast<float>(i / 4 - 2)};
  return places;
}

}  // namespace

// Progress of one flight. total counts the coins really sent, so it drops when a coin cannot be
// made; the final callback waits for arrived to reach it.
struct CorvaneSDK_CoinAniNode::Flight {
  CorvaneSDK_CoinAniNodeData data;
  std::int32_t total = 0;
  std::int32_t arrived = 0;
};

void CorvaneSDK_CoinAniNode::awake() {
  // Coins are placed in canvas units: the overlay must be a canvas before the first flight.
  CorvaneSDK_CanvasDontDestory::GetInstance().GetCanvas();
  SetPool();
}

// Does nothing once the pool exists. A missing template leaves the pool empty, so the next showAni
// tries to load it again.
void CorvaneSDK_CoinAniNode::SetPool() {
  if (pool) return;
  Prefab gold = CorvaneSDK_ResMgr::GetInstance().Load<Prefab>(kGoldPath);
  if (!gold) {
    eng::log::error("coin template ", CorvaneSDK_ResMgr::path_of(kGoldPath, false), " is missing");
    return;
  }
  pool.emplace(std::move(gold));
  pool->Create(kSpreadCount);
}

std::int32_t CorvaneSDK_CoinAniNode::showAni(const CorvaneSDK_CoinAniNodeData& data) {
  SetPool();
  if (!pool) return 0;
  if (CorvaneSDK_GlobalValue::CoinType == CorvaneSDK_CoinAniNodeType::ScalToRandomPos)
    return scaleToRandomPos(data);
  return spread(data);
}

eng::Node* CorvaneSDK_CoinAniNode::takeCoin(float s) {
  eng::Node* coin = pool->GetObj();
  if (!coin) return nullptr;
  // Pooled copies are made at the scene's root; flying ones belong to the overlay.
  if (coin->parent() != node()) coin->set_parent(node());
  // Set on every take, because the two styles start differently: spread at full size,
  // scaleToRandomPos at 0 so that the coin can grow.
  coin->set_local_scale(s);
  return coin;
}

// The coin goes back and the count rises before the callbacks run, so stepCallback sees 1 for the
// first landing. For the last coin stepCallback comes before callback.
void CorvaneSDK_CoinAniNode::arrive(eng::Node* coin, Flight& flight) {
  if (pool) pool->PushObj(coin);
  ++flight.arrived;
  if (flight.data.stepCallback) flight.data.stepCallback(flight.arrived);
  if (flight.arrived == flight.total && flight.data.callback) flight.data.callback();
}

std::int32_t CorvaneSDK_CoinAniNode::spread(const CorvaneSDK_CoinAniNodeData& data) {
  // The data is copied into the flight, so the caller's object need not live until the coins land.
  auto flight = std::make_shared<Flight>(Flight{data, kSpreadCount, 0});
  float s = node()->local_scale().x;
  eng::Ref<CorvaneSDK_CoinAniNode> self = this;
  for (int i = 0; i < kSpreadCount; ++i) {
    eng::Node* coin = takeCoin(1);
    if (!coin) {
      // Without this the flight would wait for a coin that was never sent, and callback would not
      // run.
      --flight->total;
      continue;
    }
    coin->set_world_position(data.fromPos);
    coin->set_sibling_index(kSiblingIndex);
    // The radius follows this node's scale; at scale 1 it is 120 when smooth, otherwise a separate
    // draw between 100 and 200 for each coin.
    float r = smooth ? 120 * s : eng::random::range(100 * s, 200 * s);
    // 15 coins at 24 degrees fill the circle exactly: coin 1 leaves at 24 degrees, coin 14 at 336.
    float a = kSpreadDegrees * static_cast<float>(i) * std::numbers::pi_v<float> / 180;
    eng::Vec2 out = data.fromPos + eng::Vec2{std::cos(a), std::sin(a)} * r;
    // Measured from the ring, where the second leg starts. With d = 500, coin 0 takes 0.5 s for
    // that leg and coin 14 takes 0.21 + 0.5 = 0.71 s.
    float d = (data.toPos - out).length();
    eng::Ref<eng::Node> landing = coin;
    eng::tween::sequence()
        .append(eng::tween::move(coin, out, kOutSeconds))
        .append(eng::tween::move(coin, data.toPos,
                                 static_cast<float>(i) * kStaggerSeconds + d / kDistancePerSecond))
        .append_callback([self, landing, flight] {
          if (self && landing) self->arrive(landing.get(), *flight);
        })
        .ease(eng::Ease::InSine)
        .target(coin);
  }
  return flight->total;
}

std::int32_t CorvaneSDK_CoinAniNode::scaleToRandomPos(const CorvaneSDK_CoinAniNodeData& data) {
  // The upper bound of an integer draw is exclusive, hence the + 1. The count must stay within the
  // 16 grid places, since each coin uses its own.
  int count = eng::random::range(kRandomMin, kRandomMax + 1);
  std::array<eng::Vec2, 16> places = grid_places();
  // A partial shuffle deals the first `count` places without repetition.
  for (int k = 0; k < count; ++k)
    std::swap(places[k], places[eng::random::range(k, static_cast<int>(places.size()))]);

  auto flight = std::make_shared<Flight>(Flight{data, count, 0});
  eng::Ref<CorvaneSDK_CoinAniNode> self = this;
  // The grid is laid out in this node's local space, while toPos stays a world position for the
  // last leg.
  eng::Vec2 from = node()->to_local(data.fromPos);
  for (int k = 0; k < count; ++k) {
    eng::Node* coin = takeCoin(0);
    if (!coin) {
      --flight->total;
      continue;
    }
    // Each axis shifts by -10 to 10. Neighbouring places are 46 apart, so they keep at least 26
    // between them and the coins stay in distinct spots.
    eng::Vec2 jitter{static_cast<float>(eng::random::range(-kGridJitter, kGridJitter + 1)),
                     static_cast<float>(eng::random::range(-kGridJitter, kGridJitter + 1))};
    eng::Vec2 start = from + places[k] * kGridStep + jitter;
    coin->set_local_position(start);
    float h = eng::random::range(20.0f, 40.0f);
    // A height of 35 gives 0.5 s. The drop from start.y + h to start.y - h covers twice the height
    // in the same time, so it is twice as fast as the rise.
    float t = h / kBobSpeed;
    float d = (data.toPos - coin->world_position()).length();
    eng::Ref<eng::Node> landing = coin;
    // Growth starts at a random moment up to 0.5 s and takes 0.3 s, so the coins pop up unevenly,
    // while every rise starts at 0.3 s.
    eng::tween::sequence()
        .insert(eng::random::range(0.0f, kLatestGrow), eng::tween::scale(coin, 1, kGrowSeconds))
        .insert(kBobFrom, eng::tween::move_local_y(coin, start.y + h, t))
        .append(eng::tween::move_local_y(coin, start.y - h, t))
        .append(eng::tween::move(coin, data.toPos, t + d / kDistancePerSecond))
        .append_callback([self, landing, flight] {
          if (self && landing) self->arrive(landing.get(), *flight);
        })
        .target(coin);
  }
  return flight->total;
}
