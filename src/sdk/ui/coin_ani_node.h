// CorvaneSDK_CoinAniNode: the coin flight, on the SDK's overlay, so that coins fly above
// every dialog. Started through CorvaneSDK_CommonSimpleTool::ShowCoinAni; the style is
// CorvaneSDK_GlobalValue::CoinType:
//   Spread           15 coins burst out in a ring (24 degrees apart), then fly to toPos
//   ScalToRandomPos  10 to 14 coins pop up on distinct places of a 4 x 4 grid around
//                    fromPos, bob, then fly to toPos
// Each coin that lands goes back to the pool and stepCallback gets the count so far; after
// the last one callback runs. Coins are copies of "prefab/other/gold" of the game's folder.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/object.h"
#include "src/sdk/assets/pool_data.h"
#include "src/sdk/runtime/singleton_mono_add_to_dont_canvas.h"
#include "src/sdk/ui/coin_ani_node_data.h"

class CorvaneSDK_CoinAniNode
    : public CorvaneSDK_SingletonMonoAddToDontCanvas<CorvaneSDK_CoinAniNode> {
 public:
  static constexpr std::string_view SHOW_COIN_ANI = "SHOW_COIN_ANI";
  static constexpr std::string_view kGoldPath = "prefab/other/gold";
  static constexpr int kSpreadCount = 15;
  static constexpr float kSpreadDegrees = 24;
  static constexpr int kSiblingIndex = 20;

  std::optional<CorvaneSDK_PoolData> pool;  // none while the template is missing
  bool smooth = false;                      // Spread: every coin at the same distance

  // Starts a flight in the current style; answers the number of coins sent (0 without a
  // coin template: then nothing is called back).
  std::int32_t showAni(const CorvaneSDK_CoinAniNodeData& data);
  // Loads the coin template into the pool when the pool does not have it.
  void SetPool();

 protected:
  void awake() override;

 private:
  struct Flight;

  std::int32_t spread(const CorvaneSDK_CoinAniNodeData& data);
  std::int32_t scaleToRandomPos(const CorvaneSDK_CoinAniNodeData& data);
  // A pooled coin under this node at scale s; nullptr when none can be made.
  eng::Node* takeCoin(float s);
  // Returns a landed coin and calls the flight's callbacks.
  void arrive(eng::Node* coin, Flight& flight);
};
