// The notifications' provider: the game's side of the device's local notifications, chosen in the notifications
// settings. LocalNotificationsProvider hands each request to the platform's service with the game's fixed look.
#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/scene/Engine.h"
#include "platform/LocalNotifications.h"

namespace bw {

// How the game reaches the device's notifications and push messages; the application adds it with the platform's.
class DeviceNotifications : public EngineService {
 public:
  DeviceNotifications(LocalNotifications& local, PushMessaging& push) : _local(local), _push(push) {}
  LocalNotifications& Local() const { return _local; }
  PushMessaging& Push() const { return _push; }

 private:
  LocalNotifications& _local;
  PushMessaging& _push;
};

class INotificationsProvider : public Describable {
 public:
  void Describe(Fields&) override {}
  // The engine whose device the provider reaches; the notifications module binds it at set-up.
  virtual void Attach(Engine&) {}
  virtual void Initialize() = 0;
  virtual void ScheduleNotification(const std::string& title, const std::string& text, int delay,
                                    const std::string& smallIconKey, const std::string& largeIconKey,
                                    const std::string& channelId, Color color) = 0;
  virtual void ScheduleNotificationRepeating(const std::string& title, const std::string& text, int delay,
                                             int repeatTime, const std::string& smallIconKey,
                                             const std::string& largeIconKey, const std::string& channelId,
                                             Color color) = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual bool Initialized() const = 0;
  // Around a whole set, so the device may take it in one go.
  virtual void BeginSet() {}
  virtual void EndSet() {}
};

// Each request becomes one notification of the device; the small icon and channel are the device's own. Whether
// the provider is initialised is its caller's concern: it sends either way.
class LocalNotificationsProvider : public INotificationsProvider {
 public:
  void Attach(Engine& engine) override { _engine = &engine; }
  void Initialize() override { _initialized = true; }
  bool Initialized() const override { return _initialized; }
  void ScheduleNotification(const std::string& title, const std::string& text, int delay,
                            const std::string& smallIconKey, const std::string& largeIconKey,
                            const std::string& channelId, Color color) override;
  void ScheduleNotificationRepeating(const std::string& title, const std::string& text, int delay, int repeatTime,
                                     const std::string& smallIconKey, const std::string& largeIconKey,
                                     const std::string& channelId, Color color) override;
  void CancelAllScheduledNotifications() override;
  void BeginSet() override;
  void EndSet() override;

 private:
  LocalNotifications* Device() const;
  bool _initialized = false;
  Engine* _engine = nullptr;
};

}  // namespace bw
