// The analytics providers and their parameter lists. A provider carries events to one back end: the app provider
// to the app-services SDK (events, user properties, screen views), the social provider to the social SDK (app
// events and purchases, for attribution). A list may only go back to the kind of provider that made it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/scene/Engine.h"
#include "framework/services/ServiceConnections.h"
#include "platform/AnalyticsService.h"

namespace bw {

class InAppPurchaseResult;

// The back ends as the game reaches them.
class AnalyticsBackends : public EngineService {
 public:
  explicit AnalyticsBackends(AnalyticsService& service) : _service(service) {}
  AnalyticsService& Service() const { return _service; }

 private:
  AnalyticsService& _service;
};

class IParametersWrapper {
 public:
  virtual ~IParametersWrapper() = default;
  virtual void Add(const std::string& name, const std::string& value) = 0;
  virtual void Add(const std::string& name, bool value) = 0;
  virtual void Add(const std::string& name, int32_t value) = 0;
  virtual void Add(const std::string& name, int64_t value) = 0;
  virtual void Add(const std::string& name, float value) = 0;
  virtual void Add(const std::string& name, double value) = 0;
  // A literal is text, never the bool it would otherwise become.
  void Add(const std::string& name, const char* value) { Add(name, std::string(value)); }
};

// Kept in order, duplicates included, in the SDK's three kinds: text, 64-bit integer, double.
class AppParametersWrapper final : public IParametersWrapper {
 public:
  using IParametersWrapper::Add;
  void Add(const std::string& name, const std::string& value) override;
  void Add(const std::string& name, bool value) override { Integer(name, value ? 1 : 0); }
  void Add(const std::string& name, int32_t value) override { Integer(name, value); }
  void Add(const std::string& name, int64_t value) override { Integer(name, value); }
  void Add(const std::string& name, float value) override { Number(name, static_cast<double>(value)); }
  void Add(const std::string& name, double value) override { Number(name, value); }
  void AddNull(const std::string& name);
  const std::vector<AnalyticsParameter>& Get() const { return _parameters; }

 private:
  void Integer(const std::string& name, int64_t value);
  void Number(const std::string& name, double value);
  std::vector<AnalyticsParameter> _parameters;
};

// Each name once, each value with its own type; a second name throws and the first value stays.
class SocialParametersWrapper final : public IParametersWrapper {
 public:
  using IParametersWrapper::Add;
  void Add(const std::string& name, const std::string& value) override;
  void Add(const std::string& name, bool value) override;
  void Add(const std::string& name, int32_t value) override;
  void Add(const std::string& name, int64_t value) override;
  void Add(const std::string& name, float value) override;
  void Add(const std::string& name, double value) override;
  const std::vector<AnalyticsParameter>& Get() const { return _parameters; }

 private:
  void Put(AnalyticsParameter parameter);
  std::vector<AnalyticsParameter> _parameters;
};

class IAnalyticsProvider : public Describable, public Owner {
 public:
  void Describe(Fields&) override {}
  // Raised once per Setup: true when the provider is usable.
  Event<bool> OnSetup;
  virtual bool IsSetup() const = 0;
  virtual void Setup(Engine& engine) = 0;
  virtual void OnPause(bool pause) = 0;
  virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
  // An empty class is sent as null.
  virtual void ChangeScreen(const std::string& screenName, const std::string& screenClass) = 0;
  virtual void SendEvent(const std::string& eventName) = 0;
  // Throws std::bad_cast for a list made by the other kind of provider.
  virtual void SendEvent(const std::string& eventName, IParametersWrapper& parameters) = 0;
  virtual void SendPurchaseEvent(const InAppPurchaseResult& transaction) = 0;
  virtual void SendPurchaseEvent(const InAppPurchaseResult& transaction, IParametersWrapper& parameters) = 0;
  virtual std::unique_ptr<IParametersWrapper> GetParametersWrapper() = 0;
};

class AppAnalyticsProvider final : public IAnalyticsProvider {
 public:
  // The SDK's standard names.
  static constexpr const char* kScreenViewEvent = "screen_view";
  static constexpr const char* kScreenNameParameter = "screen_name";
  static constexpr const char* kScreenClassParameter = "screen_class";

  void Describe(Fields& fields) override { fields("_connection", _connection); }
  void SetConnection(AppServicesConnection* connection) { _connection.Set(connection); }
  // Without a connection (the desktop has none to make) the SDK counts as connected.
  bool IsSetup() const override;
  void Setup(Engine& engine) override;
  void OnPause(bool) override {}
  void SetUserProperty(const std::string& key, const std::string& value) override;
  void ChangeScreen(const std::string& screenName, const std::string& screenClass) override;
  void SendEvent(const std::string& eventName) override;
  void SendEvent(const std::string& eventName, IParametersWrapper& parameters) override;
  void SendPurchaseEvent(const InAppPurchaseResult&) override {}
  void SendPurchaseEvent(const InAppPurchaseResult&, IParametersWrapper&) override {}
  std::unique_ptr<IParametersWrapper> GetParametersWrapper() override;

 private:
  void Connection_OnConnectStateChange(EConnectState state);
  AnalyticsService* Backend() const;

  AssetRef<AppServicesConnection> _connection;
  Engine* _engine = nullptr;
  Subscription _stateChange;
};

class SocialAnalyticsProvider final : public IAnalyticsProvider {
 public:
  bool IsSetup() const override { return true; }
  void Setup(Engine& engine) override;
  void OnPause(bool) override {}
  void SetUserProperty(const std::string&, const std::string&) override {}
  void ChangeScreen(const std::string&, const std::string&) override {}
  void SendEvent(const std::string& eventName) override;
  void SendEvent(const std::string& eventName, IParametersWrapper& parameters) override;
  void SendPurchaseEvent(const InAppPurchaseResult& transaction) override;
  void SendPurchaseEvent(const InAppPurchaseResult& transaction, IParametersWrapper& parameters) override;
  std::unique_ptr<IParametersWrapper> GetParametersWrapper() override;

 private:
  // The SDK, when it has been initialised; events before that are dropped without a word.
  AnalyticsService* Initialised() const;
  Engine* _engine = nullptr;
};

}  // namespace bw
