// The two service connections set up before any module: the app-services SDK (analytics, remote configuration,
// push messages) and the social SDK. On the desktop both talk to local stand-ins that say what they are.
#pragma once
#include <memory>
#include <string>

#include "framework/modules/ModulesManager.h"

namespace bw {

enum class EConnectMode { AlwaysOnInit = 0, OnInitIfConnectedBefore = 1, Manual = 2 };
BW_ENUM_NAMES(EConnectMode, "AlwaysOnInit", "OnInitIfConnectedBefore", "Manual")

// The app-services SDK as the connection uses it: a dependency check that answers later with a status.
class IAppServicesSdk : public Describable {
 public:
  void Describe(Fields&) override {}
  virtual void CheckAndFixDependencies(Engine& engine, std::function<void(std::string status)> done) = 0;
};
// The local stand-in: answers in the next frame with its configured status ("available" means usable).
class StandInAppServicesSdk : public IAppServicesSdk {
 public:
  void Describe(Fields& fields) override { fields("_dependencyStatus", _dependencyStatus); }
  void SetDependencyStatus(std::string status) { _dependencyStatus = std::move(status); }
  void CheckAndFixDependencies(Engine& engine, std::function<void(std::string)> done) override;

 private:
  std::string _dependencyStatus = "available";
  std::unique_ptr<Owner> _owner = std::make_unique<Owner>();
};

class ISocialSdk : public Describable {
 public:
  void Describe(Fields&) override {}
  virtual bool IsInitialized() const = 0;
  virtual void Init(Engine& engine, std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
};
class StandInSocialSdk : public ISocialSdk {
 public:
  bool IsInitialized() const override { return _initialized; }
  void Init(Engine& engine, std::function<void()> done) override;
  void ActivateApp() override;
  int Activations() const { return _activations; }

 private:
  bool _initialized = false;
  int _activations = 0;
  std::unique_ptr<Owner> _owner = std::make_unique<Owner>();
};

// The common part: the connect mode, and the connected-before flag kept in the preferences.
class ServiceConnection : public IServiceConnection {
 public:
  void Describe(Fields& fields) override { fields("_connectMode", _connectMode); }
  void SetConnectMode(EConnectMode mode) { _connectMode = mode; }
  void Setup(Engine& engine, Callback callback) override;
  void Connect() override { Connect({}); }
  void Disconnect() override {}
  virtual void Connect(Callback callback) = 0;

 protected:
  virtual const char* ConnectedBeforeKey() const = 0;
  void MarkConnectedBefore();
  Engine* _engine = nullptr;

 private:
  EConnectMode _connectMode = EConnectMode::AlwaysOnInit;
};

class AppServicesConnection : public ServiceConnection {
 public:
  AppServicesConnection();
  void Describe(Fields& fields) override;
  EConnectState ConnectState() const override { return _connectState; }
  bool IsConnected() const override { return _connectState == EConnectState::Connected; }
  using ServiceConnection::Connect;
  void Connect(Callback callback) override;
  IAppServicesSdk* Sdk() const { return _sdk.get(); }
  void SetSdk(std::unique_ptr<IAppServicesSdk> sdk) { _sdk = std::move(sdk); }
  bool App() const { return _app; }

 protected:
  const char* ConnectedBeforeKey() const override { return "AppServicesConnectedBefore"; }

 private:
  void SetConnectState(EConnectState state);
  EConnectState _connectState = EConnectState::Disconnected;
  bool _app = false;
  std::unique_ptr<IAppServicesSdk> _sdk;
};

class SocialSdkConnection : public ServiceConnection {
 public:
  SocialSdkConnection();
  void Describe(Fields& fields) override;
  // Stays Disconnected: the social SDK's own initialised state is what tells.
  EConnectState ConnectState() const override { return EConnectState::Disconnected; }
  bool IsConnected() const override { return _sdk && _sdk->IsInitialized(); }
  using ServiceConnection::Connect;
  void Connect(Callback callback) override;
  ISocialSdk* Sdk() const { return _sdk.get(); }

 protected:
  const char* ConnectedBeforeKey() const override { return "SocialSdkConnectedBefore"; }

 private:
  std::unique_ptr<ISocialSdk> _sdk;
};

}  // namespace bw
