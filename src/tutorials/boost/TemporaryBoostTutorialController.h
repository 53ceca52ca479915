// TemporaryBoostTutorialController: points at the HUD's boost button, follows the player into the boost popup
// onto its watch button and back, and ends with the first boost added. It reports no first-time-flow step and
// leaves the tutorial-active flag alone.
#pragma once
#include "production/boost/TemporaryBoostModule.h"
#include "production/boost/TemporaryBoostVideoRewardedView.h"
#include "tutorials/modules/TutorialController.h"
#include "tutorials/view/PopupArrow.h"

namespace bw {

class TemporaryBoostTutorialController : public TutorialController {
 public:
  void Describe(Fields& f) override;
  TutorialArrow* Arrow() const { return _popupArrow.Arrow(); }
  void SetBoostParts(TemporaryBoostModule* boost, TemporaryBoostVideoRewardedView* popup, Object* buttonPanel,
                     bool fromTheRight = false) {
    _arrowFromTheRight = fromTheRight;
    _temporaryBoostModule.Set(boost);
    _temporaryBoostVideoRewardedView.Set(popup);
    _paidBoostButtonPanel.Set(buttonPanel);
  }

 protected:
  void Initialize() override;
  void Terminate() override;

 private:
  TutorialArrow::ESide Side() const {
    return _arrowFromTheRight ? TutorialArrow::ESide::Right : TutorialArrow::ESide::Top;
  }
  void OnActiveBoostAdded(float duration);

  AssetRef<TemporaryBoostModule> _temporaryBoostModule;
  Ref<TemporaryBoostVideoRewardedView> _temporaryBoostVideoRewardedView;
  Ref<Object> _paidBoostButtonPanel;
  // The HUD button may have no room above it: the arrow then rests at its right, pointing left.
  bool _arrowFromTheRight = false;
  PopupArrow _popupArrow;
  Subscription _boostAdded;
};

}  // namespace bw
