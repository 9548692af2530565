// G1_Tavoro_LuckyBox: two small video-reward dialogs, told apart by diaType (set on the
// template).
//
// - The lucky box ("luckyBox", opened from the level's side button): a free gift whenever
//   the running countdown (G1_Tavoro_Global::getLuckyBox) has run out. A watched video hands
//   1 hint, 1 shuffle and 1 bomb to the reward panel and starts the countdown again at 600 s.
// - The prop vault ("propDiaPropVault", opened from the home screen and the prop offer):
//   once per calendar day, the third watched video gives 10 of each of those props
//   (G1_Tavoro_Global::GetGiftVault counts the videos, also across days).
//
// The level clock stops when the dialog opens and stays stopped after it closes, until the
// player's next tap on a tile. Main thread only.
//
//   G1_Tavoro_Global::showUiPrefab("luckyBox", true, [](eng::Node* dia) {
//     dia->get_component<G1_Tavoro_LuckyBox>()->awardCloseCall = [] { refreshProps(); };
//   });
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "src/resources/gift_award_item.h"
#include "src/ui/dia_base.h"

class G1_Tavoro_LuckyBox : public G1_Tavoro_DiaBase {
 public:
  enum class DIATYPE : std::int32_t { luckbox = 0, vault = 1 };

  static constexpr std::int32_t kVaultProps = 10;  // of each prop, for the full vault
  static constexpr float kSpotAdDelay = 0.3f;

  eng::Ref<eng::Text> timeLab;     // the countdown
  eng::Ref<eng::Text> videoTimes;  // the vault's "(n/3)"
  eng::Ref<eng::Node> btnTime;     // waiting: the lucky box's countdown, the vault taken today
  eng::Ref<eng::Node> btnFree;     // takes the gift (watches a video)
  DIATYPE diaType = DIATYPE::luckbox;
  std::function<void()> awardCloseCall;  // run when the reward panel of the gift closes

  // The lucky box's countdown and buttons; nothing for the vault.
  void updateTimer();
  // The vault's video count, and its buttons: the video button until the gift is taken.
  void updateVault();
  // "free" or "vaultClick".
  void btnCall(const std::string& type);
  // The lucky box's video and gift.
  void FreeClick();
  // One vault video; the third gives the vault gift.
  void vaultClick();

 protected:
  void start() override;
  void on_destroy() override;

 private:
  static bool hasSpotAd();
  // Opens the reward panel with this gift.
  // The reward panel for a gift owed as PendingAwards entry pendingId.
  void openAward(const GiftAwardItem& gift, bool hasDouble, const std::string& page,
                 std::int32_t pendingId);
};
