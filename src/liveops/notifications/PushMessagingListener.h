// PushMessagingListener: registers the game for push messages once the app-services connection is up, and lets go
// when the scene goes. The game does nothing with a token or a message.
#pragma once
#include "framework/behaviours/Behaviours.h"
#include "framework/services/ServiceConnections.h"

namespace bw {

class PushMessagingListener : public WorldBehaviour {
 public:
  void Describe(Fields& f) override { f.Required("_appServicesConnection", _appServicesConnection); }
  bool Registered() const { return _registered; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Register();
  AssetRef<AppServicesConnection> _appServicesConnection;
  Subscription _stateChange;
  bool _registered = false;
};

}  // namespace bw
