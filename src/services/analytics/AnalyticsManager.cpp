// The analytics and attribution managers.
#include "services/analytics/AnalyticsManager.h"

#include <cmath>
#include <limits>

#include "framework/context/FrameworkContext.h"
#include "framework/gamestate/GameStateCounters.h"
#include "framework/gamestate/GameStateModule.h"
#include "monetisation/store/InAppPurchaseResult.h"

namespace bw {

// Passes events on to the analytics and attribution providers. AnalyticsManager starts its
// provider, records the first client version once setup succeeds, and can add the common game
// parameters to an event before sending it. AttributionManager runs two providers: both get setup,
// pauses and purchases, but named events go to the social one alone. The main attribution provider
// is optional.
BW_COMPONENT(AnalyticsManager, "AnalyticsManager");
BW_COMPONENT(AttributionManager, "AttributionManager");
BW_COMPONENT(AtributionAnalyticsController, "AtributionAnalyticsController");

// Fits a double into 32 bits: 3000000000 becomes 2147483647 and -2.7 becomes -2. NaN is handled
// first, because clamp would let it through and casting it to an integer is undefined.
int32_t AnalyticsInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(std::clamp(value, low, high)));
}

void AnalyticsManager::Describe(Fields& f) {
  f.Required("_provider", _provider);
  f("_hardCurrency", _hardCurrency);
  f("_multimanagement", _multimanagement);
}

void AnalyticsManager::Start() {
  // Subscribed before Setup is called, so an answer given during that call is not missed.
  _setup = _provider->OnSetup.Subscribe(*this, [this](bool result) { Provider_OnSetup(result); });
  _provider->Setup(GetEngine());
}

void AnalyticsManager::OnDestroy() { _setup.Remove(); }

void AnalyticsManager::OnApplicationPause(bool paused) { _provider->OnPause(paused); }

void AnalyticsManager::Provider_OnSetup(bool result) {
  // Only the first setup answer is handled; a failed one leaves the version property unset.
  _setup.Remove();
  if (!result) return;
  Preferences& prefs = GetEngine().Service<FrameworkContext>().Prefs();
  // Written once and then kept: a player who first ran 1.0 and now runs 1.2 is still reported with
  // 1.0. It is saved at once so that it does not depend on a later save.
  if (!prefs.HasKey(kClientVersionFirst)) {
    prefs.SetString(kClientVersionFirst, BRASSWICK_VERSION);
    prefs.Save();
  }
  _provider->SetUserProperty(kClientVersionFirst, prefs.GetString(kClientVersionFirst));
}

void AnalyticsManager::SendEvent(const std::string& name) { _provider->SendEvent(name); }

void AnalyticsManager::SendEvent(const std::string& name, IParametersWrapper& parameters) {
  _provider->SendEvent(name, parameters);
}

void AnalyticsManager::SendEventWithCommonParams(const std::string& name) {
  auto parameters = _provider->GetParametersWrapper();
  SendEventWithCommonParams(name, *parameters);
}

void AnalyticsManager::SendEventWithCommonParams(const std::string& name, IParametersWrapper& parameters) {
  // The common values are added to the caller's own wrapper, after the parameters it already
  // holds.
  SetCommonParams(parameters);
  _provider->SendEvent(name, parameters);
}

std::unique_ptr<IParametersWrapper> AnalyticsManager::GetParametersWrapper() {
  return _provider->GetParametersWrapper();
}

void AnalyticsManager::ChangeScreen(const std::string& screenName, const std::string& screenClass) {
  _provider->ChangeScreen(screenName, screenClass);
}

void AnalyticsManager::SetCommonParams(IParametersWrapper& parameters) {
  Engine& engine = GetEngine();
  parameters.Add(IS_TUTORIAL, GameStateManager::IsTutorialActive(engine));
  // As the game state counts them: what the saves hold, plus this run's whole seconds since they were read.
  const GameStateCounters& counters = engine.Service<GameStateCounters>();
  // With 500 saved seconds, an engine time of 130.7 and 100 session seconds already saved, this
  // gives 500 + 130 - 100 = 530. Without the subtraction those 100 would count twice.
  const int seconds = counters.savedGameSeconds + static_cast<int>(std::floor(engine.GetTime().time)) -
                      counters.sessionSavedGameSeconds;
  parameters.Add(GAME_SECOND, static_cast<int32_t>(seconds));
  // The committed value: what is pending in this frame is not yet the player's.
  if (_hardCurrency) parameters.Add(HARD_CURRENCY, AnalyticsInt(_hardCurrency->Value()));
  if (_multimanagement)
    parameters.Add(MULTIMANAGEMENT_LEVEL, static_cast<int32_t>(_multimanagement->LastUnlockedIndex() + 1));
}

void AttributionManager::Describe(Fields& f) {
  f("_mainProvider", _mainProvider);
  f.Required("_socialProvider", _socialProvider);
}

void AttributionManager::Start() {
  if (_mainProvider) _mainProvider->Setup(GetEngine());
  _socialProvider->Setup(GetEngine());
}

void AttributionManager::OnApplicationPause(bool paused) {
  if (_mainProvider) _mainProvider->OnPause(paused);
  _socialProvider->OnPause(paused);
}

void AttributionManager::SendEvent(const std::string& name) { _socialProvider->SendEvent(name); }

void AttributionManager::SendEvent(const std::string& name, IParametersWrapper& parameters) {
  _socialProvider->SendEvent(name, parameters);
}

// The wrapper comes from the social provider, the same one SendEvent gives it back to.
std::unique_ptr<IParametersWrapper> AttributionManager::GetParametersWrapper() {
  return _socialProvider->GetParametersWrapper();
}

// The one event sent to both providers, so a purchase is reported twice when the main one is set.
void AttributionManager::SendPurchase(const InAppPurchaseResult& transactionResult) {
  if (_mainProvider) _mainProvider->SendPurchaseEvent(transactionResult);
  _socialProvider->SendPurchaseEvent(transactionResult);
}

}  // namespace bw
