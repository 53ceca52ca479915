// The wheel over the managers of a restaurant: two sets of eight sectors (seven coin prizes and one of manager
// tokens drawn by rarity), periods from midnight and noon, a settable clock, and restarts on the same files.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/managers/ManagersFixture.h"
#include "liveops/spinwheel/RandomManagerFromRarityModifier.h"
#include "liveops/spinwheel/SpinWheelModule.h"
#include "managers/ManagerTokensReward.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/prices/CurrencyPrice.h"

namespace bw::test {

// Builds a whole wheel from data made in code, on top of the economy, production and managers
// modules of the base fixture. The constructor fills the settings and makes the module but does
// not start it, so Start has to come before a test asks for the controller. The clock keeps a
// pointer to the fixture's own date, so assigning that date moves the wheel's time at its next
// read. RestartAt clears the modules, makes a new wheel from the same settings and loads
// everything again from the files.
struct SettableClock : ITimeProvider {
  DateTicks* now;
  explicit SettableClock(DateTicks* date) : now(date) {}
  DateTicks GetCurrentDate() override { return *now; }
};

struct SpinWheelFixture : ManagersFixture {
  MergeableGeneratorGroup& meals = Group("Meals");
  GeneratorManagerRarity& common = Rarity("Common");
  CurrencyController& tickets = AddCurrency("SpinWheelTickets");
  ScriptableSpinWheelRarity sectorRarity;
  // Held by pointer so a sector's address stays the same while the vector grows; the set entries
  // are given those addresses.
  std::vector<std::unique_ptr<ScriptableDefaultSpinWheelSectorModel>> sectorModels;
  ScriptableSpinWheelSetModel morning, afternoon;
  SpinWheelSettings wheelSettings;
  // Declared after the settings and set models it works from, so it is destroyed before them.
  std::unique_ptr<SpinWheelModule> wheel;
  DateTicks now = DateTicks::FromFields(2026, 3, 2, 9);  // a Monday morning

  SpinWheelFixture() {
    GroupLine("Kitchen", meals);
    for (const char* key : {"Ana", "Bo", "Cy"}) Manager(key, common, meals);
    sectorRarity._key = "Common";
    Fill(morning, 10);
    Fill(afternoon, 1000);
    auto calendar = std::make_unique<DefaultDayOfWeekHourCalendarModel>();
    for (const char* day : DefaultDayOfWeekHourCalendarModel::kWeekdays) {
      auto& sets = calendar->_days[day];
      // One set for each change time: index 0 from midnight, index 1 from second 43200, which is
      // 12 * 3600.
      sets.resize(2);
      sets[0].Set(&morning);
      sets[1].Set(&afternoon);
    }
    calendar->_changeTimes = {0, 43200};
    auto& model = wheelSettings._spinWheelModel;
    model.calendar = std::move(calendar);
    model.maxFreeSpins = 3;
    model.firstTimesThreshold = 2;
    model.spinPrice = std::make_unique<CurrencyPrice>(&tickets, 1, 0.f);
    model.modifiers["ManagersByRarity"] = ModifierModel(2);
    wheelSettings._timeProvider = std::make_unique<SettableClock>(&now);
    UseJsonSaves(wheelSettings);
    MakeWheel();
  }
  ~SpinWheelFixture() override {
    // Runs while the managers, currencies and settings still exist, since members and the base go
    // only after this body.
    if (wheel) wheel->Clear();
  }

  // The maximum is exclusive: 3 and 6 give 3, 4 or 5 tokens to a drawn manager.
  std::unique_ptr<RandomManagerFromRarityModifierModel> ModifierModel(int amount, int min = 3, int max = 6) {
    auto modifier = std::make_unique<RandomManagerFromRarityModifierModel>();
    modifier->_rarity.Set(&common);
    modifier->_managersModule.Set(&managers);
    modifier->_managersAmount = amount;
    modifier->_minTokensAmount = min;
    modifier->_maxTokensAmount = max;
    return modifier;
  }
  // Sectors 0..6 pay base, 2 base ... in coins; sector 7 is manager tokens for two drawn managers.
  void Fill(ScriptableSpinWheelSetModel& set, double base) {
    for (int i = 0; i < 8; ++i) {
      auto& sector = *sectorModels.emplace_back(std::make_unique<ScriptableDefaultSpinWheelSectorModel>());
      sector._rarity.Set(&sectorRarity);
      if (i < 7) {
        // Base 10 gives 10 to 70 coins and base 1000 gives 1000 to 7000, so the value alone tells
        // which set is active.
        sector._reward = std::make_unique<CurrencyReward>(&coins, base * (i + 1));
      } else {
        // Authored with no managers; the modifier below fills the list when the set is built.
        sector._reward = std::make_unique<ManagerTokensReward>(&managers, std::vector<ManagerTokensRewardAmount>{});
        sector._defaultModifiers.push_back(ModifierModel(2));
      }
      auto& entry = set._chances.emplace_back();
      entry._sector.Set(&sector);
      entry._chances = 1;
      // Same as the normal weight, so passing the first-times threshold changes a sector's flag
      // but not its odds.
      entry._firstTimeChances = 1;
    }
  }
  void MakeWheel() {
    wheel = std::make_unique<SpinWheelModule>();
    wheel->SetKey("SpinWheel");
    wheel->SetSettings(&wheelSettings);
  }
  void Start() {
    manager.AddModule(economy);
    manager.AddModule(production);
    manager.AddModule(managers);
    manager.AddModule(*wheel);
    Load(manager);
  }
  // Quits and starts again on the same files, with a new wheel as a new run has.
  void RestartAt(DateTicks date) {
    // The last writes must be on disk before the modules are cleared, or the next load could read
    // an older state.
    saves.WaitAll();
    wheel->Clear();
    managers.Clear();
    production.Clear();
    economy.Clear();
    // Moved only after the old run is cleared, so the old wheel does not see the new date and
    // change its set.
    now = date;
    MakeWheel();
    auto& next = *lists.emplace_back(std::make_unique<ModulesManager>());
    next.AddModule(economy);
    next.AddModule(production);
    next.AddModule(managers);
    next.AddModule(*wheel);
    Load(next);
  }
  SpinWheelController& Wheel() { return *wheel->Controller(); }
  std::string WheelFile() {
    saves.WaitAll();
    return ReadText(Path("SpinWheel_1.gd"));
  }
  std::vector<std::string> ManagerFlags() {
    // Index 7 is the token sector; the last record holds the flags of its latest draw.
    auto& modifiers = Wheel().ActiveSet()->Modifiers().at(7);
    return modifiers.empty() ? std::vector<std::string>{} : modifiers.back().Flags();
  }
};

}  // namespace bw::test
