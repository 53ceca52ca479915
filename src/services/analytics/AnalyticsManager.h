// AnalyticsManager and AttributionManager: the scene components between the game and the providers. The
// analytics manager sends through one provider and can add the common parameters of the player's state; once its
// provider is up it sets "client_version_first", the version this installation first reported. The attribution
// manager sends through the social provider and hands purchases and pauses to both providers.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "framework/locations/MultiManagementModule.h"
#include "primitives/economy/CurrencyController.h"
#include "services/analytics/AnalyticsProviders.h"

namespace bw {

// A double as the 32-bit integer analytics takes: the fraction dropped, the range saturated, NaN as 0.
int32_t AnalyticsInt(double value);

class AnalyticsManager : public Component {
 public:
  static constexpr const char* IS_TUTORIAL = "is_tutorial";
  static constexpr const char* HARD_CURRENCY = "hard_currency";
  static constexpr const char* GAME_SECOND = "game_second";
  static constexpr const char* MULTIMANAGEMENT_LEVEL = "level";
  static constexpr const char* kClientVersionFirst = "client_version_first";

  void Describe(Fields& f) override;
  void SendEvent(const std::string& name);
  void SendEvent(const std::string& name, IParametersWrapper& parameters);
  void SendEventWithCommonParams(const std::string& name);
  void SendEventWithCommonParams(const std::string& name, IParametersWrapper& parameters);
  std::unique_ptr<IParametersWrapper> GetParametersWrapper();
  void ChangeScreen(const std::string& screenName, const std::string& screenClass = {});
  IAnalyticsProvider& Provider() const { return *_provider; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void SetCommonParams(IParametersWrapper& parameters);
  void Provider_OnSetup(bool result);

  std::unique_ptr<IAnalyticsProvider> _provider;
  AssetRef<CurrencyController> _hardCurrency;
  AssetRef<MultiManagementModule> _multimanagement;
  Subscription _setup;
};

class AttributionManager : public Component {
 public:
  void Describe(Fields& f) override;
  void SendEvent(const std::string& name);
  void SendEvent(const std::string& name, IParametersWrapper& parameters);
  std::unique_ptr<IParametersWrapper> GetParametersWrapper();
  void SendPurchase(const InAppPurchaseResult& transactionResult);

 protected:
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  std::unique_ptr<IAnalyticsProvider> _mainProvider;
  std::unique_ptr<IAnalyticsProvider> _socialProvider;
};

// Marks where attribution is reported from; it has nothing of its own to do.
class AtributionAnalyticsController : public Component {};

}  // namespace bw
