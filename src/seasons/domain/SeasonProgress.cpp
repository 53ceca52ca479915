// Adding season experience, levelling up and making the tiers the level and calendar allow claimable.
#include "seasons/domain/SeasonProgress.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "seasons/domain/SeasonCalendar.h"
#include "seasons/domain/SeasonReward.h"

namespace bw {

SeasonProgress::SeasonProgress(ExperienceLevel experienceLevel, ISeasonCalendar& seasonCalendar,
                               std::vector<SeasonRewardTier*> seasonRewardTiers, int lastLevelFeedback)
    : _experienceLevel(std::move(experienceLevel)),
      _seasonRewardTiers(std::move(seasonRewardTiers)),
      _seasonCalendar(&seasonCalendar),
      _lastLevelFeedback(lastLevelFeedback) {
  _availableTiers = GetAvailableTiers();
}

int SeasonProgress::GetAvailableTiers() const {
  return std::clamp(Level(), 0, std::max(0, _seasonCalendar->UnlockedTiers()));
}

void SeasonProgress::UpdateAvailableTiers() {
  const int now = GetAvailableTiers();
  const int old = _availableTiers;
  if (now - old < 1) return;
  for (int i = old; i < now && i < TierAmount(); ++i)
    _seasonRewardTiers[static_cast<size_t>(i)]->SetRewardsRedeemable();
  _availableTiers = now;
  OnTiersMadeAvailable.Raise();
}

void SeasonProgress::AddSeasonProgress(double amount) {
  const double added = _experienceLevel.GetExperienceClampedToMaxTotalExperience(amount);
  if (!(added > 0)) return;
  _experienceLevel.AddExperience(added);
  const int pending = _experienceLevel.GetPendingLevelUps();
  if (pending > 0 && !_experienceLevel.Maxed()) {
    _experienceLevel.LevelUp(pending);
    UpdateAvailableTiers();
    OnLevelUp.Raise();
  }
  OnGainSeasonProgress.Raise(added);
}

void SeasonProgress::SetLastLevelFeedback(int amount) {
  if (amount <= _lastLevelFeedback) {
    Log::Error("SeasonProgress", "Amount is lower or equal than last Level Feedback");
    return;
  }
  _lastLevelFeedback = amount;
  OnLastLevelFeedbackChange.Raise(amount);
}

void SeasonProgress::Dispose() {
  _seasonRewardTiers.clear();
  OnLevelUp.Clear();
  OnGainSeasonProgress.Clear();
}

}  // namespace bw
