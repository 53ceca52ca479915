// The pace of the shipped content: a greedy player that every half second merges what it can, then takes the
// biggest step it can afford (the next restaurant, a line, a base level, a slot, an item), takes every free manager
// chest, levels up every manager whose tokens suffice and claims every free reward the season's track offers, played
// from a fresh
// save on the virtual clock. Its milestones are printed, and each must come within reach of a patient player.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "ReachRestaurant.h"
#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"
#include "managers/GeneratorManagerController.h"
#include "managers/GeneratorManagersController.h"
#include "managers/GeneratorManagersModule.h"
#include "managers/ManagerContentPacksModule.h"
#include "presentation/screens/ViewManager.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "seasons/domain/SeasonReward.h"

using namespace bw;

namespace {

constexpr double kStep = 0.5;  // seconds between two decisions

struct Milestones {
  // The runner's first mission joins these once a season's event game can be entered from the restaurant.
  double firstMerge = -1, level5 = -1, firstManager = -1, second = -1, third = -1, firstSeasonTier = -1;
  double longestWait = 0;  // the longest stretch with nothing to buy
};

class GreedyPlayer {
 public:
  explicit GreedyPlayer(PlaytestRunner& runner) : _runner(runner) {}

  // Plays until the third restaurant is bought or the time is up.
  Milestones Play(double hours) {
    EXPECT_TRUE(test::ReachRestaurant(_runner)) << _runner.Error();
    for (double t = 0; t < hours * 3600 && _milestones.third < 0; t += kStep) {
      _now = t;
      CloseScreens();
      if (Decide()) {
        _milestones.longestWait = std::max(_milestones.longestWait, _now - _lastStep);
        _lastStep = _now;
      }
      Line("wait " + std::to_string(kStep));
    }
    return _milestones;
  }

 private:
  bool Line(const std::string& line) {
    const bool ok = _runner.Line(line);
    EXPECT_TRUE(ok) << line << ": " << _runner.Error();
    return ok;
  }
  Engine& GetEngine() { return _runner.App().GetEngine(); }
  template <class T>
  T* Find() {
    ModulesManager* list = GetEngine().Service<ScenesManager>().CurrentModulesManager();
    if (!list || !list->IsLoaded()) return nullptr;
    for (Module* module : list->Modules())
      if (auto* found = dynamic_cast<T*>(module)) return found;
    return nullptr;
  }
  // The unlock popups of new items and levels are closed as a player would, with the back key.
  void CloseScreens() {
    if (!GetEngine().Service<ViewManager>().CurrentScreens().empty()) Line("key back");
  }
  // Whether it bought something.
  bool Decide() {
    auto* production = Find<MergeableGeneratorsModule>();
    auto* locations = Find<MultiManagementModule>();
    if (!production || !production->Controller() || !locations || !locations->Controller()) return false;
    const auto& lines = production->Controller()->Generators();
    for (auto* line : lines) MergeAll(*line);
    for (auto* line : lines)
      if (line->GetHighestItemLevel() >= 5 && _milestones.level5 < 0) _milestones.level5 = _now;
    TakeManagers();
    TakeSeasonRewards();

    MultiManagementController& chain = *locations->Controller();
    if (chain.CanBuyNextLocation() && chain.TryBuyNextLocation()) {
      (chain.LastUnlockedIndex() == 1 ? _milestones.second : _milestones.third) = _now;
      chain.TryGoToNextLocation();
      Line("wait 3");
      for (int i = 0; i < 8 && !GetEngine().Service<ViewManager>().CurrentScreens().empty(); ++i)
        CloseScreens(), Line("wait 0.5");
      EXPECT_TRUE(test::ReachRestaurant(_runner)) << _runner.Error();
      return true;
    }
    for (auto* line : lines)
      if (line->CanPurchaseUnlock()) return (void)line->PurchaseUnlock(), true;
    for (auto* line : lines)
      if (line->CanPurchaseBaseLevel()) return (void)line->TryPurchaseBaseLevel(), true;
    for (auto* line : lines) {
      if (line->CanUnlockSlot()) return (void)line->TryUnlockSlot(), true;
      if (line->CanBuySlot()) return (void)line->BuySlot(), true;
    }
    // The item of the line whose next item costs the most: the best one still affordable.
    MergeableGeneratorController* best = nullptr;
    for (auto* line : lines)
      if (line->CanBuyItem() && (!best || line->BuyItemCost() > best->BuyItemCost())) best = line;
    if (best) best->TryBuyItem();
    return best != nullptr;
  }
  // What costs nothing: the free chests on offer, then each level that the tokens already pay for.
  void TakeManagers() {
    if (auto* packs = Find<ManagerContentPacksModule>(); packs && packs->Controller()) {
      const auto offered = packs->Controller()->ActiveContentPacks();
      for (ManagerContentPack* pack : offered)
        if (!pack->PurchaseWithAds() && pack->Price() <= 0) packs->Controller()->PurchaseContentPack(*pack);
    }
    auto* managers = Find<GeneratorManagersModule>();
    if (!managers || !managers->Controller()) return;
    for (GeneratorManagerController* manager : managers->Controller()->Managers()) {
      if (manager->CanLevelUp()) manager->TryLevelUp();
      if (manager->Owned() && _milestones.firstManager < 0) _milestones.firstManager = _now;
    }
  }
  void TakeSeasonRewards() {
    auto* seasons = Find<SeasonEventsModule>();
    SeasonEvent* season = seasons ? seasons->CurrentEvent() : nullptr;
    if (!season) return;
    for (const auto& tier : season->SeasonRewardTiers())
      if (tier->FreeReward().CanClaim() && tier->FreeReward().Claim() && _milestones.firstSeasonTier < 0)
        _milestones.firstSeasonTier = _now;
  }
  void MergeAll(MergeableGeneratorController& line) {
    for (bool merged = true; merged;) {
      merged = false;
      const auto& items = line.Items();
      for (size_t a = 0; a < items.size() && !merged; ++a)
        for (size_t b = a + 1; b < items.size() && !merged; ++b)
          if (line.CanMerge(items[b].get(), items[a].get())) {
            line.Merge(items[b].get(), items[a].get());
            merged = true;
            if (_milestones.firstMerge < 0) _milestones.firstMerge = _now;
          }
    }
  }

