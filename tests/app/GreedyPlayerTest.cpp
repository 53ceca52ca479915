// The pace of the shipped content: a greedy player that every half second first does what a tutorial's arrow or hand
// points at, as a player who follows them would (taps what the arrow sits on, drags where the hand glides, watches
// the ad it leads to), then merges what it can and takes the biggest step it can afford (the next restaurant, a line, a
// base level, a slot, an item), takes every free manager chest, levels up and assigns every manager it can, claims
// every free reward the season's track offers and, once the season's runner vehicle parks on the road, rides it steered
// round the obstacles until a mission is done, played from a fresh save on the virtual clock. Its milestones are
// printed, and each must come within reach of a patient player.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "ReachRestaurant.h"
#include "RunnerAutopilot.h"
#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"
#include "framework/gamestate/FtueStateController.h"
#include "framework/gamestate/GameStateCounters.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"
#include "managers/GeneratorManagerController.h"
#include "managers/GeneratorManagersController.h"
#include "managers/GeneratorManagersModule.h"
#include "managers/ManagerContentPacksModule.h"
#include "presentation/screens/ScreenBehaviour.h"
#include "presentation/screens/ViewManager.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "seasons/domain/SeasonReward.h"
#include "tutorials/view/TutorialsView.h"

using namespace bw;

namespace {

constexpr double kStep = 0.5;         // seconds between two decisions
constexpr double kRideAgain = 1200;   // a player back at the runner when an energy has refilled
constexpr int kRidesPerVisit = 5;     // the energy a full tank holds
constexpr double kLongestRide = 240;  // seconds; a ride that never ends is a fault
constexpr double kAdLength = 4.5;     // the test card's countdown, sat through to its reward
const std::string kAdClose = "TestRewardedAdCard/Card/Window/Close";
const std::string kRunnerLeave = "RunnerTitleScreen/Panel/Buttons/Leave";

struct Milestones {
  double firstMerge = -1, level5 = -1, firstManager = -1, second = -1, third = -1, firstSeasonTier = -1;
  double runnerParked = -1, firstRunnerMission = -1;
  double flowEnded = -1;  // the guided first steps, which hold the season's button and runner lane back
  int rides = 0;
  int pointersFollowed = 0;  // taps and drags the arrows and hands asked for
  double longestWait = 0;    // the longest stretch with nothing to buy
};

class GreedyPlayer {
 public:
  explicit GreedyPlayer(PlaytestRunner& runner) : _runner(runner) {}

  // Plays until the third restaurant is bought or the time is up.
  Milestones Play(double hours) {
    EXPECT_TRUE(test::ReachRestaurant(_runner)) << _runner.Error();
    while (_now < hours * 3600 && _milestones.third < 0) {
      // The runner has screens of its own, which its rides see to.
      const bool inRunner = Shown(kRunnerLeave);
      const bool followed = !inRunner && FollowPointer();
      if (!inRunner && !followed) CloseScreens();
      if (Decide()) {
        _milestones.longestWait = std::max(_milestones.longestWait, _now - _lastStep);
        _lastStep = _now;
      }
      if (_milestones.flowEnded < 0 &&
          GetEngine().Service<GameStateCounters>().currentFirstTimeFlowStep >= FtueStateController::LastStep)
        _milestones.flowEnded = _now;
      // What a pointer just opened comes before the road.
      if (!followed) Ride();
      Wait(kStep);
    }
    return _milestones;
  }

