// The season's frame: remaining time, calendar unlocks, the skip countdown and its event games' windows and
// energy; entering and leaving an event game; its saved state.
#include "seasons/domain/SeasonEvent.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"

namespace bw {

// Runs one season: UpdateDate moves the remaining time, the calendar, the skip tier and the event
// games forward, in that order, and the play methods let one game at a time be entered. Calendar,
// progress, pass and skip tier are used without null tests, so all four must be given. End closes
// the purchases and tells listeners while the object stays readable; Dispose also disposes of the
// parts and clears the season's own events.
SeasonEvent::SeasonEvent(std::string key, int seasonNumber,
                         std::vector<std::unique_ptr<SeasonRewardTier>> seasonRewardTiers,
                         std::vector<std::unique_ptr<EventGame>> eventGames, std::unique_ptr<ISeasonCalendar> calendar,
                         std::unique_ptr<SeasonProgress> seasonProgress, DateRange dateRange,
                         std::unique_ptr<SeasonPass> seasonPass, std::unique_ptr<SkipTier> skipTier)
    : _key(std::move(key)),
      _seasonNumber(seasonNumber),
      _seasonRewardTiers(std::move(seasonRewardTiers)),
      _eventGames(std::move(eventGames)),
      _seasonRewardTierUnlockCalendar(std::move(calendar)),
      _dateRange(dateRange),
      _seasonPass(std::move(seasonPass)),
      _seasonProgress(std::move(seasonProgress)),
      _skipTier(std::move(skipTier)) {}

SeasonEvent::~SeasonEvent() { Dispose(); }

void SeasonEvent::Initialize(DateTicks now) {
  UpdateRemainingTime(now);
  for (auto& game : _eventGames) {
    game->Initialize(now);
    // An open game is credited for the time away, flagged as offline; a closed one gets nothing.
    if (game->Active()) game->GenerateEnergy(now, true);
  }
}

void SeasonEvent::UpdateDate(DateTicks now) {
  UpdateRemainingTime(now);
  CheckCalendar(now);
  _skipTier->Tick(now);
  for (auto& game : _eventGames) {
    // The state is updated before Active is asked, so a game that opens or closes on this frame is
    // treated by its new state.
    game->UpdateState(now);
    if (game->Active()) game->GenerateEnergy(now, false);
  }
}

void SeasonEvent::UpdateRemainingTime(DateTicks now) {
  const auto seconds =
      static_cast<float>(_dateRange.EndDate().ticks - now.ticks) / static_cast<float>(DateTicks::kPerSecond);
  // Past the end date this stays at 0 rather than going negative.
  _remainingTime = std::clamp(seconds, 0.0f, std::numeric_limits<float>::max());
}

void SeasonEvent::CheckCalendar(DateTicks now) {
  auto& calendar = *_seasonRewardTierUnlockCalendar;
  const int before = calendar.UnlockedTiers();
  try {
    calendar.UpdateUnlockedTiers(_dateRange.BeginDate(), now, static_cast<int>(_seasonRewardTiers.size()),
                                 *_seasonPass);
  } catch (const std::logic_error& e) {
    // A clock set back (device time replaced by network time) is the device's doing, not a fault: the count is kept
    // and the rest of the frame goes on.
    if (!_calendarFailureLogged) Log::Warn("SeasonEvent", e.what());
    _calendarFailureLogged = true;
    return;
  }
  const int after = calendar.UnlockedTiers();
  if (after - before <= 0) return;
  // Progress is updated before the event is raised, so listeners see the newly opened tiers. Going
  // from 3 to 5 raises 2.
  _seasonProgress->UpdateAvailableTiers();
  OnUnlockSeasonRewardTier.Raise(after - before);
}

void SeasonEvent::StartPlayingEventGame(EventGame* eventGame) {
  if (_eventGamePlaying) throw std::logic_error("Tried to Start Playing an EventGame while playing another one");
  if (!eventGame) throw std::invalid_argument("EventGame cannot be null");
  if (_ended) throw std::logic_error("Tried to Start Playing an EventGame of an ended season");
  eventGame->StartPlaying();
  // Set only after the game has accepted, so a throw from its StartPlaying leaves no game marked
  // as playing.
  _eventGamePlaying = eventGame;
  OnStartPlayingEventGame.Raise(*eventGame);
  // Stays true after the game is left, until ClearWasPlayingAnEventGame.
  _wasPlayingAnEventGame = true;
}

void SeasonEvent::StopPlayingCurrentEventGame() {
  if (!_eventGamePlaying) throw std::logic_error("Tried to Stop Playing Current Event Game, currently not playing");
  // Cleared before the calls below, so their listeners already find no game playing.
  auto* game = std::exchange(_eventGamePlaying, nullptr);
  game->StopPlaying();
  OnStopPlayingEventGame.Raise();
}

EventGame* SeasonEvent::GetFirstEventGameActive() const {
  for (auto& game : _eventGames)
    if (game->Active()) return game.get();
  return nullptr;
}

EventGame* SeasonEvent::GetLastEventGame() const {
  EventGame* last = nullptr;
  // Of games ending at the same time the first listed wins; ended games count too, and an empty
  // list gives null.
  for (auto& game : _eventGames)
    if (!last || game->GetDateRange().EndDate() > last->GetDateRange().EndDate()) last = game.get();
  return last;
}

EventGame* SeasonEvent::FindEventGame(const std::string& key) const {
  for (auto& game : _eventGames)
    if (game->Key() == key) return game.get();
  return nullptr;
}

SeasonEventStateData SeasonEvent::GetStateData() const {
  SeasonEventStateData data;
  // LoadRewardTiers matches these by position, so their order must stay that of the track.
  for (auto& tier : _seasonRewardTiers) data.rewardTiers.push_back(tier->GetStateData());
  for (auto& game : _eventGames) data.eventGames.push_back(game->GetStateData());
  data.seasonProgress = _seasonProgress->TotalExperience();
  data.lastLevelFeedback = _seasonProgress->LastLevelFeedback();
  data.seasonEventPassOwned = _seasonPass->Obtained();
  data.currentEventKey = _key;
  return data;
}

void SeasonEvent::End() {
  if (_ended) return;
  // Set before the event, so a listener that calls End again changes nothing.
  _ended = true;
  _seasonPass->Close();
  _skipTier->Close();
  OnEnd.Raise();
}

void SeasonEvent::Dispose() {
  if (_disposed) return;
  _disposed = true;
  // A later End then returns early and raises nothing.
  _ended = true;
  for (auto& tier : _seasonRewardTiers) tier->Dispose();
  for (auto& game : _eventGames) game->Dispose();
  _seasonProgress->Dispose();
  _skipTier->Dispose();
  _seasonPass->Close();
  _seasonPass->Dispose();
  OnEnd.Clear();
  OnStartPlayingEventGame.Clear();
  OnStopPlayingEventGame.Clear();
  OnUnlockSeasonRewardTier.Clear();
}

}  // namespace bw
