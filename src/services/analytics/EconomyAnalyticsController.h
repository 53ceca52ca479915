// EconomyAnalyticsController: gems earned from packs and shop deals, and currency spent on skips, time jumps, manager
// packs and paid wheel spins, each with what it came from or went on.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "managers/ManagerContentPacksModule.h"
#include "services/analytics/AnalyticsManager.h"

namespace bw {

class DealController;
class IRewardController;

class EconomyAnalyticsController : public Component {
 public:
  static constexpr const char* CURRENCY_EARN_EVENT = "earn_virtual_currency";
  static constexpr const char* CURRENCY_SPEND_EVENT = "spend_virtual_currency";
  static constexpr const char* CURRENCY_NAME_PARAM = "virtual_currency_name";
  static constexpr const char* VALUE_PARAM = "value";
  static constexpr const char* ITEM_NAME_PARAM = "item_name";
  static constexpr const char* SOURCE_ID_PARAM = "source_id";
  static constexpr const char* kHardCurrencyKey = "HardCurrency";

  void Describe(Fields& f) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnDealPurchase(DealController& deal, IRewardController& reward);
  void Send(const char* event, const std::string& currency, double amount, const char* what, const std::string& id);

  Ref<AnalyticsManager> _analyticsManager;
  AssetRef<ManagerContentPacksModule> _managerContentPacksModule;
  Subscription _initialized, _packPurchase;
};

}  // namespace bw
