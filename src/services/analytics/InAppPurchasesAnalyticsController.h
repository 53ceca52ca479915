// InAppPurchasesAnalyticsController: store offers as "iap_offer", every purchase's end as "iap_view", the first
// purchase, and the purchases that went through to attribution (a cancelled or failed one earned nothing).
#pragma once
#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "monetisation/store/InAppPurchasesModule.h"
#include "services/analytics/AnalyticsManager.h"

namespace bw {

class InAppPurchaseProduct;

class InAppPurchasesAnalyticsController : public Component {
 public:
  static constexpr const char* PRODUCT_ID = "product_id";
  static constexpr const char* IAP_STATE = "iap_state";
  static constexpr const char* IAP_VIEW = "iap_view";
  static constexpr const char* IAP_OFFER = "iap_offer";
  static constexpr const char* FIRST_PURCHASE = "first_purchase";

  void Describe(Fields& f) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnInAppPurchaseEnd(const InAppPurchaseResult* result);
  void SendOffer(InAppPurchaseProduct& product);

  Ref<AnalyticsManager> _analyticsManager;
  Ref<AttributionManager> _attributionManager;
  AssetRef<InAppPurchasesModule> _inAppPurchaseModule;
  Subscription _initialized, _purchaseEnd;
};

}  // namespace bw
