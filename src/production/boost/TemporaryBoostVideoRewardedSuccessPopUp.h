// The short popup after a boost was bought with an ad: a tap closes it once the player has had time to read it
// (its template sets the delay).
#pragma once
#include "presentation/screens/PopupScreen.h"

namespace bw {

class TemporaryBoostVideoRewardedSuccessPopUp : public PopupScreen {
 protected:
  void OnHideAnimationEnd() override;
};

}  // namespace bw
