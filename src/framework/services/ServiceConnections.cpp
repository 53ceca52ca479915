// Connecting the services by their mode, and the local stand-ins of their SDKs.
#include "framework/services/ServiceConnections.h"

#include "engine/core/Log.h"
#include "framework/context/FrameworkContext.h"

namespace bw {

BW_REGISTER_TYPE(Asset, AppServicesConnection, "AppServicesConnection");
BW_REGISTER_TYPE(Asset, SocialSdkConnection, "SocialSdkConnection");
BW_REGISTER_TYPE(IAppServicesSdk, StandInAppServicesSdk, "StandInAppServicesSdk");
BW_REGISTER_TYPE(ISocialSdk, StandInSocialSdk, "StandInSocialSdk");

void StandInAppServicesSdk::CheckAndFixDependencies(Engine& engine, std::function<void(std::string)> done) {
  Log::Notice("StandInAppServicesSdk", "app-services stand-in: dependency check answers " + _dependencyStatus);
  // The status is copied at the time of the request, so a SetDependencyStatus made before the task
  // runs affects later checks only.
  engine.Post([done, status = _dependencyStatus, watch = _owner->Watch()] {
    if (watch.Alive()) done(status);
  });
}

void StandInSocialSdk::Init(Engine& engine, std::function<void()> done) {
  Log::Notice("StandInSocialSdk", "social stand-in: initialised locally");
  engine.Post([this, done, watch = _owner->Watch()] {
    if (!watch.Alive()) return;
    _initialized = true;
    done();
  });
}

void StandInSocialSdk::ActivateApp() {
  ++_activations;
  Log::Notice("StandInSocialSdk", "social stand-in: app activation recorded");
}

void ServiceConnection::Setup(Engine& engine, Callback callback) {
  // Kept in Manual mode too: without an engine, a later Connect would run its callback and connect
  // nothing.
  _engine = &engine;
  switch (_connectMode) {
    case EConnectMode::AlwaysOnInit:
      Connect(std::move(callback));
      return;
    case EConnectMode::OnInitIfConnectedBefore:
      // MarkConnectedBefore stores the 1 after a successful connect, so until one has happened
      // this mode goes straight to the callback.
      if (engine.Service<FrameworkContext>().Prefs().GetInt(ConnectedBeforeKey()) == 1) {
        Connect(std::move(callback));
      } else {
        callback();
      }
      return;
    case EConnectMode::Manual:
      callback();
      return;
  }
}

void ServiceConnection::MarkConnectedBefore() {
  if (_engine) _engine->Service<FrameworkContext>().Prefs().SetInt(ConnectedBeforeKey(), 1);
}

AppServicesConnection::AppServicesConnection() : _sdk(std::make_unique<StandInAppServicesSdk>()) {}

void AppServicesConnection::Describe(Fields& fields) {
  ServiceConnection::Describe(fields);
  fields("_sdk", _sdk);
}

void AppServicesConnection::SetConnectState(EConnectState state) {
  // An unchanged state raises nothing. Connecting again while Connected still raises twice, for
  // Connecting and then Connected.
  if (state == _connectState) return;
  _connectState = state;
  OnConnectStateChange.Raise(state);
}

void AppServicesConnection::Connect(Callback callback) {
  if (!_engine || !_sdk) {
    if (callback) callback();
    return;
  }
  SetConnectState(EConnectState::Connecting);
  _sdk->CheckAndFixDependencies(*_engine, [this, callback, watch = Watch()](std::string status) {
    if (!watch.Alive()) return;
    if (status == "available") {
      // Set before the state changes, so a listener told of Connected already finds App() true.
      _app = true;
      MarkConnectedBefore();
      SetConnectState(EConnectState::Connected);
    } else {
      SetConnectState(EConnectState::Disconnected);
      Log::Error("AppServicesConnection", "Could not resolve all app-services dependencies: " + status);
    }
    if (callback) callback();
  });
}

SocialSdkConnection::SocialSdkConnection() : _sdk(std::make_unique<StandInSocialSdk>()) {}

void SocialSdkConnection::Describe(Fields& fields) {
  ServiceConnection::Describe(fields);
  fields("_sdk", _sdk);
}

void SocialSdkConnection::Connect(Callback callback) {
  if (!_engine || !_sdk) {
    if (callback) callback();
    return;
  }
  auto activate = [this, callback] {
    _sdk->ActivateApp();
    MarkConnectedBefore();
    if (callback) callback();
  };
  // Initialisation is needed once, but each connect activates the app. Once initialised,
  // activation and callback run before Connect returns; the first time they wait for Init's
  // answer.
  if (!_sdk->IsInitialized()) {
    _sdk->Init(*_engine, [activate, watch = Watch()] {
      if (watch.Alive()) activate();
    });
  } else {
    activate();
  }
}

}  // namespace bw
