// SpinWheelTutorialController: points at the HUD's wheel button, follows the player into the wheel popup onto its
// free-spin button and back, and ends with the first spin of either kind.
#pragma once
#include "liveops/spinwheel/SpinWheelModule.h"
#include "liveops/spinwheel/SpinWheelView.h"
#include "tutorials/modules/TutorialController.h"
#include "tutorials/view/PopupArrow.h"

namespace bw {

class SpinWheelTutorialController : public TutorialController {
 public:
  void Describe(Fields& f) override;
  TutorialArrow* Arrow() const { return _popupArrow.Arrow(); }

 protected:
  void Initialize() override;
  void Terminate() override;

 private:
  void OnSpin();

  AssetRef<SpinWheelModule> _spinWheelModule;
  Ref<SpinWheelView> _spinWheelView;
  Ref<Object> _spinWheelButton;
  PopupArrow _popupArrow;
  Subscription _spin;
};

}  // namespace bw
