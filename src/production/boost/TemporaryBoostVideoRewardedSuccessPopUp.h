// The short popup after a boost was bought with an ad: a tap closes it once the player has had time to read it.
#pragma once
#include "presentation/screens/PopupScreen.h"

namespace bw {

class TemporaryBoostVideoRewardedSuccessPopUp : public PopupScreen {
 public:
  void Describe(Fields& f) override;

 protected:
  void OnShowAnimationEnd() override;
  void OnHideAnimationEnd() override;

 private:
  Ref<Object> _tapToContinueText;
};

}  // namespace bw
