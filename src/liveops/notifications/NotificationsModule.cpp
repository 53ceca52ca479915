// The notification set scheduled at each pause: the game's own kinds in a fixed order, then the sources'.
#include "liveops/notifications/NotificationsModule.h"

#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "framework/context/FrameworkContext.h"
#include "framework/pause/PauseManager.h"
#include "framework/time/TimeHelper.h"
#include "liveops/spinwheel/SpinWheelModule.h"
#include "monetisation/deals/DealsModule.h"
#include "primitives/timerrewards/TimerActionProgresiveRewardModule.h"
#include "primitives/timerrewards/TimerActionRewardedModule.h"
#include "primitives/timers/TimerClock.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "production/module/MergeableGeneratorsOfflineController.h"

namespace bw {

BW_REGISTER_TYPE(Asset, NotificationsSettings, "NotificationsSettings");
BW_REGISTER_TYPE(Asset, NotificationsModule, "NotificationsModule");

namespace {
// Delays are whole seconds, cut toward zero.
int WholeSeconds(double value) { return static_cast<int>(std::trunc(value)); }
}  // namespace

void NotificationsSettings::Describe(Fields& f) {
  ModuleSettings::Describe(f);
  f.Required("_notificationsProvider", _notificationsProvider);
  f("_notficationColor", _notficationColor);
  f("_instantNotificationDelay", _instantNotificationDelay);
  f("_dealOverSoonNotificationDelay", _dealOverSoonNotificationDelay);
  f("_shortTimeReminderNotificationDelay", _shortTimeReminderNotificationDelay);
  f("_mediumTimeReminderNotificationDelay", _mediumTimeReminderNotificationDelay);
  f("_longTimeReminderNotificationDelay", _longTimeReminderNotificationDelay);
  f("_longTimeReminderNotificationRepeatingTime", _longTimeReminderNotificationRepeatingTime);
}

void NotificationsModule::Describe(Fields& f) {
  FeatureModule::Describe(f);
  f("_generators", _generators);
  f("_temporaryBoostVideoRewarded", _temporaryBoostVideoRewarded);
  f("_deals", _deals);
  f("_dailyRewardModule", _dailyRewardModule);
  f("_spinWheelModule", _spinWheelModule);
  f("_seasonEventsModule", _seasonEventsModule);
}

// Replaces four of the references; the deals and the temporary boost keep what Describe gave them.
void NotificationsModule::SetModules(MergeableGeneratorsModule* generators, TimerActionProgresiveRewardModule* daily,
                                     SpinWheelModule* wheel, Module* seasons) {
  _generators.Set(generators);
  _dailyRewardModule.Set(daily);
  _spinWheelModule.Set(wheel);
  _seasonEventsModule.Set(seasons);
}

// Attaches the provider to the engine but leaves its initialising to InitParts. The controller
// keeps a reference to this module, which owns it.
void NotificationsModule::SetupParts(NotificationsSettings& settings) {
  if (auto* provider = settings.NotificationsProvider(); provider && GetEngine()) provider->Attach(*GetEngine());
  _controller = std::make_unique<NotificationsController>(*this);
}

void NotificationsModule::InitParts() {
  // The provider is made ready before the controller listens for pauses, since SetAllNotifications
  // does nothing with an uninitialised one. The check spares a provider that is already
  // initialised a second start.
  if (auto* provider = NotificationsProvider(); provider && !provider->Initialized()) provider->Initialize();
  if (_controller) _controller->Init();
}

void NotificationsModule::DisposeParts() {
  // Moving the pointer out leaves _controller empty before Dispose runs, so Controller() returns
  // null meanwhile and a second call does nothing. The controller is destroyed when this statement
  // ends.
  if (auto controller = std::move(_controller)) controller->Dispose();
}

// Without an engine or a pause manager nothing is subscribed, and the set is then made only by
// Dispose or a direct call.
void NotificationsController::Init() {
  Engine* engine = _context.GetEngine();
  if (auto* pause = engine ? PauseManager::Instance(*engine) : nullptr)
    _pause = pause->OnPause.Subscribe(*this, &NotificationsController::SetAllNotifications);
}

// Pauses are let go first, then a last set is scheduled while the engine and the modules manager
// are still there to supply its state. The switch events lose their listeners at the end.
void NotificationsController::Dispose() {
  _pause.Remove();
  if (_context.GetEngine() && _context.GetModulesManager()) SetAllNotifications();
  OnOfflineNotificationsEnabledChange.Clear();
  OnDailyRewardsNotificationsEnabledChange.Clear();
  OnDealsNotificationsEnabledChange.Clear();
  OnSpinWheelNotificationsEnabledChange.Clear();
}

INotificationsProvider* NotificationsController::Provider() const { return _context.NotificationsProvider(); }

// Without a localisation service the term itself is returned, so a notification would show its
// key.
std::string NotificationsController::Text(const std::string& term) const {
  Engine* engine = _context.GetEngine();
  auto* texts = engine ? engine->TryService<Localization>() : nullptr;
  return texts ? texts->Translate(term) : term;
}

// Rebuilds the whole set from the present state. Each kind decides for itself whether to add
// anything, so one that is switched off or has no module is cancelled with the rest and not
// scheduled again. With an uninitialised provider nothing is cancelled either.
void NotificationsController::SetAllNotifications() {
  INotificationsProvider* provider = Provider();
  if (!provider || !provider->Initialized()) return;
  // Ended however the set's making ends: a set left open would keep every later one back.
  struct Set {
    INotificationsProvider& provider;
    explicit Set(INotificationsProvider& p) : provider(p) { provider.BeginSet(); }
    ~Set() { provider.EndSet(); }
  } set(*provider);
  provider->CancelAllScheduledNotifications();
  SetOfflineRewardNotification();
  SetSpinWheelNotification();
  SetShortTimeReminderNotification();
  SetMediumTimeReminderNotification();
  SetLongTimeReminderNotification();
  SetDailyRewardNotification();
  SetSeasonEventNotifications();
}

// The texts are translated now, in the language current at scheduling. Settings() needs no check
// of its own, because NotificationsProvider() returns null when there are no settings.
void NotificationsController::Add(const std::string& titleTerm, const std::string& messageTerm, int delay) {
  if (INotificationsProvider* provider = Provider())
    provider->ScheduleNotification(Text(titleTerm), Text(messageTerm), delay, kSmallIcon, kLargeIcon, kChannel,
                                   _context.Settings()->NotificationColor());
}

void NotificationsController::AddRepeating(const std::string& titleTerm, const std::string& messageTerm, int delay,
                                           int repeatTime) {
  if (INotificationsProvider* provider = Provider())
    provider->ScheduleNotificationRepeating(Text(titleTerm), Text(messageTerm), delay, repeatTime, kSmallIcon,
                                            kLargeIcon, kChannel, _context.Settings()->NotificationColor());
}

// The delay is the longest time that earns offline, so the message comes when the earnings reach
// their cap, counted from this call.
void NotificationsController::SetOfflineRewardNotification() {
  auto* generators = _context.Generators();
  auto* offline = generators ? generators->Offline() : nullptr;
  if (!_offlineNotificationsEnabled || !offline) return;
  Add("Notification_OfflineReward_Title", "Notification_OfflineReward_Message",
      WholeSeconds(offline->MaxOfflineTime()));
}

// Change times are seconds after UTC midnight and must ascend, as the first one still ahead wins.
// With {28800, 72000} at 10:00 (36000), 28800 has passed and 72000 gives 36000 seconds. At 21:00
// (75600) both have passed, so tomorrow's first, 86400 + 28800 = 115200, gives 39600.
std::optional<int> NotificationsController::SecondsToNextChange(const std::vector<float>& changeTimes,
                                                                int64_t nowMillis) {
  if (changeTimes.empty()) return std::nullopt;
  constexpr int64_t kDay = 86400000;
  // The remainder is taken twice because % keeps the sign of a negative left side. For -1 the
  // inner result is -1, the outer 86399999, and midnight lands at -86400000 instead of 0.
  const int64_t midnight = nowMillis - ((nowMillis % kDay) + kDay) % kDay;
  // Stands when no change is left today: the first change time, one day on.
  int64_t next = midnight + kDay + static_cast<int64_t>(changeTimes.front() * 1000.0);
  for (float change : changeTimes) {
    const int64_t at = midnight + static_cast<int64_t>(change * 1000.0);
    // Strictly later: a change falling exactly now counts as past, so a calendar with that single
    // time yields 86400 seconds rather than 0.
    if (at > nowMillis) {
      next = at;
      break;
    }
  }
  return WholeSeconds(static_cast<double>(next - nowMillis) / 1000.0);
}

void NotificationsController::SetSpinWheelNotification() {
  auto* wheel = _context.SpinWheel();
  auto* controller = wheel ? wheel->Controller() : nullptr;
  Engine* engine = _context.GetEngine();
  if (!_spinWheelNotificationsEnabled || !controller || !engine) return;
  // Only this kind of calendar offers change times; another kind, or none, gives null here and no
  // notification is scheduled.
  auto* calendar = dynamic_cast<const DayOfWeekHourCalendar*>(controller->SpinWheelCalendar());
  if (!calendar) return;
  const DateTime now = engine->Service<TimeHelper>().GetDateTime();
  const auto delay = SecondsToNextChange(calendar->ChangeTimes(), now.time_since_epoch().count());
  // A calendar without change times has no next set to announce.
  if (!delay) return Log::Warn("NotificationsController", wheel->Key() + ": the wheel's calendar has no change times");
  Add("Notification_SpinWheelSetChange_Title", "Notification_SpinWheelSetChange_Message", *delay);
}

// This reminder has no switch, so every completed set holds it. The default of 259200 seconds is 3
// days. The settings are read unchecked, which holds within SetAllNotifications because a provider
// was found there first.
void NotificationsController::SetShortTimeReminderNotification() {
  Add("Notification_ShortTimeReminder_Title", "Notification_ShortTimeReminder_Message",
      _context.Settings()->ShortTimeReminderNotificationDelay());
}

void NotificationsController::SetMediumTimeReminderNotification() {
  if (!_mediumNotificationsEnabled) return;
  Add("Notification_MediumTimeReminder_Title", "Notification_MediumTimeReminder_Message",
      _context.Settings()->MediumTimeReminderNotificationDelay());
}

// By default the first reminder comes after 2592000 seconds, 30 days, and repeats every 1296000,
// 15 days. As each pause cancels and schedules anew, the count restarts from the latest one.
void NotificationsController::SetLongTimeReminderNotification() {
  if (!_longNotificationsEnabled) return;
  const NotificationsSettings& settings = *_context.Settings();
  AddRepeating("Notification_LongTimeReminder_Title", "Notification_LongTimeReminder_Message",
               settings.LongTimeReminderNotificationDelay(), settings.LongTimeReminderNotificationRepeatingTime());
}

// The delay is what remains until the ladder's refresh time on the real clock, with the fraction
// dropped: 5400.9 seconds ahead becomes 5400.
void NotificationsController::SetDailyRewardNotification() {
  auto* daily = _context.DailyRewardModule();
  auto* ladder = daily ? daily->Controller() : nullptr;
  if (!_dailyRewardsNotificationsEnabled || !ladder) return;
  Add("Notification_DailyReward_Title", "Notification_DailyReward_Message",
      WholeSeconds(ladder->RefreshTime() - TimerClock::RealNow()));
}

void NotificationsController::SetSeasonEventNotifications() {
  Module* seasons = _context.SeasonEventsModule();
  // A cast across from Module to the source interface: null for an unset module or one that is no
  // source, which also guards the seasons->IsInitialized() call below.
  auto* source = dynamic_cast<INotificationsSource*>(seasons);
  if (!_seasonEventNotificationsEnabled || !source || !seasons->IsInitialized()) return;
  // The source receives this controller as a NotificationsSchedule, a private base that only the
  // class itself can hand out. What it adds passes through Add and AddRepeating into the set still
  // open.
  source->ScheduleNotifications(*this);
}

// Shared by the public switches, with field referring to the flag being set. Setting the same
// value again neither writes nor raises. The flag changes before the event, so a listener that
// reads it back sees the new value. What is already scheduled stays until SetAllNotifications next
// runs.
void NotificationsController::SetSwitch(bool& field, bool value, const char* key, Event<bool>& changed) {
  if (field == value) return;
  field = value;
  // Without an engine or a framework context the preference is not written, but the flag and the
  // event still take effect.
  if (Engine* engine = _context.GetEngine())
    if (auto* context = engine->TryService<FrameworkContext>()) context->Prefs().SetInt(key, value ? 1 : 0);
  changed.Raise(value);
}

void NotificationsController::SetOfflineNotificationsEnabled(bool value) {
  SetSwitch(_offlineNotificationsEnabled, value, "OfflineNotifications", OnOfflineNotificationsEnabledChange);
}
void NotificationsController::SetDailyRewardsNotificationsEnabled(bool value) {
  SetSwitch(_dailyRewardsNotificationsEnabled, value, "DailyRewardsNotifications",
            OnDailyRewardsNotificationsEnabledChange);
}
void NotificationsController::SetDealsNotificationsEnabled(bool value) {
  SetSwitch(_dealsNotificationsEnabled, value, "DealsNotifications", OnDealsNotificationsEnabledChange);
}
void NotificationsController::SetSpinWheelNotificationsEnabled(bool value) {
  SetSwitch(_spinWheelNotificationsEnabled, value, "SpinWheelNotifications", OnSpinWheelNotificationsEnabledChange);
}

}  // namespace bw
