// Waiting for the app-services connection, then registering with the device's push messages.
#include "liveops/notifications/PushMessagingListener.h"

#include "liveops/notifications/NotificationsProvider.h"

namespace bw {

BW_COMPONENT(PushMessagingListener, "PushMessagingListener");

void PushMessagingListener::Start() {
  AppServicesConnection& connection = *_appServicesConnection.Get();
  if (connection.ConnectState() == EConnectState::Connected) return Register();
  _stateChange = connection.OnConnectStateChange.Subscribe(*this, [this](EConnectState state) {
    if (state != EConnectState::Connected) return;
    _stateChange.Remove();
    Register();
  });
}

void PushMessagingListener::Register() {
  auto* device = GetEngine().TryService<DeviceNotifications>();
  if (!device) return;
  // Neither a token nor a message asks anything of the game.
  device->Push().Register([](const std::string&) {}, [](const std::string&) {});
  _registered = true;
}

void PushMessagingListener::OnDestroy() {
  _stateChange.Remove();
  if (!_registered) return;
  _registered = false;
  if (auto* device = GetEngine().TryService<DeviceNotifications>()) device->Push().Unregister();
}

}  // namespace bw
