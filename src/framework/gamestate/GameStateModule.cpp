// Lifetime counters: restored and counted once per run, written at every pause and quit and when the module stops.
#include "framework/gamestate/GameStateModule.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "framework/gamestate/FtueStateController.h"
#include "framework/modules/ModulesManager.h"
#include "framework/pause/PauseManager.h"
#include "framework/time/TimeHelper.h"

namespace bw {

// Moves the counters between the save record and the GameStateCounters service, and keeps them
// current in between. Loading mends the record, the first set-up of the run copies it into the
// service, and Fill copies the service back into a record for saving. Ad, purchase, location and
// pause events then move the counters. A pause saves and restarts the elapsed-time measure, which
// the next resume uses to decide whether a new session and day have begun. The counters live in
// the engine service, so they outlast the module and its manager.
BW_REGISTER_TYPE(Asset, GameStateModule, "GameStateModule");
BW_REGISTER_TYPE(Asset, GameStateSettings, "GameStateSettings");

namespace {
// Floors rather than truncates, so times below zero also fall into whole days: 86399 gives 0,
// 86400 gives 1 and -1 gives -1.
int64_t LocalDay(double localTimestamp) { return static_cast<int64_t>(std::floor(localTimestamp / 86400.0)); }

// Counters as play could have left them (the reader lets no NaN or infinity in): none below zero, and a first-time
// step that exists. Returns what was mended, for the log.
std::string Mend(GameStateSaveData& r) {
  std::string mended;
  // The text is built before the value is zeroed, so the log keeps the damaged number.
  auto count = [&](int32_t& value, const char* name) {
    if (value >= 0) return;
    mended += fmt::format(" {} {};", name, value);
    value = 0;
  };
  auto amount = [&](double& value, const char* name) {
    if (value >= 0) return;
    mended += fmt::format(" {} {};", name, value);
    value = 0;
  };
  count(r._sessionsCount, "sessions");
  count(r._totalRewardedAdsCompleted, "ads");
  amount(r._totalSoftCurrencyEarned, "earned");
  amount(r._maxSoftCurrency, "most held");
  count(r._totalDynamicInteractiveElementsTouched, "touches");
  count(r._totalTemporaryBoostAdded, "boosts");
  count(r._totalCommonManagersUpgraded, "common managers");
  count(r._totalRareCardsUpgraded, "rare managers");
  count(r._totalEpicManagersUpgraded, "epic managers");
  count(r._totalLegendaryManagersUpgraded, "legendary managers");
  count(r._totalRareChestsOpened, "rare chests");
  count(r._totalEpicChestsOpened, "epic chests");
  count(r._totalFreeChestsOpened, "free chests");
  count(r._multimanagementPurchaseAvailable, "restaurant offers");
  count(r._totalGameSeconds, "seconds played");
  count(r._timesOpenedTheGame, "openings");
  count(r._timesPaid, "payments");
  count(r._daysPlayed, "days");
  const int32_t lastStep = static_cast<int32_t>(EFirstTimeFlowStep::ThirdGenerator_Assign);
  if (r._currentFirstTimeFlowStep < 0 || r._currentFirstTimeFlowStep > lastStep) {
    mended += fmt::format(" first-time step {};", r._currentFirstTimeFlowStep);
    // Moves to the nearest existing step: 25 becomes 18 and -3 becomes 0. The later cast to the
    // enum therefore gets a listed value.
    r._currentFirstTimeFlowStep = std::clamp(r._currentFirstTimeFlowStep, 0, lastStep);
  }
  return mended;
}
}  // namespace

void GameStateSaveData::Describe(Fields& f) {
  f("_saveTimestamp", _saveTimestamp);
  f("_sessionsCount", _sessionsCount);
  f("_totalRewardedAdsCompleted", _totalRewardedAdsCompleted);
  f("_totalSoftCurrencyEarned", _totalSoftCurrencyEarned);
  f("_currentFirstTimeFlowStep", _currentFirstTimeFlowStep);
  f("_maxSoftCurrency", _maxSoftCurrency);
  // Goes through a 64-bit local so that a number too large for the member is held at UINT32_MAX;
  // plain narrowing would turn 4294967296 into 0. The local starts from the current value, so the
  // member stays as it was if the call leaves the local alone.
  uint64_t level = _maxAllGeneratorsLevel;
  f("_maxAllGeneratorsLevel", level);
  _maxAllGeneratorsLevel = static_cast<uint32_t>(std::min<uint64_t>(level, UINT32_MAX));
  f("_totalDynamicInteractiveElementsTouched", _totalDynamicInteractiveElementsTouched);
  f("_totalTemporaryBoostAdded", _totalTemporaryBoostAdded);
  f("_totalCommonManagersUpgraded", _totalCommonManagersUpgraded);
  f("_totalRareCardsUpgraded", _totalRareCardsUpgraded);
  f("_totalEpicManagersUpgraded", _totalEpicManagersUpgraded);
  f("_totalLegendaryManagersUpgraded", _totalLegendaryManagersUpgraded);
  f("_totalRareChestsOpened", _totalRareChestsOpened);
  f("_totalEpicChestsOpened", _totalEpicChestsOpened);
  f("_totalFreeChestsOpened", _totalFreeChestsOpened);
  f("_multimanagementPurchaseAvailable", _multimanagementPurchaseAvailable);
  f("_totalGameSeconds", _totalGameSeconds);
  f("_timesOpenedTheGame", _timesOpenedTheGame);
  f("_timesPaid", _timesPaid);
  f("_daysPlayed", _daysPlayed);
}

// Takes a full snapshot of the service. A counter added there survives a restart only if it is
// also added here, in Describe and in Restore.
void GameStateSaveData::Fill(GameStateModule& module) {
  Engine& engine = *module.GetEngine();
  const auto& c = engine.Service<GameStateCounters>();
  // SaveTimeElapsed later subtracts this stamp from another GetTimestamp reading, so both must
  // come from the same clock. Zero is reserved for "never saved".
  _saveTimestamp = engine.Service<TimeHelper>().GetTimestamp();
  _sessionsCount = c.sessionsCount;
  _totalRewardedAdsCompleted = c.totalRewardedAdsCompleted;
  _totalSoftCurrencyEarned = c.totalSoftCurrencyEarned;
  _currentFirstTimeFlowStep = static_cast<int32_t>(c.currentFirstTimeFlowStep);
  _maxSoftCurrency = c.maxSoftCurrency;
  _maxAllGeneratorsLevel = c.maxAllGeneratorsLevel;
  _totalDynamicInteractiveElementsTouched = c.totalDynamicInteractiveElementsTouched;
  _totalTemporaryBoostAdded = c.totalTemporaryBoostAdded;
  _totalCommonManagersUpgraded = c.totalCommonManagersUpgraded;
  // The record's name for this counter differs from the service's; Restore reads it back from the
  // same field.
  _totalRareCardsUpgraded = c.totalRareManagersUpgraded;
  _totalEpicManagersUpgraded = c.totalEpicManagersUpgraded;
  _totalLegendaryManagersUpgraded = c.totalLegendaryManagersUpgraded;
  _totalRareChestsOpened = c.totalRareChestsOpened;
  _totalEpicChestsOpened = c.totalEpicChestsOpened;
  _totalFreeChestsOpened = c.totalFreeChestsOpened;
  _multimanagementPurchaseAvailable = c.multimanagementPurchaseAvailable;
  // The manager adds the play time since the last pause. Without a manager, just the seconds
  // folded in so far are written.
  _totalGameSeconds = module.Manager() ? module.Manager()->TotalGameSeconds() : c.savedGameSeconds;
  _timesOpenedTheGame = c.timesOpenedTheGame;
  _timesPaid = c.timesPaid;
  _daysPlayed = c.daysPlayed;
}

// --- persistence

GameStateSaveData& GameStatePersistenceManager::Load() {
  // Fixes the end of the measured span at the load, so time spent on set-up afterwards does not
  // lengthen the absence.
  _loadTimestamp = (*TypedContext()->GetEngine()).Service<TimeHelper>().GetTimestamp();
  GameStateSaveData& record = PersistenceManager::Load();
  if (const std::string mended = Mend(record); !mended.empty())
    Log::Warn("GameStateModule", FileName() + ": counters were damaged, mended:" + mended);
  return record;
}

double GameStatePersistenceManager::SaveTimeElapsed() {
  if (!HasData() || Data()._saveTimestamp == 0) return 0;
  // A positive result is kept, so repeated calls agree until ResetElapsed clears it.
  if (_timeSinceLastUpdate > 0) return _timeSinceLastUpdate;
  // After ResetElapsed there is no load time, so the first call that gets here takes the present
  // as the end of the span. This is how a resume measures its pause.
  if (_loadTimestamp == 0) _loadTimestamp = (*TypedContext()->GetEngine()).Service<TimeHelper>().GetTimestamp();
  _timeSinceLastUpdate = _loadTimestamp - Data()._saveTimestamp;
  return _timeSinceLastUpdate;
}

// --- manager

GameStateManager::GameStateManager(GameStateModule& module)
    : _context(&module), _counters(&(*module.GetEngine()).Service<GameStateCounters>()) {
  auto& record = module.Persistence()->Data();
  // Later set-ups (every scene change) keep the counters in memory: rereading them would lose what happened
  // since the last save and count the scene change as an opening, a session and a day.
  if (!_counters->restored) {
    // Set before Restore, which raises events, so the flag already holds while their handlers run.
    _counters->restored = true;
    Restore(record);
  }
}

void GameStateManager::Restore(GameStateSaveData& record) {
  auto& c = *_counters;
  // Adds in 64 bits and then clamps, so a count already at INT_MAX stays there instead of
  // overflowing.
  c.timesOpenedTheGame = static_cast<int>(std::clamp<int64_t>(int64_t(record._timesOpenedTheGame) + 1, 1, INT_MAX));
  const double elapsed = _context->Persistence()->SaveTimeElapsed();
  // No earlier save: this is the first session and the first day, and the remaining counters keep
  // their defaults.
  if (record._saveTimestamp == 0) {
    c.sessionsCount = 1;
    c.daysPlayed = 1;
    c.OnSessionChange.Raise();
    c.OnDayChange.Raise();
    return;
  }
  c.sessionsCount = record._sessionsCount;
  c.daysPlayed = record._daysPlayed;
  // A save stamped ahead of now (a device clock that ran fast) counts no session or day, but keeps its counters.
  if (elapsed > 0) {
    // The limit itself still belongs to the old session: 1800 seconds away continues it, 1801
    // starts a new one.
    if (elapsed > SESSION_PAUSE_ALLOWED) {
      c.sessionsCount = record._sessionsCount + 1;
      c.OnSessionChange.Raise();
    }
    const double now = (*_context->GetEngine()).Service<TimeHelper>().LocalNowTimestamp();
    // The record has no local save time, so it is derived by stepping back from the local present.
    // The check does not depend on the session limit: a save at 23:55 loaded at 00:05 adds a day
    // but no session.
    if (LocalDay(now - elapsed) != LocalDay(now)) {
      c.daysPlayed = record._daysPlayed + 1;
      c.OnDayChange.Raise();
    }
  }
  c.totalRewardedAdsCompleted = record._totalRewardedAdsCompleted;
  c.totalSoftCurrencyEarned = record._totalSoftCurrencyEarned;
  c.maxSoftCurrency = record._maxSoftCurrency;
  c.maxAllGeneratorsLevel = record._maxAllGeneratorsLevel;
  c.totalTemporaryBoostAdded = record._totalTemporaryBoostAdded;
  c.totalDynamicInteractiveElementsTouched = record._totalDynamicInteractiveElementsTouched;
  c.totalCommonManagersUpgraded = record._totalCommonManagersUpgraded;
  c.totalRareManagersUpgraded = record._totalRareCardsUpgraded;
  c.totalEpicManagersUpgraded = record._totalEpicManagersUpgraded;
  c.totalLegendaryManagersUpgraded = record._totalLegendaryManagersUpgraded;
  c.totalRareChestsOpened = record._totalRareChestsOpened;
  c.totalEpicChestsOpened = record._totalEpicChestsOpened;
  c.totalFreeChestsOpened = record._totalFreeChestsOpened;
  c.multimanagementPurchaseAvailable = record._multimanagementPurchaseAvailable;
  c.savedGameSeconds = record._totalGameSeconds;
  c.timesPaid = record._timesPaid;
}

int GameStateManager::GameSeconds() const {
  return static_cast<int>(std::floor(_context ? _context->GetEngine()->GetTime().time : 0));
}

// Adds the play time since the last pause to the saved sum. With 100 seconds saved and 40 played
// the total is 140; a pause then stores 140 and 40, and at 55 seconds of game time the total is
// 140 + 55 - 40 = 155.
int GameStateManager::TotalGameSeconds() const {
  return _counters->savedGameSeconds + GameSeconds() - _counters->sessionSavedGameSeconds;
}

// Subscribes to whichever sources are present. It relies on the constructor having restored the
// counters, because the saved offer decides whether a price is watched at all.
void GameStateManager::Init() {
  GameStateModule& module = *_context;
  if (auto* ads = module.Ads())
    _adsSubscription = ads->OnRewardedAdClose.Subscribe(*this, [this](bool rewarded) {
      if (rewarded) ++_counters->totalRewardedAdsCompleted;
    });
  if (auto* locations = module.Locations();
      locations && locations->HasLocationsController() && !locations->LocationsMaxed()) {
    _buySubscription = locations->BuyNewLocationEvent().Subscribe(*this, [this](int) {
      auto* l = _context ? _context->Locations() : nullptr;
      if (!l || l->LocationsMaxed()) return;
      WatchNextPrice();
    });
    // A smaller index means the next location was already announced. With location 2 unlocked and
    // 3 announced nothing is watched until a purchase; with 2 announced the price of 3 is watched.
    if (locations->LastUnlockedIndex() >= _counters->multimanagementPurchaseAvailable) WatchNextPrice();
  }
  if (auto* purchases = module.InAppPurchases())
    _purchaseSubscription = purchases->OnInAppPurchaseEnd.Subscribe(*this, [this](bool succeeded) {
      if (!succeeded) return;
      ++_counters->timesPaid;
      _counters->OnTimesPaidChange.Raise(_counters->timesPaid);
    });
  if (auto* pause = PauseManager::Instance(*module.GetEngine()))
    _pauseSubscription = pause->OnPauseChange.Subscribe(*this, &GameStateManager::OnPauseChange);
}

// Both callers have checked that Locations() is not null; a new caller must do the same.
void GameStateManager::WatchNextPrice() {
  auto* locations = _context->Locations();
  IPurchasePrice* price = locations->LocationPrice(locations->LastUnlockedIndex() + 1);
  // Keeps a live subscription to the same price instead of renewing it. The pointer is used for
  // this comparison and never followed.
  if (price == _watchedPrice && _priceSubscription.Active()) return;
  StopWatchingPrice();
  if (!price) return;
  _watchedPrice = price;
  _priceSubscription = price->OnCanPayChange.Subscribe(*this, &GameStateManager::OnCanPayChange);
}

void GameStateManager::StopWatchingPrice() {
  // Only the price that was subscribed to, and only once.
  _priceSubscription.Remove();
  _watchedPrice = nullptr;
}

// Announces the next location once. With location 2 unlocked and 2 announced, a payable price sets
// the counter to 3 and raises the event with 3; later changes are ignored until location 3 is
// bought.
void GameStateManager::OnCanPayChange(IPurchasePrice&, bool canPay) {
  auto* locations = _context ? _context->Locations() : nullptr;
  if (!locations || locations->LastUnlockedIndex() < _counters->multimanagementPurchaseAvailable || !canPay) return;
  // Unsubscribes before raising, so price changes caused by the event's handlers do not come back
  // here.
  StopWatchingPrice();
  _counters->multimanagementPurchaseAvailable = locations->LastUnlockedIndex() + 1;
  _counters->OnMultiManagementPurchaseAvailableChange.Raise(_counters->multimanagementPurchaseAvailable);
}

void GameStateManager::OnPauseChange(bool paused) {
  GameStateModule* module = _context.Get();
  // Until the modules are loaded, a pause saves nothing and a resume counts nothing.
  if (!module || !module->GetModulesManager() || !module->GetModulesManager()->IsLoaded()) return;
  auto& time = (*module->GetEngine()).Service<TimeHelper>();
  auto* persistence = module->Persistence();
  if (paused) {
    _counters->pauseLocalTimestamp = time.LocalNowTimestamp();
    // Must come before the next assignment: with sessionSavedGameSeconds already moved up, the
    // difference would be 0 and the seconds since the last pause would be lost.
    _counters->savedGameSeconds = _counters->savedGameSeconds + GameSeconds() - _counters->sessionSavedGameSeconds;
    _counters->sessionSavedGameSeconds = GameSeconds();
    persistence->Save();
    // Drops the span measured at start-up or at an earlier pause, which SaveTimeElapsed would
    // otherwise return again on resume.
    persistence->ResetElapsed();
  } else {
    // Reads the stamp of the record saved at the pause, so it has to run before Clear() below.
    if (persistence->SaveTimeElapsed() > SESSION_PAUSE_ALLOWED) {
      _counters->justPaid = false;
      ++_counters->sessionsCount;
      _counters->OnSessionChange.Raise();
      if (LocalDay(_counters->pauseLocalTimestamp) != LocalDay(time.LocalNowTimestamp())) {
        ++_counters->daysPlayed;
        _counters->OnDayChange.Raise();
      }
    }
    persistence->Clear();
  }
}

// Ends the subscriptions without saving; the module's SaveAtStop writes the record. The counters
// themselves stay in the service for the next manager.
void GameStateManager::Dispose() {
  _pauseSubscription.Remove();
  _adsSubscription.Remove();
  _buySubscription.Remove();
  StopWatchingPrice();
  _purchaseSubscription.Remove();
}

// --- module

GameStateModule::GameStateModule() = default;
// Defaulted here because the header merely forward-declares FtueStateController, while this file
// includes its full definition.
GameStateModule::~GameStateModule() = default;

void GameStateModule::Describe(Fields& fields) {
  FeatureModule::Describe(fields);
  fields.Required("_multiManagementModule", _multiManagementModule);
  fields("_ads", _adsModule);
  fields("_inAppPurchases", _inAppPurchasesModule);
}

// A source set directly wins over the content's module. The cast gives null for an absent module
// or one that is no ad source, and Init then watches no ads.
IRewardedAdSource* GameStateModule::Ads() const {
  return _ads ? _ads : dynamic_cast<IRewardedAdSource*>(_adsModule.Get());
}

IPurchaseResultSource* GameStateModule::InAppPurchases() const {
  return _inAppPurchases ? _inAppPurchases : dynamic_cast<IPurchaseResultSource*>(_inAppPurchasesModule.Get());
}

ILocationsProgress* GameStateModule::Locations() const {
  return dynamic_cast<ILocationsProgress*>(_multiManagementModule.Get());
}

// The record is cleared last because the manager's constructor reads it during set-up.
void GameStateModule::SetupParts(GameStateSettings&) {
  SetupEachPart();
  Persistence()->Clear();
}

}  // namespace bw
