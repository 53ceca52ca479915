// DebugConsoleNotificationsVariablesHandler: the console's "Test Notification", a notification due in five seconds
// through the restaurant's own notifications provider, so it looks as the game's do.
#pragma once
#include "engine/assets/Asset.h"
#include "liveops/notifications/NotificationsModule.h"
#include "services/console/DebugConsoleVariables.h"

namespace bw {

class DebugConsoleNotificationsVariablesHandler : public DebugConsoleHandler {
 public:
  void Describe(Fields& f) override { f("_notificationsModule", _notificationsModule); }
  // Does nothing without a module or a provider.
  void SendTestNotification();

 protected:
  void Start() override;

 private:
  AssetRef<NotificationsModule> _notificationsModule;
};

}  // namespace bw
