// The saved form of a running season: its tiers' claims, its event games' energy and in-game state, its
// experience and pass. Plain records written by name; an absent in-game state stays absent on reading.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace bw {

// Holds a running season's save as nested records, each naming its fields in one Describe that
// serves reading and writing alike. The season record at the bottom lists tier records and event
// game records, and a game record may own a runner record with its missions. Nested records are
// held by value, except the runner record, which sits behind a pointer so that it can be absent;
// the game record therefore spells out its own copying.
struct EndlessRunnerMissionData : Describable {
  EndlessRunnerMissionData() = default;
  EndlessRunnerMissionData(double p, bool claimed) : progress(p), isClaimed(claimed) {}
  void Describe(Fields& f) override {
    f("progress", progress);
    f("isClaimed", isClaimed);
  }
  double progress = 0;
  bool isClaimed = false;
};

// The runner's level (from 0) and its three missions: common items, rare items, distance.
struct EndlessRunnerGameStateData : Describable {
  // Missions are told apart by their place in the list alone, so this count and that order belong
  // to the saved form.
  static constexpr size_t kMissions = 3;
  EndlessRunnerGameStateData() : endlessRunnerMissionsData(kMissions) {}
  EndlessRunnerGameStateData(int l, std::vector<EndlessRunnerMissionData> missions)
      : level(l), endlessRunnerMissionsData(std::move(missions)) {
    Normalize();
  }
  void Describe(Fields& f) override {
    f("level", level);
    f("endlessRunnerMissionsData", endlessRunnerMissionsData);
    // A saved list may have any length, so it is fitted once read: two saved missions gain a third
    // at 0 and unclaimed, five keep their first three.
    if (f.Reading()) Normalize();
  }
  // A record with missions missing reads them as 0 and unclaimed; extra entries are dropped.
  void Normalize() { endlessRunnerMissionsData.resize(kMissions); }
  int32_t level = 0;
  std::vector<EndlessRunnerMissionData> endlessRunnerMissionsData;
};

struct EventGameStateData : Describable {
  EventGameStateData() = default;
  EventGameStateData(int64_t previous, double energy, std::string k, std::unique_ptr<EndlessRunnerGameStateData> inGame)
      : previousGenerationTime(previous),
        currentEnergy(energy),
        key(std::move(k)),
        inGameStateData(std::move(inGame)) {}
  // Copies the runner record itself and not the pointer, so two copies never share mission
  // progress; a null one stays null.
  EventGameStateData(const EventGameStateData& o)
      : previousGenerationTime(o.previousGenerationTime),
        currentEnergy(o.currentEnergy),
        key(o.key),
        inGameStateData(o.inGameStateData ? std::make_unique<EndlessRunnerGameStateData>(*o.inGameStateData)
                                          : nullptr) {}
  EventGameStateData& operator=(const EventGameStateData& o) {
    // The temporary selects the move assignment below instead of calling this one again, and the
    // copy is complete before the target changes.
    if (this != &o) *this = EventGameStateData(o);
    return *this;
  }
  // Declaring the copy operations stops the compiler from supplying moves, so they are asked for
  // here; being noexcept, they let a growing vector move its records instead of copying each one.
  EventGameStateData(EventGameStateData&&) noexcept = default;
  EventGameStateData& operator=(EventGameStateData&&) noexcept = default;
  void Describe(Fields& f) override {
    f("previousGenerationTime", previousGenerationTime);
    f("currentEnergy", currentEnergy);
    f("key", key);
    f("inGameStateData", inGameStateData);
  }
  int64_t previousGenerationTime = 0;
  double currentEnergy = 0;
  std::string key;
  // Null when the game has no in-game state to save.
  std::unique_ptr<EndlessRunnerGameStateData> inGameStateData;
};

struct SeasonRewardStateData : Describable {
  SeasonRewardStateData() = default;
  explicit SeasonRewardStateData(bool c) : claimed(c) {}
  void Describe(Fields& f) override { f("claimed", claimed); }
  bool claimed = false;
};

struct SeasonRewardTierStateData : Describable {
  SeasonRewardTierStateData() = default;
  SeasonRewardTierStateData(SeasonRewardStateData free, SeasonRewardStateData premium)
      : freeRewardState(free), premiumRewardState(premium) {}
  void Describe(Fields& f) override {
    f("freeRewardState", freeRewardState);
    f("premiumRewardState", premiumRewardState);
  }
  SeasonRewardStateData freeRewardState, premiumRewardState;
};

struct SeasonEventStateData : Describable {
  void Describe(Fields& f) override {
    f("rewardTiers", rewardTiers);
    f("eventGames", eventGames);
    f("seasonProgress", seasonProgress);
    f("lastLevelFeedback", lastLevelFeedback);
    f("seasonEventPassOwned", seasonEventPassOwned);
    f("currentEventKey", currentEventKey);
  }
  std::vector<SeasonRewardTierStateData> rewardTiers;
  std::vector<EventGameStateData> eventGames;
  double seasonProgress = 0;
  int32_t lastLevelFeedback = 0;
  bool seasonEventPassOwned = false;
  // Compared with the models' keys to find the season to rebuild; it also goes into the backup
  // file's name.
  std::string currentEventKey;
};

}  // namespace bw