  PlaytestRunner& _runner;
  Milestones _milestones;
  double _now = 0;
  double _lastStep = 0;
};

std::string Elapsed(double seconds) {
  if (seconds < 0) return "not reached";
  const int s = static_cast<int>(seconds);
  return std::to_string(s / 3600) + "h" + (s / 60 % 60 < 10 ? "0" : "") + std::to_string(s / 60 % 60) + "m" +
         (s % 60 < 10 ? "0" : "") + std::to_string(s % 60) + "s";
}

}  // namespace

TEST(GreedyPlayerTest, ReachesEveryMilestoneOfTheChain) {
  PlaytestOptions options;
  options.app.contentDir = BRASSWICK_CONTENT_DIR;
#ifdef BRASSWICK_GENERATED_AUDIO_DIR
  options.app.soundsDir = BRASSWICK_GENERATED_AUDIO_DIR;
#endif
  std::ostringstream out, err;
  auto previous = Log::SetSink([](LogLevel, const std::string&) {});
  Log::ResetErrorCount();
  Milestones pace;
  {
    PlaytestRunner runner(options, out, err);
    pace = GreedyPlayer(runner).Play(12);
  }
  Log::SetSink(previous);
  std::cout << "greedy pace: first merge " << Elapsed(pace.firstMerge) << ", level 5 " << Elapsed(pace.level5)
            << ", first manager " << Elapsed(pace.firstManager) << ", second restaurant " << Elapsed(pace.second)
            << ", third " << Elapsed(pace.third) << ", first season tier " << Elapsed(pace.firstSeasonTier)
            << "; longest wait for a next step " << Elapsed(pace.longestWait) << "\n";
  EXPECT_EQ(Log::ErrorCount(), 0);
  Log::ResetErrorCount();
  EXPECT_GE(pace.firstMerge, 0);
  EXPECT_GE(pace.level5, pace.firstMerge);
  EXPECT_GE(pace.firstManager, 0) << "no manager came within the first restaurant's reach";
  EXPECT_GE(pace.firstSeasonTier, 0) << "the season's track offered nothing to claim";
  EXPECT_GE(pace.second, pace.level5);
  EXPECT_GE(pace.third, pace.second);
}
