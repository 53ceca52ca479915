// What the runner needs of the event game it is played as, and of that game's season: energy, the seed's base
// date, season progress and the saved in-game state. The season side plugs in through this.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Event.h"
#include "runner/EndlessRunnerMission.h"

namespace bw {

class IEndlessRunnerHost {
 public:
  virtual ~IEndlessRunnerHost() = default;
  // Whole seconds from 1970 to the begin of the event game's window, as stored.
  virtual int64_t SeedBaseSeconds() const = 0;
  virtual double Energy() const = 0;
  virtual double MaxEnergy() const = 0;
  // False, with nothing spent, when there is not enough.
  virtual bool SpendEnergy(double amount) = 0;
  // Seconds until the energy refills to amount, or none when it never will.
  virtual std::optional<double> SecondsUntilEnergy(double amount) const = 0;
  // Seconds until the event game ends.
  virtual double RemainingTime() const = 0;
  virtual bool SeasonEnded() const = 0;
  // The season's level (from 1 on screen), its unspent experience and the cost of the next level.
  virtual int SeasonLevel() const = 0;
  virtual double NotUsedExperience() const = 0;
  virtual double NextLevelCost() const = 0;
  virtual bool SeasonMaxLevel() const = 0;
  // Adds a claimed reward to the season; nothing once the season has ended.
  virtual void AddSeasonProgress(double amount) = 0;
  // The runner's saved state, or none for a fresh game.
  virtual const EndlessRunnerGameStateData* CachedState() const = 0;
  virtual void UpdateCachedState(const EndlessRunnerGameStateData& state) = 0;
  // The player leaves: the game stops being played and the restaurant opens again.
  virtual void Leave() = 0;
  // Term of the game's title and sprite name of its energy, for the title screen.
  virtual std::string TitleTerm() const = 0;
  virtual std::string EnergyIconKey() const = 0;

  Event<> OnSeasonProgressChange;
};

}  // namespace bw
