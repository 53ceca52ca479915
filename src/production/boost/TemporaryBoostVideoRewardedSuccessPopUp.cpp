// The success popup's pause before a tap may close it, and its release once hidden.
#include "production/boost/TemporaryBoostVideoRewardedSuccessPopUp.h"

#include "engine/routines/Routine.h"
#include "framework/assets/AssetsHelper.h"

namespace bw {

BW_COMPONENT(TemporaryBoostVideoRewardedSuccessPopUp, "TemporaryBoostVideoRewardedSuccessPopUp");

void TemporaryBoostVideoRewardedSuccessPopUp::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_tapToContinueText", _tapToContinueText);
}

void TemporaryBoostVideoRewardedSuccessPopUp::OnShowAnimationEnd() {
  if (_closeTrigger) _closeTrigger->SetActive(false);
  // The player reads the news before a tap can close it.
  GetEngine().Service<Routines>().Delay(*this, 0.6, [this] {
    if (_closeTrigger) _closeTrigger->SetActive(true);
    if (_tapToContinueText) _tapToContinueText->SetActive(true);
  });
}

void TemporaryBoostVideoRewardedSuccessPopUp::OnHideAnimationEnd() {
  GetEngine().Service<AssetsHelper>().ReleaseInstance(&GetObject());
}

}  // namespace bw
