// G1_Tavoro_DiaBase: the base of every game dialog. A dialog template has two children the
// base animates, "mask" (the full-screen dimmer) and "panel" (the content); either may be
// missing and is then simply not animated. Enabling the dialog slides and fades the panel
// in over the fading mask; closeDia plays the reverse and then destroys the dialog.
//
//   G1_Tavoro_Global::showUiPrefab("propGetDia", true, [](eng::Node* dia) {
//     dia->get_component<G1_Tavoro_DiaBase>()->closeAct = [] { refresh(); };
//   });
//
// Dialog classes register through register_dia_type<T>(name), which binds the base's
// template fields (autoAnima, closeMaskClose, maskAlpha) and handlers (closeDia, Cancel,
// Sure) for T. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/back_key.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tween.h"
#include "engine/ui/callback_list.h"

namespace eng {
class AlphaGroup;
}

class G1_Tavoro_DiaBase : public eng::Component {
 public:
  using Callback = std::function<void()>;

  static constexpr float kAnimaSeconds = 0.3f;  // open and close motions
  static constexpr float kSlide = 100;          // the panel comes from and goes this far up

  Callback sureFun;             // run once by Sure, then cleared
  Callback closeAct;            // run when the dialog's object is destroyed
  Callback readyCloseAct;       // run when the close animation starts
  bool autoAnima = true;        // play the open animation when enabled
  bool closeMaskClose = false;  // a tap on "mask" closes the dialog
  Callback closeMaskCall;       // run after a mask tap has started the closing
  float maskAlpha = 0.65f;      // the mask's alpha when open

  // Starts the close animation; the dialog is destroyed when it ends. A dialog already
  // closing ignores it, so a double tap closes (and runs readyCloseAct) once. A failure on
  // the way is logged and never reaches the caller.
  void closeDia();
  void Cancel() { closeDia(); }
  // Runs sureFun once; the dialog stays open.
  void Sure();
  // Opens (show) or closes the dialog's mask and panel; closing with hide destroys the
  // dialog once the motion ends.
  void animaPanel(bool show, bool hide);
  // With closeMaskClose, makes a tap on "mask" close the dialog (the listener is added once).
  void addMaskEvent();

 protected:
  void start() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  // The back key closes the dialog as its close button would; a dialog without one (or
  // whose button cannot be clicked now) waits for its choice. Either way the back key goes
  // no further down while the dialog is open.
  bool onBack();
  void stopBackKey();
  // The mask's fade; an inactive handle when there is no mask.
  eng::Tween animaMask(bool show);
  // The panel's slide and fade; an inactive handle when there is no panel.
  eng::Sequence animaContent(bool show);
  void onMaskClick();

  bool closing_ = false;
  eng::CallbackList::Id maskListener_ = 0;
  eng::BackKey::Id backListener_ = 0;
};

// Registers a dialog class T under name with the base's fields and handlers; chain T's own.
template <class T>
requires std::is_base_of_v<G1_Tavoro_DiaBase, T> eng::TypeBinding<T> register_dia_type(
    std::string name) {
  using Base = G1_Tavoro_DiaBase;
  auto binding = eng::register_type<T>(std::move(name));
  binding.field("autoAnima", static_cast<bool T::*>(&Base::autoAnima))
      .field("closeMaskClose", static_cast<bool T::*>(&Base::closeMaskClose))
      .field("maskAlpha", static_cast<float T::*>(&Base::maskAlpha))
      .handler("closeDia", static_cast<void (T::*)()>(&Base::closeDia))
      .handler("Cancel", static_cast<void (T::*)()>(&Base::Cancel))
      .handler("Sure", static_cast<void (T::*)()>(&Base::Sure));
  return binding;
}
