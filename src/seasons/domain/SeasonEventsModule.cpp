// The seasons' restore or fresh start, their per-frame tick, their synchronous saves and their backups.
#include "seasons/domain/SeasonEventsModule.h"

#include "engine/core/Log.h"
#include "framework/persistence/SavedTogether.h"
#include "primitives/economy/EconomyModule.h"
#include "seasons/domain/SeasonEvent.h"

namespace bw {

// Ties the season controller to a save record, a clock and the frame loop. Setup builds the
// controller and subscribes to its start and end; only then may init restore or start a season,
// because a fresh start is saved from the start handler. From there, handlers on the running
// season save each change as it happens, with Fill taking the snapshot. When a season ends, or its
// record no longer fits the date, the record is backed up before a save can replace it.
BW_REGISTER_TYPE(Asset, SeasonEventsModule, "SeasonEventsModule");
BW_REGISTER_TYPE(Asset, SeasonEventsSettings, "SeasonEventsSettings");
BW_REGISTER_TYPE(SeasonEventStateData, SeasonEventStateData, "SeasonEventStateData");

namespace {
constexpr const char* kLog = "SeasonEventsModule";
}

// References that resolve to nothing are skipped, so an index into this list may differ from the
// one in the authored list. The order is kept, since it decides which of two overlapping seasons
// runs.
std::vector<ISeasonEventModel*> SeasonEventsSettings::SeasonEvents() const {
  std::vector<ISeasonEventModel*> models;
  for (auto& season : _seasonEvents)
    if (auto* model = season.Get()) models.push_back(model);
  return models;
}

EconomyModule* SeasonEventsSettings::GetEconomyModule() const { return _economyModule.Get(); }

// Copies the running season's state into the record, so the record does not follow later changes
// until it is filled again. The window's dates are stored with their year, which lets a restore
// tell this year's season from last year's under the same key.
void SeasonEventsSaveData::Fill(SeasonEventsModule& module) {
  auto* season = module.CurrentEvent();
  if (!season) {
    _hasCurrentEvent = false;
    _currentEventSaveData.reset();
    _currentEventBeginDate = 0;
    _currentEventEndDate = 0;
    return;
  }
  _hasCurrentEvent = true;
  _currentEventSaveData = std::make_unique<SeasonEventStateData>(season->GetStateData());
  _currentEventBeginDate = season->GetDateRange().BeginDate().ticks;
  _currentEventEndDate = season->GetDateRange().EndDate().ticks;
}

SeasonEventsModule::SeasonEventsModule() = default;
// Once DisposeParts has run the handle is empty and this does nothing; otherwise it keeps the
// update manager from calling a destroyed module.
SeasonEventsModule::~SeasonEventsModule() {
  if (auto* updates = _updates.Get()) updates->Remove(this);
}

DateTicks SeasonEventsModule::CurrentDate() const {
  auto* clock = TimeProvider();
  return clock ? clock->GetCurrentDate() : DateTicks{};
}

bool SeasonEventsModule::Save() { return Persistence() && Persistence()->Save(); }

void SeasonEventsModule::SetupParts(SeasonEventsSettings& settings) {
  // Comes before the early return, so the clock is attached on each setup, even when the
  // controller is already there.
  if (auto* clock = settings.TimeProvider(); clock && GetEngine()) clock->Attach(*GetEngine());
  if (_controller) return;
  // A problem is only logged: the season is still handed to the controller below.
  for (auto& season : settings.SeasonEventAssets())
    if (auto* model = season.Get())
      if (auto problem = model->Problem(); !problem.empty()) Log::Error(kLog, model->Key() + ": " + problem);
  _controller = std::make_unique<SeasonEventsController>(settings.SeasonEvents());
  _controller->OnStartEvent.Subscribe(*this, &SeasonEventsModule::Controller_OnStartEvent);
  _controller->OnEndEvent.Subscribe(*this, &SeasonEventsModule::Controller_OnEndEvent);
}

void SeasonEventsModule::InitParts() {
  if (!_controller) return;
  if (!UpdateNode() && GetEngine()) {
    _updates.Reset(UpdateManager::Instance(*GetEngine()));
    if (auto* updates = _updates.Get()) updates->Add(this);
  }
  // A second init with a season running must not read the record again, as that would replace the
  // live season. DisposeParts clears the flag.
  if (_initialized) return;
  RestoreOrStart();
  _initialized = true;
}

void SeasonEventsModule::RestoreOrStart() {
  const DateTicks now = CurrentDate();
  auto& record = Persistence()->Data();
  if (!record.HasCurrentEvent()) {
    _controller->Initialize(now);
    return;
  }
  // A record that claims a season and holds none cannot be restored; it is kept aside, not crashed on.
  if (!record.CurrentEventSaveData()) {
    Persistence()->RejectRecord("it names a running season without its state");
    _controller->Initialize(now);
    return;
  }
  const DateRange saved(DateTicks{record.CurrentEventBeginDate()}, DateTicks{record.CurrentEventEndDate()});
  auto* model = _controller->FindCurrentSeasonEventModel(now);
  // All three must hold: the date's season exists, it is the saved one, and the date lies in the
  // saved window. A December season saved last year and opened this December matches by key, but
  // its saved window is over, so it is backed up and started afresh.
  if (model && model->Key() == record.CurrentEventSaveData()->currentEventKey && saved.InsideRange(now)) {
    _controller->Initialize(*record.CurrentEventSaveData(), now);
    // A restore raises no start event, so the save handlers are attached here instead of in
    // Controller_OnStartEvent.
    SubscribeToCurrentEventSaveData();
    return;
  }
  // Must come before Initialize, which may start a season and so save over the old record.
  BackupCurrentSeasonEventSaveData();
  _controller->Initialize(now);
}

void SeasonEventsModule::OnUpdate() {
  if (_controller) _controller->Tick(CurrentDate());
}

void SeasonEventsModule::Controller_OnStartEvent(SeasonEvent&) {
  // The new season is written at once, so it is on record even if nothing in it changes before the
  // game closes.
  Save();
  SubscribeToCurrentEventSaveData();
}

void SeasonEventsModule::Controller_OnEndEvent(SeasonEvent&) {
  // The backup reads the record, which still holds the ended season. The controller has already
  // let that season go, so the Save below fills the record as empty; swapping the two would leave
  // nothing to back up.
  BackupCurrentSeasonEventSaveData();
  UnsubscribeFromEventActions();
  Save();
}

void SeasonEventsModule::SubscribeToCurrentEventSaveData() {
  // Dropping the earlier handlers first keeps a repeated call from saving twice for one change,
  // and clears those of a previous season.
  UnsubscribeFromEventActions();
  auto* season = CurrentEvent();
  if (!season) return;
  auto save = [this] { Save(); };
  auto& subs = _seasonSubscriptions;
  for (auto& tier : season->SeasonRewardTiers()) {
    subs.push_back(tier->FreeReward().OnClaim.Subscribe(*this, save));
    subs.push_back(tier->PremiumReward().OnClaim.Subscribe(*this, save));
  }
  subs.push_back(season->GetSeasonPass().OnObtain.Subscribe(*this, save));
  auto& progress = season->GetSeasonProgress();
  subs.push_back(progress.OnGainSeasonProgress.Subscribe(*this, [this](double) { Save(); }));
  subs.push_back(progress.OnTiersMadeAvailable.Subscribe(*this, save));
  subs.push_back(progress.OnLastLevelFeedbackChange.Subscribe(*this, [this](int) { Save(); }));
  for (auto& game : season->EventGames()) {
    // A full bar gains nothing each second: its file stays as it is, and the next spend writes the refill's time.
    subs.push_back(game->OnGainEnergy.Subscribe(*this, [this](double amount) {
      if (amount > 0) Save();
    }));
    subs.push_back(game->OnSpendEnergy.Subscribe(*this, [this](double) { Save(); }));
    subs.push_back(game->OnInGameStateChange.Subscribe(*this, save));
  }
  subs.push_back(season->GetSkipTier().OnPurchase.Subscribe(*this, [this] {
    // The gems paid and the tier bought land as one change: a crash between two writes would keep one alone.
    const SavedTogether purchase(GetEngine());
    // The season goes first, then the economy if there is one; without an economy module only the
    // season is saved.
    Save();
    if (auto* economy = Settings() ? Settings()->GetEconomyModule() : nullptr)
      if (auto* persistence = economy->Persistence()) persistence->Save();
  }));
}

void SeasonEventsModule::UnsubscribeFromEventActions() {
  for (auto& subscription : _seasonSubscriptions) subscription.Remove();
  _seasonSubscriptions.clear();
}

// With a module key of "Seasons", a season key of "Winter" and the year 2024 this gives
// "Seasons_Winter_2024.gd.bak". The year keeps one season's backups from different years apart.
std::string SeasonEventsModule::BackupFileName(const std::string& seasonKey, int year) const {
  return Key() + "_" + seasonKey + "_" + std::to_string(year) + ".gd.bak";
}

void SeasonEventsModule::BackupCurrentSeasonEventSaveData() {
  auto* persistence = Persistence();
  if (!persistence) return;
  auto& record = persistence->Data();
  const auto* state = record.CurrentEventSaveData();
  if (!state) return;
  // The year is that of the saved begin date, not of today, so a season found outdated a year
  // later is still filed under the year it ran.
  persistence->CreateBackup(BackupFileName(state->currentEventKey, DateTicks{record.CurrentEventBeginDate()}.Year()));
}

// The amount asked for is the bar's maximum, whatever it holds now; games that are not active are
// left alone.
void SeasonEventsModule::RefillAllEventGamesEnergy() {
  auto* season = CurrentEvent();
  if (!season) return;
  for (auto& game : season->EventGames())
    if (game->Active()) game->GainEnergy(game->Energy().MaxValue(), false);
}

// Does nothing without a running season. The save follows from the progress handlers, not from
// here.
void SeasonEventsModule::AddSeasonProgressToCurrentEvent(double amount) {
  if (auto* season = CurrentEvent()) season->GetSeasonProgress().AddSeasonProgress(amount);
}

void SeasonEventsModule::DisposeParts() {
  // Ticking stops first, so no update arrives while the parts are taken down.
  if (auto* updates = _updates.Get()) updates->Remove(this);
  _updates.Reset();
  // Removed while the controller still holds the season they are attached to. Resetting the
  // controller then raises no end event, so the saved record stays and the next init can restore
  // from it.
  UnsubscribeFromEventActions();
  _controller.reset();
  _initialized = false;
}

void SeasonEventsModule::ScheduleNotifications(NotificationsSchedule& schedule) {
  if (!_controller) return;
  const DateTicks now = CurrentDate();
  // Whole seconds, cut toward zero: a start 90.7 seconds ahead gives 90.
  auto secondsUntil = [now](DateTicks when) {
    return static_cast<int>((when.ticks - now.ticks) / DateTicks::kPerSecond);
  };
  if (ISeasonEventModel* next = _controller->NextEvent()) {
    // The next season may begin next year: after the year's last season comes the first of the next.
    DateTicks start = next->GetAnnualDateRange().GetCurrentYearRange(now.Year()).BeginDate();
    if (start < now) start = next->GetAnnualDateRange().GetCurrentYearRange(now.Year() + 1).BeginDate();
    if (start >= now)
      schedule.Add("Notification_" + next->Key() + "EventStart_Title",
                   "Notification_" + next->Key() + "EventStart_Message", secondsUntil(start));
  }
  SeasonEvent* season = CurrentEvent();
  if (!season) return;
  // Only games that begin after now are announced; one beginning at this very moment gets no
  // notice.
  for (const auto& game : season->EventGames())
    if (game->GetDateRange().BeginDate() > now)
      schedule.Add("Notification_" + game->TypeKey() + "GameStart_Title",
                   "Notification_" + game->TypeKey() + "GameStart_Message",
                   secondsUntil(game->GetDateRange().BeginDate()));
  // The end is its last game's: a season without event games announces none.
  const EventGame* last = season->GetLastEventGame();
  if (!last) return;
  schedule.Add("Notification_" + season->Key() + "EventEnd_Title", "Notification_" + season->Key() + "EventEnd_Message",
               secondsUntil(last->GetDateRange().EndDate()));
}

}  // namespace bw
