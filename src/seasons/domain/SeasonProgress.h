// A season's experience and level. The tiers the player can claim are the first min(level, unlocked) of the
// track; the level may run ahead of the calendar, never the claims.
#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "primitives/gauges/ExperienceLevel.h"

namespace bw {

class ISeasonCalendar;
class SeasonRewardTier;

class SeasonProgress : public Owner {
 public:
  SeasonProgress(ExperienceLevel experienceLevel, ISeasonCalendar& seasonCalendar,
                 std::vector<SeasonRewardTier*> seasonRewardTiers, int lastLevelFeedback);
  Event<double> OnGainSeasonProgress;
  Event<int> OnLastLevelFeedbackChange;
  Event<> OnLevelUp;
  Event<> OnTiersMadeAvailable;

  int AvailableTiers() const { return _availableTiers; }
  int Level() const { return _experienceLevel.Level(); }
  double NotUsedExperience() const { return _experienceLevel.NotUsedExperience(); }
  double TotalExperience() const { return _experienceLevel.TotalExperience(); }
  double NextLevelCost() const { return _experienceLevel.NextLevelCost(); }
  bool MaxLevel() const { return _experienceLevel.Maxed(); }
  bool AllTiersAvailable() const { return _availableTiers >= TierAmount(); }
  int TierAmount() const { return static_cast<int>(_seasonRewardTiers.size()); }
  int LastLevelFeedback() const { return _lastLevelFeedback; }

  void AddSeasonProgress(double amount);
  void UpdateAvailableTiers();
  void SetLastLevelFeedback(int amount);
  void Dispose();

 private:
  int GetAvailableTiers() const;

  int _availableTiers = 0;
  ExperienceLevel _experienceLevel;
  std::vector<SeasonRewardTier*> _seasonRewardTiers;
  ISeasonCalendar* _seasonCalendar;
  int _lastLevelFeedback = 0;
};

}  // namespace bw
