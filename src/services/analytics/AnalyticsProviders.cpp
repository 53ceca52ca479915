// The two providers and their lists.
#include "services/analytics/AnalyticsProviders.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/core/Log.h"
#include "monetisation/store/InAppPurchaseResult.h"

namespace bw {

// Collects event parameters as typed records and passes them, with an event name, to the
// AnalyticsService found through the engine. Each provider makes the kind of list it can read
// back, so a caller takes a list from GetParametersWrapper, fills it and returns it to the same
// kind of provider. Setup stores the engine pointer and has to come first: until then the lookups
// give null and nothing reaches the service. The app list accepts repeated names, while the social
// list refuses them.
BW_REGISTER_TYPE(IAnalyticsProvider, AppAnalyticsProvider, "AppAnalyticsProvider");
BW_REGISTER_TYPE(IAnalyticsProvider, SocialAnalyticsProvider, "SocialAnalyticsProvider");

void AppParametersWrapper::Add(const std::string& name, const std::string& value) {
  AnalyticsParameter p{name, AnalyticsParameter::Type::Text};
  p.text = value;
  _parameters.push_back(std::move(p));
}

void AppParametersWrapper::AddNull(const std::string& name) {
  _parameters.push_back({name, AnalyticsParameter::Type::Null});
}

// Bools and both integer widths end here, so true is stored as a Long of 1 and can't be told from
// the number 1 afterwards.
void AppParametersWrapper::Integer(const std::string& name, int64_t value) {
  AnalyticsParameter p{name, AnalyticsParameter::Type::Long};
  p.integer = value;
  _parameters.push_back(std::move(p));
}

void AppParametersWrapper::Number(const std::string& name, double value) {
  AnalyticsParameter p{name, AnalyticsParameter::Type::Double};
  p.number = value;
  _parameters.push_back(std::move(p));
}

// Only names are compared, so the same name with another type is refused too. The search runs
// before the push, so a throw leaves the list unchanged: after "level" 3, adding "level" 4 throws
// and 3 remains.
void SocialParametersWrapper::Put(AnalyticsParameter parameter) {
  for (const auto& held : _parameters)
    if (held.name == parameter.name)
      throw std::invalid_argument("the parameter " + parameter.name + " is already there");
  _parameters.push_back(std::move(parameter));
}

void SocialParametersWrapper::Add(const std::string& name, const std::string& value) {
  AnalyticsParameter p{name, AnalyticsParameter::Type::Text};
  p.text = value;
  Put(std::move(p));
}

void SocialParametersWrapper::Add(const std::string& name, bool value) {
  AnalyticsParameter p{name, AnalyticsParameter::Type::Bool};
  // A bool shares the integer field with the number types; the Bool tag is what sets it apart from
  // a 1.
  p.integer = value ? 1 : 0;
  Put(std::move(p));
}

void SocialParametersWrapper::Add(const std::string& name, int32_t value) {
  AnalyticsParameter p{name, AnalyticsParameter::Type::Int};
  p.integer = value;
  Put(std::move(p));
}

void SocialParametersWrapper::Add(const std::string& name, int64_t value) {
  AnalyticsParameter p{name, AnalyticsParameter::Type::Long};
  p.integer = value;
  Put(std::move(p));
}

void SocialParametersWrapper::Add(const std::string& name, float value) {
  AnalyticsParameter p{name, AnalyticsParameter::Type::Float};
  p.number = static_cast<double>(value);
  Put(std::move(p));
}

void SocialParametersWrapper::Add(const std::string& name, double value) {
  AnalyticsParameter p{name, AnalyticsParameter::Type::Double};
  p.number = value;
  Put(std::move(p));
}

// --- the app provider

AnalyticsService* AppAnalyticsProvider::Backend() const {
  // Looked up at each call and not kept. Null before Setup, or when the engine has no such
  // service; the callers then skip the send but still write their trace line.
  auto* backends = _engine ? _engine->TryService<AnalyticsBackends>() : nullptr;
  return backends ? &backends->Service() : nullptr;
}

bool AppAnalyticsProvider::IsSetup() const { return !_connection || _connection->IsConnected(); }

void AppAnalyticsProvider::Setup(Engine& engine) {
  _engine = &engine;
  if (!IsSetup()) {
    // A repeated Setup while the connection is still pending must not leave two handlers behind,
    // or one state change would report twice.
    _stateChange.Remove();
    _stateChange = _connection->OnConnectStateChange.Subscribe(
        *this, [this](EConnectState state) { Connection_OnConnectStateChange(state); });
    return;
  }
  // Raised before Setup returns, so a listener has to subscribe to OnSetup before it calls Setup.
  OnSetup.Raise(true);
}

// Whatever the first change is, it ends the set-up: Connecting reports false.
void AppAnalyticsProvider::Connection_OnConnectStateChange(EConnectState state) {
  // Removed before the raise: a listener may call Setup again from OnSetup, and removing
  // afterwards would drop the subscription that call had just made.
  _stateChange.Remove();
  OnSetup.Raise(state == EConnectState::Connected);
}

void AppAnalyticsProvider::SetUserProperty(const std::string& key, const std::string& value) {
  if (auto* backend = Backend()) backend->SetUserProperty(key, value);
  Log::Trace("Analytics", "app-services analytics: user property " + key + " = " + value);
}

void AppAnalyticsProvider::ChangeScreen(const std::string& screenName, const std::string& screenClass) {
  AppParametersWrapper parameters;
  parameters.Add(kScreenNameParameter, screenName);
  if (screenClass.empty())
    parameters.AddNull(kScreenClassParameter);
  else
    parameters.Add(kScreenClassParameter, screenClass);
  if (auto* backend = Backend()) backend->LogEvent(kScreenViewEvent, parameters.Get());
  Log::Trace("Analytics", "app-services analytics: screen " + screenName);
}

void AppAnalyticsProvider::SendEvent(const std::string& eventName) {
  if (auto* backend = Backend()) backend->LogEvent(eventName, {});
  Log::Trace("Analytics", "app-services analytics: " + eventName);
}

void AppAnalyticsProvider::SendEvent(const std::string& eventName, IParametersWrapper& parameters) {
  // The cast comes before the back end is looked up, so a list of the wrong kind throws even when
  // there is nothing to send to.
  auto& list = dynamic_cast<AppParametersWrapper&>(parameters);
  if (auto* backend = Backend()) backend->LogEvent(eventName, list.Get());
  Log::Trace("Analytics", "app-services analytics: " + eventName);
}

std::unique_ptr<IParametersWrapper> AppAnalyticsProvider::GetParametersWrapper() {
  return std::make_unique<AppParametersWrapper>();
}

// --- the social provider

void SocialAnalyticsProvider::Setup(Engine& engine) {
  _engine = &engine;
  // True here doesn't mean that the SDK is ready; Initialised still asks at every send.
  OnSetup.Raise(true);
}

AnalyticsService* SocialAnalyticsProvider::Initialised() const {
  auto* backends = _engine ? _engine->TryService<AnalyticsBackends>() : nullptr;
  // Asked anew each time, so events begin to flow once the SDK reports itself initialised, with no
  // second Setup.
  if (!backends || !backends->Service().SocialInitialized()) return nullptr;
  return &backends->Service();
}

void SocialAnalyticsProvider::SendEvent(const std::string& eventName) {
  // The second argument stays empty here, while the overload with a list passes 1.0.
  if (auto* sdk = Initialised()) sdk->LogAppEvent(eventName, std::nullopt, {});
}

void SocialAnalyticsProvider::SendEvent(const std::string& eventName, IParametersWrapper& parameters) {
  auto* sdk = Initialised();
  if (!sdk) return;
  sdk->LogAppEvent(eventName, 1.0, dynamic_cast<SocialParametersWrapper&>(parameters).Get());
}

// Success isn't tested here. OnInAppPurchaseEnd checks IsSuccess before it hands a result to
// attribution.
void SocialAnalyticsProvider::SendPurchaseEvent(const InAppPurchaseResult& transaction) {
  if (auto* sdk = Initialised()) sdk->LogPurchase(transaction.CurrencyAmmount(), transaction.CurrencyCode(), {});
}

void SocialAnalyticsProvider::SendPurchaseEvent(const InAppPurchaseResult& transaction,
                                                IParametersWrapper& parameters) {
  auto* sdk = Initialised();
  if (!sdk) return;
  sdk->LogPurchase(transaction.CurrencyAmmount(), transaction.CurrencyCode(),
                   dynamic_cast<SocialParametersWrapper&>(parameters).Get());
}

std::unique_ptr<IParametersWrapper> SocialAnalyticsProvider::GetParametersWrapper() {
  return std::make_unique<SocialParametersWrapper>();
}

}  // namespace bw
