// OfflineRewardView: the scene-side half of the welcome-back popup. It hears the offline earnings production has
// paid, sets the screen up and shows it 0.15 s after the frame that did so; WillBeShow and OnBeforeShow let the
// other automatic popups wait for it.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/render/SortGroup.h"
#include "engine/routines/Routine.h"
#include "liveops/offline/OfflineRewardScreen.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "monetisation/deals/DealPurchasedView.h"
#include "monetisation/deals/DealView.h"
#include "monetisation/deals/DealsModule.h"
#include "presentation/screens/View.h"
#include "presentation/tooltip/Header.h"
#include "primitives/improvements/SpecialImprovementsModule.h"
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
  // The offers beside the earnings; any of them may be left out, and its part of the popup stays hidden.
  SpecialImprovementModel* ImproveOfflineTimeMaxTime() const { return _improveOfflineTimeMaxTime.Get(); }
  SpecialImprovementModel* MultiplyIncome() const { return _multiplyIncome.Get(); }
  SpecialImprovementsModule* GetSpecialImprovementsModule() const { return _specialImprovementsModule.Get(); }
  DealView* GetDealView() const { return _dealView.Get(); }
  DealsModule* GetDealsModule() const { return _dealsModule.Get(); }
  DealPurchasedView* GetDealPurchasedView() const { return _dealPurchasedView.Get(); }
  Deal* MultiplyIncomeDeal() const { return _multiplyIncomeDeal.Get(); }
  // One a level of the offline-time improvement, indexed by its current level.
  const std::vector<AssetRef<Deal>>& ImproveOfflineMaxTimeDeals() const { return _improveOfflineMaxTimeDeals; }
  const std::vector<AssetRef<Deal>>& DealsNotShowOnOfferwall() const { return _dealsNotShowOnOfferwall; }
  void SetDeals(SpecialImprovementsModule* improvements, SpecialImprovementModel* offlineTime,
                SpecialImprovementModel* income, DealsModule* deals, DealView* dealView, DealPurchasedView* purchased,
                Deal* incomeDeal, std::vector<Deal*> offlineTimeDeals) {
    _specialImprovementsModule.Set(improvements);
    _improveOfflineTimeMaxTime.Set(offlineTime);
    _multiplyIncome.Set(income);
    _dealsModule.Set(deals);
    _dealView.Set(dealView);
    _dealPurchasedView.Set(purchased);
    _multiplyIncomeDeal.Set(incomeDeal);
    _improveOfflineMaxTimeDeals.clear();
    for (Deal* deal : offlineTimeDeals) _improveOfflineMaxTimeDeals.emplace_back().Set(deal);
  }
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
  Routine ShowSoon();
  // The flag holds the other automatic popups back while it is set.
  void SetWillBeShow(bool value);

  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  float _redeemDelay = 1;
  Ref<Header> _header;
  Ref<SortGroup> _canvas;
  Ref<AdView> _adView;
  AssetRef<SpecialImprovementModel> _improveOfflineTimeMaxTime;
  AssetRef<SpecialImprovementModel> _multiplyIncome;
  AssetRef<SpecialImprovementsModule> _specialImprovementsModule;
  Ref<DealView> _dealView;
  AssetRef<Deal> _multiplyIncomeDeal;
  std::vector<AssetRef<Deal>> _improveOfflineMaxTimeDeals;
  AssetRef<DealsModule> _dealsModule;
  Ref<DealPurchasedView> _dealPurchasedView;
  std::vector<AssetRef<Deal>> _dealsNotShowOnOfferwall;
  int _previousHeaderSortingOrder = 0;
  bool _willBeShow = false;
  Subscription _initialize, _earn;
};

}  // namespace bw
