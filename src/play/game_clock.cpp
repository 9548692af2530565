// The level clock, the revive and the saved level in progress.
#include "engine/core/log.h"
#include "src/play/game.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/sdk_manager.h"
#include "src/sdk/timer.h"
#include "src/state/global.h"

namespace {

using Global = G1_Tavoro_Global;

constexpr float kTickSeconds = 0.016666668f;

bool challenge() { return Global::curGameMode == GameMode::chall; }

}  // namespace

// --- clock ---

// At most one tick a frame: on a device slower than 60 frames a second the clock runs slow
// rather than jumping.
void G1_Tavoro_Game::update(float frameTime) {
  dt += frameTime;
  if (dt <= heart * kTickSeconds) return;
  heart += 1;
  tickClock();
}

void G1_Tavoro_Game::tickClock() {
  if (Global::isPause || curTime <= 0) return;
  if (frozenTime > 0) {
    frozenTime -= 1;
    if (frozenTime == 0) showFrozenEffect(false);
    if (frozenTime % kTicksPerSecond == 0)
      eng::log::info("frozen time:", frozenTime / kTicksPerSecond);
  } else {
    curTime -= 1;
  }
  if (timeBar) timeBar->fill_amount = static_cast<float>(curTime) / totalTime;

  if (curTime < kLowTime) {
    if (curTime % kTicksPerSecond == 0) {
      MO_Tool::playEffect("timer_tick");
      if (timeoutMask && timeoutMask->alpha == 0) showTimeoutMask(true);
      curTime -= 1;
    }
    if (curTime <= 0) timeOut();
  }

  hintTimer -= 1;
  if (hintTimer == 0) doPropTip(false);
}

void G1_Tavoro_Game::timeOut() {
  showTimeoutMask(false);
  getArchive(true);
  Global::showUiPrefab(challenge() ? "failPage_chall" : "failPage");
  curTime = -1;
}

void G1_Tavoro_Game::reviveGame() {
  curTime = kReviveTime;
  totalreviveTime += kReviveTime;
  playFadeAnima();
  CorvaneSDKManager::GetInstance().CustomEventDot("back_game");
  showTimeoutMask(false);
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

// --- saved level ---

void G1_Tavoro_Game::saveArchive() {
  if (challenge()) return;
  ArchiveData record =
      ArchiveData::of(linkConfig, curTime, Global::curLevelStar + starsInFlight, frozenTime);
  // A cleared board is not saved: the win deletes the record instead.
  if (record.hasTiles()) record.write();
}

std::optional<ArchiveData> G1_Tavoro_Game::getArchive(bool clear) {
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
  if (!archive || archive->fits(xNum, yNum)) return archive;
  eng::log::info("缓存中的布局有变化，已重置");
  getArchive(true);
  return std::nullopt;
}
