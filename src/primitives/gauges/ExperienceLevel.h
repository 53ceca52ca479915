// A level reached by accumulating experience against per-level costs, with level-ups applied explicitly.
#pragma once
#include <stdexcept>
#include <utility>
#include <vector>

namespace bw {

struct ExperienceLevel {
  ExperienceLevel(double totalExperience, std::vector<double> levelCosts);

  static double GetLevelCost(int level, const std::vector<double>& levelCosts);
  static int GetMaxLevel(const std::vector<double>& levelCosts) { return static_cast<int>(levelCosts.size()) + 1; }
  static std::pair<int, double> GetStateFromTotalExperience(double totalExperience,
                                                            const std::vector<double>& levelCosts);

  double GetExperienceClampedToMaxTotalExperience(double amount) const;
  void AddExperience(double amount);  // throws std::invalid_argument past the maximum level
  int GetPendingLevelUps() const;
  void LevelUp(int amount);  // throws std::invalid_argument past the maximum level

  int Level() const { return _level; }
  double TotalExperience() const { return _totalExperience; }
  double NextLevelCost() const { return _nextLevelCost; }
  double NotUsedExperience() const { return _notUsedExperience; }
  const std::vector<double>& LevelCosts() const { return _levelCosts; }
  bool Maxed() const { return _level == _maxLevel; }

 private:
  int _level = 1;
  double _totalExperience = 0;
  double _nextLevelCost = -1;
  double _notUsedExperience = 0;
  std::vector<double> _levelCosts;
  int _maxLevel = 1;
};

}  // namespace bw
