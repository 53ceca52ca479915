// AdsAnalyticsController: every rewarded-ad offer of the game, every ad's start and result, and the milestones of
// rewarded ads watched to the end.
#pragma once
#include <array>

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "monetisation/ads/AdView.h"
#include "services/analytics/AnalyticsManager.h"

namespace bw {

class AdsAnalyticsController : public Component {
 public:
  static constexpr const char* AD_OFFER = "ad_offer";
  static constexpr const char* AD_VIEW_EVENT = "ad_view";
  static constexpr const char* AD_TYPE = "ad_type";
  static constexpr const char* AD_KEY = "ad_name";
  static constexpr const char* AD_STATE = "ad_state";
  static constexpr const char* AD_STATE_FAIL = "0";
  static constexpr const char* AD_STATE_CANCEL = "-1";
  static constexpr const char* AD_STATE_COMPLETE = "1";
  static constexpr const char* ATTRIBUTION_AD_START_EVENT = "AdClick";
  static constexpr const char* ATTRIBUTION_AD_SUCCESS_EVENT = "AdImpression";
  static constexpr const char* ATTRIBUTION_AD_TYPE = "ad_type";
  static constexpr const char* ADSCOMPLETED_EVENT = "ads_completed_";
  static constexpr std::array<int, 7> AdsCompletedEvents = {1, 10, 50, 100, 250, 500, 1000};

  // "rewarded_video", "interstitial", or "KeyNotFound" with an error for any other key.
  static std::string GetAtributionAdTypeKey(const std::string& adTypeKey);

  void Describe(Fields& f) override;

 protected:
  void Start() override;

 private:
  void SendAdOfferEvent(const std::string& adKey, const std::string& adTypeKey);
  void SendAdView(const std::string& adType, const std::string& adKey, const std::string& adState);

  Ref<AnalyticsManager> _analyticsManager;
  Ref<AttributionManager> _attributionManager;
  Ref<AdView> _adView;
};

}  // namespace bw