 private:
  bool Line(const std::string& line) {
    const bool ok = _runner.Line(line);
    EXPECT_TRUE(ok) << line << ": " << _runner.Error();
    return ok;
  }
  // Every frame the player lives through counts into its time, the runner's and the restaurant changes' too.
  void Wait(double seconds) {
    Line("wait " + std::to_string(seconds));
    _now += seconds;
  }
  bool Shown(const std::string& name) { return GetEngine().FindAll(name).size() == 1; }
  bool Await(const std::string& name, double seconds) {
    for (double waited = 0; waited < seconds && !Shown(name); waited += 0.25) Wait(0.25);
    return Shown(name);
  }
  bool WaitFor(const std::string& name, double seconds) {
    const bool came = Await(name, seconds);
    EXPECT_TRUE(came) << name << " never came";
    return came;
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
  // The unlock popups of new items and levels are closed as a player would, with the back key; a chest's cards, a
  // new manager and a prize are tapped through instead.
  void CloseScreens() {
    if (GetEngine().Service<ViewManager>().CurrentScreens().empty()) return;
    for (const char* name : {"OpenChestScreen/TapArea", "ManagerLevelUpScreen/TapArea", "RewardScreen/Claim"})
      if (Object* object = Shown(name) ? GetEngine().Find(name) : nullptr; object && OnTop(*object))
        return (void)Line(std::string("tap ") + name);
    Line("key back");
  }
  // What the one arrow or hand on show points at, done with a real touch: an ad it leads to is watched to its end.
  // A pointer under another screen waits for that screen to close. Whether it did something.
  bool FollowPointer() {
    if (Shown(kAdClose)) {
      Wait(kAdLength);
      return Line("tap " + kAdClose);
    }
    WorldBehaviour* marker = nullptr;
    for (Object* object : GetEngine().FindAll("Tutorials"))
      if (auto* view = object->GetComponent<TutorialsView>(); view && view->Shown()) marker = view->Shown();
    if (!marker) return false;
    auto* hand = dynamic_cast<TutorialHand*>(marker);
    Object* target = hand ? hand->Target() : marker->GetObject().Parent();
    Object* origin = hand ? hand->Origin() : nullptr;
    if (!target || (hand && !origin) || !OnTop(*target)) return false;
    // A target still scrolling into view or held by a guided camera is tried again next time.
    const bool done =
        hand ? _runner.Line("drag " + origin->Path() + " " + target->Path()) : _runner.Line("tap " + target->Path());
    if (done) ++_milestones.pointersFollowed;
    return done;
  }
  // Whether a touch on the object reaches the top screen's content (or the world, with no screen open).
  bool OnTop(const Object& object) {
    ScreenBehaviour* top = GetEngine().Service<ViewManager>().CurrentScreen();
    return !top || &object == &top->GetObject() || object.IsChildOf(top->GetObject());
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
    TakeManagers(*production);
    TakeSeasonRewards();

    MultiManagementController& chain = *locations->Controller();
    if (chain.CanBuyNextLocation() && chain.TryBuyNextLocation()) {
      (chain.LastUnlockedIndex() == 1 ? _milestones.second : _milestones.third) = _now;
      chain.TryGoToNextLocation();
      Wait(3);
      for (int i = 0; i < 8 && !GetEngine().Service<ViewManager>().CurrentScreens().empty(); ++i)
        CloseScreens(), Wait(0.5);
      EXPECT_TRUE(test::ReachRestaurant(_runner)) << _runner.Error();
      return true;
    }
    for (auto* line : lines)
      if (line->CanPurchaseUnlock()) return (void)line->PurchaseUnlock(), true;
    // A line with nothing on its board holds up the lines after it: its first item comes first, saved up for.
    for (auto* line : lines)
      if (line->Unlocked() && line->ItemsBoughtTotalValue() == 0) return line->CanBuyItem() && line->TryBuyItem();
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
  // What costs nothing: the free chests on offer, each level that the tokens already pay for, and a line for each
  // manager that has none, as the managers' tutorial asks.
  void TakeManagers(MergeableGeneratorsModule& production) {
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
      if (manager->Owned() && !manager->CurrentGenerator())
        if (MergeableGeneratorController* line = FreeLine(production, *managers->Controller(), *manager))
          manager->SwapCurrentGenerator(&line->Model(), &production);
    }
  }
  // An unlocked line of the manager's group that no manager works yet.
  static MergeableGeneratorController* FreeLine(MergeableGeneratorsModule& production,
                                                GeneratorManagersController& managers,
                                                GeneratorManagerController& manager) {
    for (auto* line : production.Controller()->Generators()) {
      if (!line->Unlocked() || line->Model().Group() != manager.Model().Group()) continue;
      const auto& all = managers.Managers();
      if (std::none_of(all.begin(), all.end(),
                       [&](auto* other) { return other->CurrentGenerator() == &line->Model(); }))
        return line;
    }
    return nullptr;
  }
  // The season's runner, entered as a player does: the vehicle parked on the road, then Ride. Rides until a mission
  // is done or the energy is out, claims what is done and goes back; with no mission done it comes back later.
  // The season's tutorial may have led the player in through the season's popup instead: it rides from there.
  void Ride() {
    std::string vehicle;
    for (const char* name : {"RunnerRoadVehicle_Street", "RunnerRoadVehicle_Lane"})
      if (Shown(std::string(name) + "/Parked")) vehicle = name;
    if (!vehicle.empty() && _milestones.runnerParked < 0) _milestones.runnerParked = _now;
    const bool inside = Shown(kRunnerLeave);
    // The vehicle is in the world, out of reach while a screen is open.
    const bool screenOpen = !GetEngine().Service<ViewManager>().CurrentScreens().empty();
    if (!inside && (_milestones.firstRunnerMission >= 0 || _now < _nextRide || vehicle.empty() || screenOpen)) return;
    if (!inside) {
      // A vehicle out of reach (the camera held still by a guided step) is tried again next time.
      if (!_runner.Line("tap " + vehicle)) return;
      if (!Await("RunnerEnterScreen/Window/Play", 5)) return;
      Wait(0.5);
      Line("tap RunnerEnterScreen/Window/Play");
      if (!WaitFor(kRunnerLeave, 20)) return;
    }
    _nextRide = _now + kRideAgain;
    Wait(0.5);
    for (int ride = 0; ride < kRidesPerVisit && _milestones.firstRunnerMission < 0; ++ride) {
      const std::string go = Shown("RunnerTitleScreen/Panel/Buttons/Start") ? "Start" : "Retry";
      Line("tap RunnerTitleScreen/Panel/Buttons/" + go);
      Wait(1);
      if (Shown(kRunnerLeave)) break;  // refused: the energy is out
      ++_milestones.rides;
      for (double t = 0; t < kLongestRide && !Shown(kRunnerLeave); t += 1.0 / 60) {
        bench::SteerRunner(GetEngine());
        _runner.Frames(1);
        _now += 1.0 / 60;
      }
      if (!WaitFor(kRunnerLeave, 10)) return;
      Wait(0.5);
      for (const char* mission : {"Common", "Rare", "Distance"}) {
        if (!Shown(std::string("Missions/") + mission + "/Claim")) continue;
        Line(std::string("tap Missions/") + mission + "/Claim");
        Wait(2);
        if (_milestones.firstRunnerMission < 0) _milestones.firstRunnerMission = _now;
      }
    }
    Line("tap " + kRunnerLeave);
    EXPECT_TRUE(test::ReachRestaurant(_runner)) << _runner.Error();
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
  double _nextRide = 0;
};

std::string Elapsed(double seconds) {
  if (seconds < 0) return "not reached";
  const int s = static_cast<int>(seconds);
  return std::to_string(s / 3600) + "h" + (s / 60 % 60 < 10 ? "0" : "") + std::to_string(s / 60 % 60) + "m" +
         (s % 60 < 10 ? "0" : "") + std::to_string(s % 60) + "s";
}

}  // namespace

TEST(GreedyPlayerTest, ReachesEveryMilestoneOfTheChain) {
  PlaytestOptions options = test::ShippedOptions();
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
            << ", guided first steps ended " << Elapsed(pace.flowEnded) << ", runner's vehicle parked "
            << Elapsed(pace.runnerParked) << ", first runner mission " << Elapsed(pace.firstRunnerMission) << " after "
            << pace.rides << " rides; " << pace.pointersFollowed << " pointers followed; longest wait for a next step "
            << Elapsed(pace.longestWait) << "\n";
  EXPECT_EQ(Log::ErrorCount(), 0);
  Log::ResetErrorCount();
  EXPECT_GE(pace.firstMerge, 0);
  EXPECT_GE(pace.level5, pace.firstMerge);
  EXPECT_GE(pace.firstManager, 0) << "no manager came within the first restaurant's reach";
  EXPECT_GE(pace.firstSeasonTier, 0) << "the season's track offered nothing to claim";
  EXPECT_GE(pace.flowEnded, 0) << "the guided first steps never ended";
  EXPECT_GE(pace.runnerParked, 0) << "the season's runner vehicle never parked on the road";
  EXPECT_LT(pace.runnerParked, pace.second) << "the runner was first met after the first restaurant";
  EXPECT_GE(pace.firstRunnerMission, pace.runnerParked) << "no runner mission was done";
  EXPECT_GE(pace.second, pace.level5);
  EXPECT_GE(pace.third, pace.second);
}
