// The boost popup's scene-side view: it makes the popup on demand and hands it the boost, its ads allowance and
// the ad view.
#pragma once
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "presentation/screens/View.h"
#include "primitives/timerrewards/TimerActionRewardedModule.h"
#include "production/boost/TemporaryBoostModule.h"
#include "production/boost/TemporaryBoostVideoRewardedScreen.h"

namespace bw {

class TemporaryBoostVideoRewardedView : public View<TemporaryBoostVideoRewardedScreen> {
 public:
  void Describe(Fields& f) override;
  void Show();
  TimerActionRewardedModule* TemporaryBoostVideoRewardedModule() const { return _videosRewardedModule.Get(); }
  TemporaryBoostModule* GetTemporaryBoostModule() const { return _temporaryBoostModule.Get(); }
  AdView* GetAdView() const { return _adView.Get(); }
  void SetParts(TimerActionRewardedModule* videos, TemporaryBoostModule* boost, AdView* ads) {
    _videosRewardedModule.Set(videos);
    _temporaryBoostModule.Set(boost);
    _adView.Set(ads);
  }

 protected:
  void InitializeScreen(TemporaryBoostVideoRewardedScreen& screen) override;

 private:
  AssetRef<TimerActionRewardedModule> _videosRewardedModule;
  AssetRef<TemporaryBoostModule> _temporaryBoostModule;
  Ref<AdView> _adView;
};

}  // namespace bw
