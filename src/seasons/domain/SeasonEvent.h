// A running season: its track of tiers, its experience, its pass, its skip-tier purchase and its event games,
// driven by the date every frame. Holders keep it by shared pointer, so a season that ended under an open popup
// stays readable; once ended it grants, charges and enters nothing.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/time/DateRange.h"
#include "seasons/domain/EventGame.h"
#include "seasons/domain/SeasonCalendar.h"
#include "seasons/domain/SeasonEventStateData.h"
#include "seasons/domain/SeasonPass.h"
#include "seasons/domain/SeasonProgress.h"
#include "seasons/domain/SeasonReward.h"
#include "seasons/domain/SkipTier.h"

namespace bw {

class SeasonEvent : public Owner {
 public:
  SeasonEvent(std::string key, int seasonNumber, std::vector<std::unique_ptr<SeasonRewardTier>> seasonRewardTiers,
              std::vector<std::unique_ptr<EventGame>> eventGames, std::unique_ptr<ISeasonCalendar> calendar,
              std::unique_ptr<SeasonProgress> seasonProgress, DateRange dateRange,
              std::unique_ptr<SeasonPass> seasonPass, std::unique_ptr<SkipTier> skipTier);
  ~SeasonEvent() override;

  Event<> OnEnd;
  Event<EventGame&> OnStartPlayingEventGame;
  Event<> OnStopPlayingEventGame;
  Event<int> OnUnlockSeasonRewardTier;

  const std::vector<std::unique_ptr<SeasonRewardTier>>& SeasonRewardTiers() const { return _seasonRewardTiers; }
  const std::vector<std::unique_ptr<EventGame>>& EventGames() const { return _eventGames; }
  ISeasonCalendar& SeasonRewardTierUnlockCalendar() const { return *_seasonRewardTierUnlockCalendar; }
  const DateRange& GetDateRange() const { return _dateRange; }
  SeasonPass& GetSeasonPass() const { return *_seasonPass; }
  bool Ended() const { return _ended; }
  const std::string& Key() const { return _key; }
  int SeasonNumber() const { return _seasonNumber; }
  float RemainingTime() const { return _remainingTime; }
  EventGame* EventGamePlaying() const { return _eventGamePlaying; }
  SkipTier& GetSkipTier() const { return *_skipTier; }
  SeasonProgress& GetSeasonProgress() const { return *_seasonProgress; }
  bool WasPlayingAnEventGame() const { return _wasPlayingAnEventGame; }

  void Initialize(DateTicks now);
  void UpdateDate(DateTicks now);
  void UpdateRemainingTime(DateTicks now);
  void CheckCalendar(DateTicks now);
  // Throws std::logic_error while another game is playing or once the season ended, std::invalid_argument for none.
  void StartPlayingEventGame(EventGame* eventGame);
  void StopPlayingCurrentEventGame();
  void ClearWasPlayingAnEventGame() { _wasPlayingAnEventGame = false; }
  bool IsEventGameActive() const { return GetFirstEventGameActive() != nullptr; }
  EventGame* GetFirstEventGameActive() const;
  EventGame* GetLastEventGame() const;
  EventGame* FindEventGame(const std::string& key) const;
  SeasonEventStateData GetStateData() const;
  // Marks the season ended, closes its purchases and raises OnEnd; a second call does nothing.
  void End();
  void Dispose();

 private:
  std::string _key;
  int _seasonNumber = 0;
  bool _ended = false;
  bool _disposed = false;
  bool _calendarFailureLogged = false;
  float _remainingTime = 0;
  EventGame* _eventGamePlaying = nullptr;
  bool _wasPlayingAnEventGame = false;
  std::vector<std::unique_ptr<SeasonRewardTier>> _seasonRewardTiers;
  std::vector<std::unique_ptr<EventGame>> _eventGames;
  std::unique_ptr<ISeasonCalendar> _seasonRewardTierUnlockCalendar;
  DateRange _dateRange;
  std::unique_ptr<SeasonPass> _seasonPass;
  std::unique_ptr<SeasonProgress> _seasonProgress;
  std::unique_ptr<SkipTier> _skipTier;
};

}  // namespace bw
