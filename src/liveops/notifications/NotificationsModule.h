// Notifications: every time the game goes to the background (and when it quits, and when the restaurant's module
// list stops) everything scheduled is cancelled and the whole set is scheduled again from the game's state, so
// the device holds exactly one up-to-date set: earnings capped, a new wheel set, reminders after days away, a
// daily reward ready, and what a feature that names itself as a source adds (the seasons).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "framework/modules/FeatureModule.h"
#include "framework/notifications/NotificationsSource.h"
#include "liveops/notifications/NotificationsProvider.h"
#include "liveops/spinwheel/SpinWheelModule.h"
#include "monetisation/deals/DealsModule.h"
#include "primitives/timerrewards/TimerActionProgresiveRewardModule.h"
#include "primitives/timerrewards/TimerActionRewardedModule.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

class NotificationsModule;

class NotificationsSettings : public ModuleSettings {
 public:
  void Describe(Fields& f) override;
  INotificationsProvider* NotificationsProvider() const { return _notificationsProvider.get(); }
  Color NotificationColor() const { return _notficationColor; }
  int InstantNotificationDelay() const { return _instantNotificationDelay; }
  int DealOverSoonNotificationDelay() const { return _dealOverSoonNotificationDelay; }
  int ShortTimeReminderNotificationDelay() const { return _shortTimeReminderNotificationDelay; }
  int MediumTimeReminderNotificationDelay() const { return _mediumTimeReminderNotificationDelay; }
  int LongTimeReminderNotificationDelay() const { return _longTimeReminderNotificationDelay; }
  int LongTimeReminderNotificationRepeatingTime() const { return _longTimeReminderNotificationRepeatingTime; }

  std::unique_ptr<INotificationsProvider> _notificationsProvider;
  Color _notficationColor;
  int32_t _instantNotificationDelay = 60;
  int32_t _dealOverSoonNotificationDelay = 10800;
  int32_t _shortTimeReminderNotificationDelay = 259200;
  int32_t _mediumTimeReminderNotificationDelay = 604800;
  int32_t _longTimeReminderNotificationDelay = 2592000;
  int32_t _longTimeReminderNotificationRepeatingTime = 1296000;
};

class NotificationsController : public Owner, private NotificationsSchedule {
 public:
  static constexpr const char* kSmallIcon = "default_icon";
  static constexpr const char* kLargeIcon = "default_icon_large";
  static constexpr const char* kChannel = "default_channel";

  explicit NotificationsController(NotificationsModule& context) : _context(context) {}
  void Init();
  void SetAllNotifications();
  void Dispose();

  bool OfflineNotificationsEnabled() const { return _offlineNotificationsEnabled; }
  bool DailyRewardsNotificationsEnabled() const { return _dailyRewardsNotificationsEnabled; }
  bool DealsNotificationsEnabled() const { return _dealsNotificationsEnabled; }
  bool SpinWheelNotificationsEnabled() const { return _spinWheelNotificationsEnabled; }
  // Each written to the preferences when it changes; never read back, so every start has them all on.
  void SetOfflineNotificationsEnabled(bool value);
  void SetDailyRewardsNotificationsEnabled(bool value);
  void SetDealsNotificationsEnabled(bool value);
  void SetSpinWheelNotificationsEnabled(bool value);
  Event<bool> OnOfflineNotificationsEnabledChange;
  Event<bool> OnDailyRewardsNotificationsEnabledChange;
  Event<bool> OnDealsNotificationsEnabledChange;
  Event<bool> OnSpinWheelNotificationsEnabledChange;

  void SetOfflineRewardNotification();
  void SetSpinWheelNotification();
  void SetShortTimeReminderNotification();
  void SetMediumTimeReminderNotification();
  void SetLongTimeReminderNotification();
  void SetDailyRewardNotification();
  // The seasons' kinds: what the module named as the season source adds, once it is initialised.
  void SetSeasonEventNotifications();

  // Seconds from now (UTC) until the calendar's next change time; none when it has no change times.
  static std::optional<int> SecondsToNextChange(const std::vector<float>& changeTimes, int64_t nowMillis);

 private:
  void Add(const std::string& titleTerm, const std::string& messageTerm, int delay) override;
  void AddRepeating(const std::string& titleTerm, const std::string& messageTerm, int delay, int repeatTime) override;
  INotificationsProvider* Provider() const;
  std::string Text(const std::string& term) const;
  void SetSwitch(bool& field, bool value, const char* key, Event<bool>& changed);

  NotificationsModule& _context;
  bool _offlineNotificationsEnabled = true;
  bool _dailyRewardsNotificationsEnabled = true;
  bool _dealsNotificationsEnabled = true;
  bool _mediumNotificationsEnabled = true;
  bool _longNotificationsEnabled = true;
  bool _spinWheelNotificationsEnabled = true;
  bool _seasonEventNotificationsEnabled = true;
  Subscription _pause;
};

class NotificationsModule : public FeatureModule<NotificationsModule, NotificationsSettings, NoSaveFile> {
 public:
  void Describe(Fields& f) override;
  NotificationsController* Controller() const { return _controller.get(); }
  MergeableGeneratorsModule* Generators() const { return _generators.Get(); }
  TimerActionRewardedModule* TemporaryBoostVideoRewarded() const { return _temporaryBoostVideoRewarded.Get(); }
  DealsModule* Deals() const { return _deals.Get(); }
  TimerActionProgresiveRewardModule* DailyRewardModule() const { return _dailyRewardModule.Get(); }
  SpinWheelModule* SpinWheel() const { return _spinWheelModule.Get(); }
  // Any module that is a notifications source; the seasons plug in here.
  Module* SeasonEventsModule() const { return _seasonEventsModule.Get(); }
  INotificationsProvider* NotificationsProvider() const {
    return Settings() ? Settings()->NotificationsProvider() : nullptr;
  }
  void SetModules(MergeableGeneratorsModule* generators, TimerActionProgresiveRewardModule* daily,
                  SpinWheelModule* wheel, Module* seasons);

 protected:
  void SetupParts(NotificationsSettings& settings) override;
  void InitParts() override;
  void DisposeParts() override;

 private:
  AssetRef<MergeableGeneratorsModule> _generators;
  AssetRef<TimerActionRewardedModule> _temporaryBoostVideoRewarded;
  AssetRef<DealsModule> _deals;
  AssetRef<TimerActionProgresiveRewardModule> _dailyRewardModule;
  AssetRef<SpinWheelModule> _spinWheelModule;
  AssetRef<Module> _seasonEventsModule;
  std::unique_ptr<NotificationsController> _controller;
};

}  // namespace bw
