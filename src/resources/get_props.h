// G1_Tavoro_GetProps: the prop offer ("propGetDia"), opened in a level when the player taps a
// prop that has run out. It sells one unit for coins, gives a pack for a rewarded video, and
// leads to the lucky-box vault; what the player gets is handed over by the reward panel,
// which opens over it. The level clock stands still while the offer exists.
//
//   G1_Tavoro_Global::showUiPrefab("propGetDia", true, [](eng::Node* dia) {
//     dia->get_component<G1_Tavoro_GetProps>()->initPanel("bomb");
//   });
//
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/resources/gift_award_item.h"
#include "src/ui/dia_base.h"

class G1_Tavoro_GetProps : public G1_Tavoro_DiaBase {
 public:
  static constexpr float kPanelHeight = 500;

  std::vector<eng::Ref<eng::Image>> icons;      // show the prop
  std::vector<eng::Sprite> propSf;              // hint, upset, bomb, frozen
  std::vector<eng::Ref<eng::Text>> packNumLab;  // show the pack size
  eng::Ref<eng::Text> titleLab;
  eng::Ref<eng::Text> priceLab;
  std::string buyKey;  // the prop on offer; empty until initPanel
  eng::Ref<eng::Node> panelRect;
  eng::Ref<eng::Node> shareItem;  // the share option, kept hidden
  std::map<std::string, std::int32_t, std::less<>> propsConfig{
      {"hint", 2}, {"upset", 1}, {"bomb", 2}, {"frozen", 1}};
  std::int32_t packNum = 1;  // units given for the video

  // Offers the prop type ("hint", "upset", "bomb" or "frozen"); another type is logged and
  // leaves the offer empty.
  void initPanel(const std::string& type);
  // "coinBuy", "buyVideo" or "btn_djbz".
  void btnCall(const std::string& type);
  // Opens the reward panel over this offer with value units of the prop.
  // The reward panel for value units of the prop, owed as PendingAwards entry pendingId.
  void showAward(std::int32_t value, const std::string& getType, std::int32_t pendingId);
  // The reward of value units of the prop on offer.
  GiftAwardItem awardOf(std::int32_t value) const;
  void updateBtn();

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  void coinBuy();
  void buyVideo();
  void showPropVault();
};
