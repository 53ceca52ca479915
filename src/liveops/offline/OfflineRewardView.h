// OfflineRewardView: the scene-side half of the welcome-back popup. It hears the offline earnings production has
// paid, sets the screen up and shows it 0.15 s later; WillBeShow and OnBeforeShow let the other automatic popups
// wait for it.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/render/SortGroup.h"
#include "liveops/offline/OfflineRewardScreen.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "presentation/screens/View.h"
#include "presentation/tooltip/Header.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

class OfflineRewardView : public View<OfflineRewardScreen> {
 public:
  void Describe(Fields& f) override;

  // True from the arrival of an earning until its screen is on the stack.
  bool WillBeShow() const { return _willBeShow; }
  Event<> OnBeforeShow;

  void InitShow();
  void Show();
  void Show(double offlineTime, double offlineReward);
  void HideEnd() override;

  MergeableGeneratorsModule* GetMergeableGeneratorsModule() const { return _mergeableGeneratorsModule.Get(); }
  AdView* GetAdView() const { return _adView.Get(); }
  Header* GetHeader() const { return _header.Get(); }
  float RedeemDelay() const { return _redeemDelay; }
  void SetParts(MergeableGeneratorsModule* production, AdView* ads, float redeemDelay) {
    _mergeableGeneratorsModule.Set(production);
    _adView.Set(ads);
    _redeemDelay = redeemDelay;
  }

 protected:
  void Start() override;
  void OnDestroy() override;
  void InitializeScreen(OfflineRewardScreen& screen) override;

 private:
  void Subscribe();
  void OnOfflineRewardEarn(float offlineTime, double offlineReward);
  void Stacked();

  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  float _redeemDelay = 1;
  Ref<Header> _header;
  Ref<SortGroup> _canvas;
  Ref<AdView> _adView;
  int _previousHeaderSortingOrder = 0;
  bool _willBeShow = false;
  Subscription _initialize, _earn;
};

}  // namespace bw
