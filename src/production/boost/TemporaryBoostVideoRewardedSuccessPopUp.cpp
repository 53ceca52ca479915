// The success popup's release once hidden.
#include "production/boost/TemporaryBoostVideoRewardedSuccessPopUp.h"

#include "framework/assets/AssetsHelper.h"

namespace bw {

BW_COMPONENT(TemporaryBoostVideoRewardedSuccessPopUp, "TemporaryBoostVideoRewardedSuccessPopUp");

void TemporaryBoostVideoRewardedSuccessPopUp::OnHideAnimationEnd() {
  GetEngine().Service<AssetsHelper>().ReleaseInstance(&GetObject());
}

}  // namespace bw
