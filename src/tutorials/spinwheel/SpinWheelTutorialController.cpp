// The wheel tutorial's one arrow: beside the HUD button, over the free spin while the popup is open.
#include "tutorials/spinwheel/SpinWheelTutorialController.h"

namespace bw {

BW_COMPONENT(SpinWheelTutorialController, "SpinWheelTutorialController");

void SpinWheelTutorialController::Describe(Fields& f) {
  f.Required("_spinWheelModule", _spinWheelModule);
  TutorialController::Describe(f);
  f("_spinWheelView", _spinWheelView);
  f("_spinWheelButton", _spinWheelButton);
}

void SpinWheelTutorialController::Initialize() {
  // The button stands at the screen's left edge: the arrow rests at its right, pointing left.
  _popupArrow.Start(View(), *this, _spinWheelButton.Get(), TutorialArrow::ESide::Right, _spinWheelView.Get(),
                    [](SpinWheelScreen& screen) { return screen.FreeSpinButton(); });
  auto* module = _spinWheelModule.Get();
  if (auto* wheel = module ? module->Controller() : nullptr)
    _spin = wheel->OnSpin.Subscribe(*this, [this](SpinWheelSector&) { OnSpin(); });
}

void SpinWheelTutorialController::OnSpin() {
  _popupArrow.Remove();
  CompleteTutorial(false);
}

void SpinWheelTutorialController::Terminate() {
  TutorialController::Terminate();
  _popupArrow.Stop();
  _spin.Remove();
}

}  // namespace bw
