// Experience levels: state from a total, clamping on the last level, pending and applied level-ups.
#include "primitives/gauges/ExperienceLevel.h"

#include <algorithm>

namespace bw {

namespace {
// Tracks experience against per-level costs, keeping the applied level apart from the level the
// total would reach. AddExperience grows the total and the unspent part but leaves the level
// alone; GetPendingLevelUps works out the reachable level from the total, and LevelUp then spends
// the costs. With n costs, levels run from 1 to n + 1.
constexpr const char* kPastMax = "Tried to increase experience past max level";
}

ExperienceLevel::ExperienceLevel(double totalExperience, std::vector<double> levelCosts)
    : _totalExperience(totalExperience), _levelCosts(std::move(levelCosts)) {
  // Uses the member _levelCosts, because the parameter has already been moved from.
  std::tie(_level, _notUsedExperience) = GetStateFromTotalExperience(_totalExperience, _levelCosts);
  _nextLevelCost = GetLevelCost(_level, _levelCosts);
  _maxLevel = GetMaxLevel(_levelCosts);
}

double ExperienceLevel::GetLevelCost(int level, const std::vector<double>& levelCosts) {
  // The last level has no cost of its own; -1 marks that and keeps at() from going past the end.
  if (level == GetMaxLevel(levelCosts)) return -1;
  return levelCosts.at(static_cast<size_t>(level - 1));
}

std::pair<int, double> ExperienceLevel::GetStateFromTotalExperience(double total, const std::vector<double>& costs) {
  int level = 1;
  double rest = total;
  // With costs {10, 20} and a total of 35, 25 is left at level 2, then 5 at level 3, where the
  // level test ends the loop.
  while (level < GetMaxLevel(costs) && rest >= GetLevelCost(level, costs)) {
    rest -= GetLevelCost(level, costs);
    ++level;
  }
  return {level, rest};
}

double ExperienceLevel::GetExperienceClampedToMaxTotalExperience(double amount) const {
  if (_level == _maxLevel) return 0;
  if (_level + 1 == _maxLevel) return std::clamp(amount, 0.0, _nextLevelCost - _notUsedExperience);
  return amount;
}

void ExperienceLevel::AddExperience(double amount) {
  if (GetExperienceClampedToMaxTotalExperience(amount) != amount) throw std::invalid_argument(kPastMax);
  _totalExperience += amount;
  _notUsedExperience += amount;
}

int ExperienceLevel::GetPendingLevelUps() const {
  const int reached = GetStateFromTotalExperience(_totalExperience, _levelCosts).first;
  return std::clamp(reached - _level, 0, _maxLevel - _level);
}

void ExperienceLevel::LevelUp(int amount) {
  if (_level + amount > _maxLevel) throw std::invalid_argument(kPastMax);
  for (int i = 0; i < amount; ++i) {
    // Pays for the level being left, so it must run before the increment.
    _notUsedExperience -= GetLevelCost(_level, _levelCosts);
    ++_level;
  }
  _nextLevelCost = GetLevelCost(_level, _levelCosts);
}

}  // namespace bw
