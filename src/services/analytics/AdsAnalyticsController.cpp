// Ad offers and results. The static events of the offering screens end their handlers with this component.
#include "services/analytics/AdsAnalyticsController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/gamestate/GameStateModule.h"
#include "liveops/offline/OfflineRewardScreen.h"
#include "liveops/spinwheel/SpinWheelScreen.h"
#include "managers/ManagerContentPackOffer.h"
#include "managers/ManagerInfoView.h"
#include "production/board/MergeableGeneratorSlotPanel.h"
#include "production/boost/TemporaryBoostVideoRewardedScreen.h"
#include "production/buildings/BuildingPanel.h"
#include "production/buildings/UpgradeBuildingView.h"
#include "production/gifts/GiftView.h"
#include "production/popups/MergeableGeneratorItemBaseLevelUpgradeView.h"
#include "shop/ManagerContentPackPanel.h"

namespace bw {

// Turns ad activity into analytics and attribution events. Start subscribes to the ad view's
// start, fail and complete events and to the offer events of the screens that can show an ad.
// Offers go through SendAdOfferEvent and results through SendAdView, which also checks the
// milestones. The analytics manager and ad view are required; without an attribution manager only
// its own events are left out.
BW_COMPONENT(AdsAnalyticsController, "AdsAnalyticsController");

std::string AdsAnalyticsController::GetAtributionAdTypeKey(const std::string& adTypeKey) {
  if (adTypeKey == AdView::RewardedAdTypeKey) return "rewarded_video";
  if (adTypeKey == AdView::InterstitialAdTypeKey) return "interstitial";
  // An unknown key is logged but still gives a value, so the caller's event goes out with
  // KeyNotFound as its type.
  Log::Error("Analytics", "Atribution Ad key not found");
  return "KeyNotFound";
}

void AdsAnalyticsController::Describe(Fields& f) {
  f.Required("_analyticsManager", _analyticsManager);
  f("_attributionManager", _attributionManager);
  f.Required("_adView", _adView);
}

void AdsAnalyticsController::Start() {
  Engine& engine = GetEngine();
  // A start is reported to attribution alone; analytics hears of the ad when it fails or
  // completes.
  AdView::OnAdStart(engine).Subscribe(*this, [this](const std::string&, const std::string& adTypeKey) {
    if (!_attributionManager) return;
    auto parameters = _attributionManager->GetParametersWrapper();
    parameters->Add(ATTRIBUTION_AD_TYPE, adTypeKey);
    _attributionManager->SendEvent(ATTRIBUTION_AD_START_EVENT, *parameters);
  });
  AdView::OnAdFail(engine).Subscribe(*this, [this](const std::string& adKey, const std::string& adTypeKey) {
    SendAdView(adTypeKey, adKey, AD_STATE_FAIL);
  });
  AdView::OnAdComplete(engine).Subscribe(*this,
                                         [this](const std::string& adKey, const std::string& adTypeKey, bool rewarded) {
                                           // Completing does not mean rewarded: an ad closed
                                           // without its reward is sent as cancelled, state -1,
                                           // and one with it as state 1. This comes before the
                                           // attribution check, so analytics gets the result
                                           // either way.
                                           SendAdView(adTypeKey, adKey, rewarded ? AD_STATE_COMPLETE : AD_STATE_CANCEL);
                                           if (!_attributionManager) return;
                                           auto parameters = _attributionManager->GetParametersWrapper();
                                           parameters->Add(ATTRIBUTION_AD_TYPE, GetAtributionAdTypeKey(adTypeKey));
                                           _attributionManager->SendEvent(ATTRIBUTION_AD_SUCCESS_EVENT, *parameters);
                                         });
  // One handler serves every offering screen below. A new screen that offers ads needs its own
  // subscription here, or its offers are not counted.
  auto offer = [this](const std::string& adKey, const std::string& adTypeKey) { SendAdOfferEvent(adKey, adTypeKey); };
  TemporaryBoostVideoRewardedScreen::OnCanWatchAd(engine).Subscribe(*this, offer);
  MergeableGeneratorSlotPanel::OnCanWatchAd(engine).Subscribe(*this, offer);
  MergeableGeneratorItemBaseLevelUpgradeScreen::OnCanWatchAd(engine).Subscribe(*this, offer);
  ManagerInfoScreen::OnCanWatchAd(engine).Subscribe(*this, offer);
  GiftScreen::OnCanWatchAd(engine).Subscribe(*this, offer);
  ManagerContentPackOfferwall::OnCanWatchAd(engine).Subscribe(*this, offer);
  ManagerContentPackPanel::OnCanWatchAd(engine).Subscribe(*this, offer);
  OfflineRewardScreen::OnCanWatchAd(engine).Subscribe(*this, offer);
  BuildingPanel::OnCanWatchAd(engine).Subscribe(*this, offer);
  UpgradeBuildingScreen::OnCanWatchAd(engine).Subscribe(*this, offer);
  SpinWheelScreen::OnCanWatchAd(engine).Subscribe(*this, offer);
}

// The key order is the reverse of SendAdView's, which takes the type first. Both are plain
// strings, so swapped arguments would compile.
void AdsAnalyticsController::SendAdOfferEvent(const std::string& adKey, const std::string& adTypeKey) {
  // No ad will be shown when the reward is given at once.
  if (_adView->GiveRewardInstantly()) return;
  auto parameters = _analyticsManager->GetParametersWrapper();
  parameters->Add(AD_TYPE, GetAtributionAdTypeKey(adTypeKey));
  parameters->Add(AD_KEY, adKey);
  _analyticsManager->SendEventWithCommonParams(AD_OFFER, *parameters);
}

void AdsAnalyticsController::SendAdView(const std::string& adType, const std::string& adKey,
                                        const std::string& adState) {
  auto parameters = _analyticsManager->GetParametersWrapper();
  parameters->Add(AD_TYPE, adType);
  parameters->Add(AD_KEY, adKey);
  parameters->Add(AD_STATE, adState);
  _analyticsManager->SendEventWithCommonParams(AD_VIEW_EVENT, *parameters);
  // A milestone is reached only by a rewarded ad that closed with its reward; other results leave the total.
  if (adState != AD_STATE_COMPLETE || adType != AdView::RewardedAdTypeKey) return;
  // The total comes from the game state and is not counted here, so the milestone depends on what
  // that count holds when the result arrives.
  const int total = GameStateManager::TotalRewardedAdsCompleted(GetEngine());
  // Only an exact match sends an event: a total of 50 sends ads_completed_50, while 51 sends
  // nothing. A total that jumps from 49 to 51 would pass the milestone without an event.
  if (std::find(AdsCompletedEvents.begin(), AdsCompletedEvents.end(), total) == AdsCompletedEvents.end()) return;
  _analyticsManager->SendEvent(ADSCOMPLETED_EVENT + std::to_string(total));
}

}  // namespace bw
