// The shipped tutorials through the whole game: the playtest scripts reach step 18 with every step accepted in
// order, with and without restarts, and from a save whose counter an earlier build left behind; the arrows' trips into
// the upgrade and manager popups; a line open before its turn; and the view's markers, which go home once whatever
// their callers repeat.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "framework/gamestate/FtueStateController.h"
#include "framework/locations/MultiManagementModule.h"
#include "managers/GeneratorManagerController.h"
#include "managers/GeneratorManagersController.h"
#include "managers/GeneratorManagersModule.h"
#include "platform/TempFolder.h"
#include "presentation/screens/ViewManager.h"
#include "production/lines/MergeableGeneratorController.h"
#include "production/module/MergeableGeneratorsController.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "tutorials/managers/ManagerTutorialController.h"
#include "tutorials/upgrade/UpgradeItemPurchaseLevelTutorialController.h"
#include "tutorials/view/TutorialsView.h"

using namespace bw;

namespace {

const std::filesystem::path kTests = std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests";

struct Game {
  test::TempFolder data;
  PlaytestOptions options;
  std::ostringstream out, err;
  std::unique_ptr<PlaytestRunner> runner;
  std::vector<int> accepted;  // the steps announced, in order
  Subscription watching;

  explicit Game(std::filesystem::path testContent = {}) {
    options = test::ShippedOptions(data.Path());
    options.app.testContentDir = std::move(testContent);
    Log::ResetErrorCount();
    runner = std::make_unique<PlaytestRunner>(options, out, err);
  }
  ~Game() {
    runner.reset();
    Log::ResetErrorCount();
  }
  Engine& GetEngine() { return runner->App().GetEngine(); }
  GameStateModule* GameState() { return GetEngine().Service<Assets>().LoadNow<GameStateModule>("GameState"); }
  FtueStateController* Ftue() {
    auto* module = GameState();
    return module ? module->GetFtueStateController() : nullptr;
  }
  int Step() { return Ftue() ? static_cast<int>(Ftue()->CurrentFirstTimeFlowStep()) : -1; }
  // Every game started listens again: a restart builds a new counter.
  void Listen() {
    FtueStateController* ftue = Ftue();
    if (!ftue) return;
    watching.Remove();
    watching = ftue->OnFirstTimeFlowStepRegister.Subscribe(
        *ftue, [this](EFirstTimeFlowStep step) { accepted.push_back(static_cast<int>(step)); });
  }
  // The terms of use come first: the tutorials' steps follow theirs.
  void AcceptTerms() {
    for (const char* line : {"wait-for TermsOfUse/AcceptButton", "wait 0.5", "tap TermsOfUse/AcceptButton"}) Line(line);
  }
  bool Line(const std::string& line) {
    const bool ok = runner->Line(line);
    EXPECT_TRUE(ok) << line << ": " << runner->Error();
    return ok;
  }
  // The wheel's prize is coins or a chest, as the day draws it: take whatever came and close the wheel.
  void TakeTheWheelsPrize() {
    Line("wait 4");
    for (int i = 0; i < 40; ++i) {
      if (runner->Line("expect-gone RewardScreen") && runner->Line("expect-gone OpenChestScreen")) break;
      if (!runner->Line("tap RewardScreen/Claim")) runner->Line("tap OpenChestScreen/TapArea");
      Line("wait 1.5");
    }
    Line("wait 1");
    Line("key back");
    Line("wait 1");
    Line("expect-gone SpinWheelScreen");
    // With the guided steps over, the running season greets the player once.
    Line("wait-for SeasonEventNoticeScreen/Window/Close");
    Line("wait 1");
    Line("tap SeasonEventNoticeScreen/Window/Close");
    Line("wait 1");
  }
  // Quits with a save, lets the files be changed as another build could have left them, and starts again.
  void Reopen(const std::function<void()>& whileClosed) {
    runner->App().Quit();
    runner->Frames(1);
    runner.reset();
    whileClosed();
    runner = std::make_unique<PlaytestRunner>(options, out, err);
  }
  // Plays a script, listening to the counter from the first line on; with `until`, up to that comment line.
  void Play(const std::filesystem::path& script, const std::string& until = {}) {
    std::ifstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      if (!until.empty() && line.rfind(until, 0) == 0) return;
      if (line.empty() || line[0] == '#') continue;
      if (!Line(line)) {
        ADD_FAILURE() << script.filename().string() << ":" << number;
        return;
      }
      if (line.rfind("restart", 0) == 0 || !watching.Active()) Listen();
    }
  }
  // Buys the next restaurant with coins given for it and goes there, past its welcome popups.
  void Travel() {
    Line("give Restaurant1SoftCurrency 1000000000000");
    auto* chain = GetEngine().Service<Assets>().LoadNow<MultiManagementModule>("MultiManagement")->Controller();
    ASSERT_TRUE(chain && chain->TryBuyNextLocation());
    chain->TryGoToNextLocation();
    Line("wait 3");
    Line("wait-for NextRestaurantButton");
    Line("wait 1");
  }
  Object* Find(const std::string& name) {
    auto found = GetEngine().FindAll(name);
    return found.size() == 1 ? found[0] : nullptr;
  }
  template <class T>
  T* Component(const std::string& name) {
    Object* object = Find(name);
    return object ? object->GetComponent<T>() : nullptr;
  }
  std::string File(const std::string& name) {
    std::ifstream in(data.Path() / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(data.Path() / name) << text; }
};

std::vector<int> Range(int from, int to) {
  std::vector<int> steps;
  for (int step = from; step <= to; ++step) steps.push_back(step);
  return steps;
}

}  // namespace

TEST(TutorialFlowTest, FollowingThePointersRecordsEveryStepUpToTheThirdAssignmentInOrder) {
  Game game;
  game.Play(kTests / "play" / "tutorial.play");
  EXPECT_EQ(game.Step(), 18);
  // 1 and 2 pass before the first line can listen; 3 is the terms popup's.
  EXPECT_EQ(game.accepted, Range(3, 18));
  EXPECT_FALSE(game.GetEngine().Service<GameStateCounters>().IsTutorialActive());
  game.Line("wait 1");
  for (const char* tutorial : {"Restaurant1ProductionLineTutorial", "Restaurant1MergeTutorial",
                               "Restaurant1UpgradeTutorial", "Restaurant1ManagerTutorial"})
    EXPECT_NE(game.File(std::string(tutorial) + "_1.gd").find("\"_isComplete\":true"), std::string::npos) << tutorial;
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST(TutorialFlowTest, ARestartAfterEveryStepCarriesOnFromWhereThePlayerLeft) {
  Game game;
  game.Play(kTests / "play" / "tutorial-restart.play");
  EXPECT_EQ(game.Step(), 18);
  EXPECT_NE(game.File("GameState_1.gd").find("\"_currentFirstTimeFlowStep\":18"), std::string::npos);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

// A player who runs ahead of the pointers merges, upgrades and hires on a line while the lines are still being
// opened: each of those landmarks still counts when its tutorial's turn comes, in order, and the flow ends.
TEST(TutorialFlowTest, APlayerAheadOfThePointersStillPassesEveryStepInOrder) {
  Game game;
  game.Line("wait-for TermsOfUse/AcceptButton");
  game.Listen();
  game.Line("wait 0.5");
  game.Line("tap TermsOfUse/AcceptButton");
  game.Line("give Restaurant1SoftCurrency 100000");
  auto& assets = game.GetEngine().Service<Assets>();
  auto* production = assets.LoadNow<MergeableGeneratorsModule>("Restaurant1Generators");
  auto* managers = assets.LoadNow<GeneratorManagersModule>("Restaurant1Managers");
  const std::pair<const char*, const char*> lines[] = {
      {"Meals", "R1Rosie"}, {"Staff", "R1Peggy"}, {"Vehicles", "R1Dusty"}};
  int stepAtFirstMerge = -1, stepAtFirstUpgrade = -1, stepAtFirstAssign = -1;
  for (int tick = 0; tick < 1200 && game.Step() < 18; ++tick) {
    if (!game.GetEngine().Service<ViewManager>().CurrentScreens().empty()) game.runner->Line("key back");
    for (auto [name, managerKey] : lines) {
      const std::string board = std::string(name) + "Board/Locked/UnlockButton";
      if (game.Find(board)) game.runner->Line("tap " + board);
      auto* line = production->Controller()->GetGenerator(std::string("Restaurant1") + name);
      if (!line || !line->Unlocked() || !game.Find(std::string(name) + "Board/Unlocked/BuyButton")) continue;
      if (line->MaxItemUnlocked() < 2) {
        // The board keeps one item per slot, empty ones included.
        std::vector<MergeableGeneratorItemController*> bought;
        for (auto& item : line->Items())
          if (item->Level() >= 1) bought.push_back(item.get());
        if (bought.size() < 2) {
          if (line->CanBuyItem()) line->TryBuyItem();
        } else if (line->CanMerge(bought[1], bought[0])) {
          line->Merge(bought[1], bought[0]);
          if (stepAtFirstMerge < 0) stepAtFirstMerge = game.Step();
        }
        continue;
      }
      if (line->BaseItemLevel() < 2) {
        line->UpgradeBaseLevel();
        if (stepAtFirstUpgrade < 0) stepAtFirstUpgrade = game.Step();
        continue;
      }
      GeneratorManagerController* manager = managers->Controller()->GetManager(managerKey);
      if (!manager || manager->CurrentGenerator()) continue;
      if (!manager->Owned()) {
        manager->AddTokens(10);  // a chest's worth
        manager->TryLevelUp();
      }
      manager->SwapCurrentGenerator(&line->Model(), production);
      if (stepAtFirstAssign < 0) stepAtFirstAssign = game.Step();
    }
    game.runner->Line("wait 0.5");
  }
  EXPECT_LT(stepAtFirstMerge, 9) << "the first merge came after the merge tutorial's turn";
  EXPECT_LT(stepAtFirstUpgrade, 12) << "the first upgrade came after the upgrade tutorial's turn";
  EXPECT_LT(stepAtFirstAssign, 15) << "the first manager came after the managers' tutorial's turn";
  EXPECT_EQ(game.accepted, Range(3, 18));
  EXPECT_EQ(Log::ErrorCount(), 0);
}

// Earlier builds let a player who ran ahead of the pointers finish the merges while the counter stayed at 9, and a
// finished tutorial never runs again. Read back, such a save is carried on to the step its finished tutorials
// imply, so the flow can still end; a save whose counter is where its tutorials are is read as it is.
TEST(TutorialFlowTest, ASaveLeftBehindItsFinishedTutorialsIsCarriedOnWhenRead) {
  const struct {
    const char* leftBefore;  // where in the script the player left
    int savedStep, readStep;
  } saves[] = {
      {"# The merges, in the order", 9, 9},   // the lines done, no merge yet
      {"# The upgrade buttons show", 9, 12},  // the merges done
      {"# The boost's turn", 9, 15},          // the upgrades done too
      {"# The wheel's turn", 9, 18},          // the managers too: the flow ends
      {"# The boost's turn", 15, 15},         // a save of this build
  };
  for (const auto& save : saves) {
    SCOPED_TRACE(std::string(save.leftBefore) + ", saved at " + std::to_string(save.savedStep));
    Game game;
    game.Play(kTests / "play" / "tutorial.play", save.leftBefore);
    game.Line("wait 1");
    game.Reopen([&] {
      std::string state = game.File("GameState_1.gd");
      const std::string field = "\"_currentFirstTimeFlowStep\":";
      const size_t at = state.find(field);
      ASSERT_NE(at, std::string::npos);
      const size_t end = state.find_first_not_of("0123456789", at + field.size());
      state.replace(at + field.size(), end - at - field.size(), std::to_string(save.savedStep));
      game.Write("GameState_1.gd", state);
    });
    game.Line("wait-for NextRestaurantButton");
    game.Line("wait 1");
    EXPECT_EQ(game.Step(), save.readStep);
    game.Reopen([] {});
    EXPECT_NE(game.File("GameState_1.gd").find("\"_currentFirstTimeFlowStep\":" + std::to_string(save.readStep) + ","),
              std::string::npos);
  }
  EXPECT_EQ(Log::ErrorCount(), 0);
}

// The season's button waits for the end of the first-time flow in the next restaurant too, where the flow's counter
// is built again; once the flow has ended, it shows there at once.
TEST(TutorialFlowTest, TheSeasonsButtonInTheNextRestaurantWaitsForTheFlowOnlyWhileItRuns) {
  {
    Game newPlayer;
    newPlayer.AcceptTerms();
    newPlayer.Travel();
    newPlayer.Line("wait 5");
    EXPECT_LT(newPlayer.Step(), 18);
    EXPECT_EQ(newPlayer.Find("Seasons/SeasonButton"), nullptr) << "shown while the first steps are still guided";
  }
  Game game;
  game.Play(kTests / "play" / "tutorial.play");
  game.TakeTheWheelsPrize();
  ASSERT_EQ(game.Step(), 18);
  game.Travel();
  EXPECT_NE(game.Find("Seasons/SeasonButton"), nullptr);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

// The arrow follows the player into a line's popup and back; a popup of a line without an arrow moves nothing.
TEST(TutorialFlowTest, TheUpgradeArrowVisitsThePopupAndComesBackOnlyWhenItWentIn) {
  Game game;
  std::ifstream in(kTests / "play" / "tutorial.play");
  std::string line;
  // Up to the upgrades.
  while (std::getline(in, line) && line.rfind("# The upgrade buttons", 0) != 0)
    if (!line.empty() && line[0] != '#' && !game.Line(line)) return;
  auto* upgrade = game.Component<UpgradeItemPurchaseLevelTutorialController>("Tutorials/Upgrade");
  ASSERT_NE(upgrade, nullptr);
  TutorialArrow* meals = upgrade->ArrowAt(0);
  ASSERT_NE(meals, nullptr);

  // Opened and closed without upgrading: in, then back on the board's button at scale 1.
  game.Line("tap MealsBoard/Unlocked/UpgradeButton");
  game.Line("wait-for BaseLevelUpgradeScreen/Window/FreeButton");
  game.Line("wait 1");
  EXPECT_EQ(upgrade->ScreenArrow(), meals);
  EXPECT_EQ(meals->GetObject().Parent(), game.Find("BaseLevelUpgradeScreen/Window/FreeButton"));
  game.Line("key back");
  game.Line("wait 1");
  EXPECT_EQ(upgrade->ScreenArrow(), nullptr);
  EXPECT_EQ(meals->GetObject().Parent(), game.Find("MealsBoard/Unlocked/UpgradeButton"));
  EXPECT_EQ(meals->GetObject().LocalScale(), glm::vec2(1, 1));

  // Upgraded from the popup: the arrow goes at once, and closing brings nothing back.
  game.Line("tap MealsBoard/Unlocked/UpgradeButton");
  game.Line("wait-for BaseLevelUpgradeScreen/Window/FreeButton");
  game.Line("wait 1");
  game.Line("tap BaseLevelUpgradeScreen/Window/FreeButton");
  game.Line("wait-for BaseLevelUpgradedScreen/Window/Close");
  EXPECT_EQ(upgrade->ArrowAt(0), nullptr);
  EXPECT_EQ(upgrade->ScreenArrow(), nullptr);
  game.Line("wait 1");
  game.Line("tap BaseLevelUpgradedScreen/Window/Close");
  game.Line("wait 1");
  game.Line("expect-gone MealsBoard/Unlocked/UpgradeButton/TutorialArrow");

  // The upgraded line's popup again: the staff's arrow stays where it is.
  TutorialArrow* staff = upgrade->ArrowAt(1);
  ASSERT_NE(staff, nullptr);
  game.Line("give Restaurant1SoftCurrency 1000");  // the second raise is paid: the popup opens only when affordable
  game.Line("wait 0.5");
  game.Line("tap MealsBoard/Unlocked/UpgradeButton");
  game.Line("wait-for BaseLevelUpgradeScreen/Window/UpgradeButton");
  game.Line("wait 1");
  game.Line("key back");
  game.Line("wait 1");
  EXPECT_EQ(staff->GetObject().Parent(), game.Find("StaffBoard/Unlocked/UpgradeButton"));
  EXPECT_EQ(upgrade->TotalUpgrades(), 1);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

// The manager arrow: into the popup onto the tutorial's chest, after it onto the manager it brought, back to the
// corner when closed, straight onto the owned manager next time; the first assignment counts once.
TEST(TutorialFlowTest, TheManagerArrowLeadsThroughTheChestToTheFirstAssignment) {
  Game game;
  std::ifstream in(kTests / "play" / "tutorial.play");
  std::string line;
  while (std::getline(in, line) && line.rfind("# The managers' turn", 0) != 0)
    if (!line.empty() && line[0] != '#' && !game.Line(line)) return;
  game.Listen();
  auto* tutorial = game.Component<ManagerTutorialController>("Tutorials/Managers");
  ASSERT_NE(tutorial, nullptr);
  TutorialArrow* meals = tutorial->ArrowAt(0);
  ASSERT_NE(meals, nullptr);
  EXPECT_TRUE(game.GetEngine().Service<GameStateCounters>().IsTutorialActive());

  game.Line("tap MealsManager/Panel/Open");
  game.Line("wait-for R1Rosie/Card");
  game.Line("wait 1");
  EXPECT_EQ(tutorial->ScreenArrow(), meals);
  EXPECT_EQ(meals->GetObject().Parent(), game.Find("ManagerAssignScreen/Window/Offer/Buy"));
  EXPECT_EQ(meals->GetObject().Name(), "arrow Restaurant1Meals");
  // A manager of another line's group gained meanwhile leaves that line's arrow on its corner.
  TutorialArrow* staff = tutorial->ArrowAt(1);
  ASSERT_NE(staff, nullptr);
  game.GetEngine()
      .Service<Assets>()
      .LoadNow<GeneratorManagersModule>("Restaurant1Managers")
      ->Controller()
      ->GetManager("R1Peggy")
      ->AddTokens(5);
  EXPECT_EQ(staff->GetObject().Parent(), game.Find("StaffManager/Panel/Open"));
  EXPECT_EQ(meals->GetObject().Parent(), game.Find("ManagerAssignScreen/Window/Offer/Buy"));
  game.Line("tap ManagerAssignScreen/Window/Offer/Buy");
  game.Line("wait-for ManagerLevelUpScreen/TapArea");
  game.Line("wait 1");
  game.Line("tap ManagerLevelUpScreen/TapArea");
  game.Line("wait 1");
  // The chest's one card, its summary, and the popup again, where the arrow waits on the manager it brought.
  for (const char* step : {"tap OpenChestScreen/TapArea", "wait 1.5", "tap OpenChestScreen/TapArea", "wait 1"})
    game.Line(step);
  EXPECT_EQ(meals->GetObject().Parent(), game.Find("R1Rosie/Assign"));
  game.Line("tap ManagerAssignScreen/Window/Close");
  game.Line("wait 1");
  EXPECT_EQ(tutorial->ScreenArrow(), nullptr);
  EXPECT_EQ(meals->GetObject().Parent(), game.Find("MealsManager/Panel/Open"));
  EXPECT_EQ(meals->GetObject().LocalScale(), glm::vec2(1, 1));

  game.Line("tap MealsManager/Panel/Open");
  game.Line("wait-for R1Rosie/Assign");
  game.Line("wait 1");
  EXPECT_EQ(meals->GetObject().Parent(), game.Find("R1Rosie/Assign"));
  game.Line("tap R1Rosie/Assign");
  game.Line("wait 1");
  EXPECT_EQ(tutorial->ArrowAt(0), nullptr);
  EXPECT_EQ(tutorial->ScreenArrow(), nullptr);
  EXPECT_EQ(game.accepted, std::vector<int>{16});
  // Taken off and given back, the line is not counted again.
  game.Line("tap R1Rosie/Unassign");
  game.Line("wait 1");
  game.Line("tap R1Rosie/Assign");
  game.Line("wait 1");
  EXPECT_EQ(game.accepted, std::vector<int>{16});
  EXPECT_NE(tutorial->ArrowAt(1), nullptr);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

// A corner without a gate that stays hidden is left out: the other lines get their arrows and nothing fails.
TEST(TutorialFlowTest, AManagerCornerWithoutItsGateIsLeftOut) {
  Game game;
  std::ifstream in(kTests / "play" / "tutorial.play");
  std::string line;
  bool gateGone = false;
  while (std::getline(in, line) && line.rfind("# The managers' turn", 0) != 0) {
    if (line.empty() || line[0] == '#') continue;
    // Before the last upgrade opens the corners.
    if (!gateGone && line == "tap VehiclesBoard/Unlocked/UpgradeButton") {
      auto hidden = game.GetEngine().FindAll("World/Managers/MealsManager", true);
      auto* gate = hidden.size() == 1 ? hidden[0]->GetComponent<ActiveCondition>() : nullptr;
      ASSERT_NE(gate, nullptr);
      game.GetEngine().Destroy(*gate);
      gateGone = true;
    }
    if (!game.Line(line)) return;
  }
  ASSERT_TRUE(gateGone);
  auto* tutorial = game.Component<ManagerTutorialController>("Tutorials/Managers");
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->ArrowAt(0), nullptr);
  EXPECT_NE(tutorial->ArrowAt(1), nullptr);
  EXPECT_NE(tutorial->ArrowAt(2), nullptr);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

// A line open before its turn is entered at its buy step, and its unlock still counts, so no later step stalls.
TEST(TutorialFlowTest, ALineAlreadyOpenIsTaughtFromItsFirstItem) {
  Game game(kTests / "game" / "tutorials" / "content");
  game.Line("wait-for TermsOfUse/AcceptButton");
  game.Listen();
  game.AcceptTerms();
  for (const char* line : {"wait-for MealsBoard/Locked/UnlockButton", "wait 1"}) game.Line(line);
  for (const char* line : {"tap MealsBoard/Locked/UnlockButton", "wait 1", "tap MealsBoard/Unlocked/BuyButton",
                           "wait-for StaffBoard/Unlocked/BuyButton", "wait 1"})
    game.Line(line);
  game.Line("expect StaffBoard/Unlocked/BuyButton/TutorialArrow Tap!");
  game.Line("expect-gone StaffBoard/Locked");
  game.Line("tap StaffBoard/Unlocked/BuyButton");
  game.Line("wait 1");
  EXPECT_EQ(game.accepted, Range(3, 7));
}

TEST(TutorialFlowTest, MarkersGoBackToTheirPoolsOnceWhateverTheCallersRepeat) {
  Game game;
  game.AcceptTerms();
  game.Line("wait-for MealsBoard/Locked/UnlockButton");
  game.Line("wait 1");
  auto* view = game.Component<TutorialsView>("Tutorials");
  auto* arrows = game.Component<TutorialArrowsPool>("Tutorials/Arrows");
  auto* hands = game.Component<TutorialHandsPool>("Tutorials/Hands");
  Object* button = game.Find("MealsBoard/Locked/UnlockButton");
  ASSERT_TRUE(view && arrows && hands && button);
  Owner caller;

  // An arrow handed out and removed three times goes home once; nothing and a stranger are ignored.
  const size_t free = arrows->FreeCount();
  TutorialArrow* arrow = nullptr;
  view->CreateArrow(button, {0, 60, 0}, false, caller, [&](TutorialArrow* a) { arrow = a; });
  game.Line("wait 0.1");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->GetObject().LocalPosition(), glm::vec3(0, 60, 0));
  EXPECT_EQ(arrows->FreeCount(), free - 1);
  for (int i = 0; i < 3; ++i) view->RemoveArrow(arrow);
  view->RemoveArrow(nullptr);
  EXPECT_EQ(arrows->FreeCount(), free);
  EXPECT_FALSE(arrow->GetObject().ActiveSelf());

  // A hand shrinks away for 0.2 s before it is free again; the next one comes out at full scale.
  Object* slot = game.Find("MealsBoard/Locked/Sign");
  TutorialHand* hand = nullptr;
  view->CreateHand(button, slot, slot, caller, [&](TutorialHand* h) { hand = h; });
  game.Line("wait 0.1");
  ASSERT_NE(hand, nullptr);
  EXPECT_LT(glm::length(hand->Move()->Translation()), 1e-3f) << "origin on the target: it stands still";
  view->RemoveHand(hand);
  view->RemoveHand(hand);
  EXPECT_EQ(view->HandsOut(), 1u);
  game.Line("wait 0.3");
  EXPECT_EQ(view->HandsOut(), 0u);
  EXPECT_EQ(hand->GetObject().LocalScale(), glm::vec2(0, 0));
  TutorialHand* again = nullptr;
  view->CreateHand(button, slot, button, caller, [&](TutorialHand* h) { again = h; });
  game.Line("wait 0.1");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetObject().LocalScale(), glm::vec2(1, 1));
  EXPECT_GT(glm::length(again->Move()->Translation()), 10.f);
  view->RemoveHand(again);

  // A pool that may not grow answers nothing, and nothing is handed out.
  auto& empty = button->AddComponent<TutorialArrowsPool>();
  empty.Configure("TutorialArrow", 0, 0, false);
  view->SetPools(&empty, hands);
  bool called = false;
  view->CreateArrow(button, {0, 0, 0}, false, caller, [&](TutorialArrow* a) {
    called = true;
    EXPECT_EQ(a, nullptr);
  });
  EXPECT_TRUE(called);
  EXPECT_EQ(view->ArrowsOut(), 1u) << "only the tutorial's own arrow";
  view->SetPools(arrows, hands);
}

// An arrow whose target is scrolled mostly out of a list that clips it would point at the list's edge: it waits,
// and the arrow that was showing stays, until the target scrolls back in.
TEST(TutorialFlowTest, AnArrowOnATargetScrolledOutOfItsListWaits) {
  Game game;
  game.AcceptTerms();
  game.Line("wait-for MealsBoard/Locked/UnlockButton");
  game.Line("wait 1");
  auto* view = game.Component<TutorialsView>("Tutorials");
  Object* button = game.Find("MealsBoard/Locked/UnlockButton");
  Object* shown = game.Find("MealsBoard/Locked/UnlockButton/TutorialArrow");
  ASSERT_TRUE(view && button && shown);
  ASSERT_TRUE(shown->ActiveSelf());

  Object& list = *button->CreateChild("List", true);
  list.SetSizeDelta({200, 100});
  list.SetClips(true);
  Object& item = *list.CreateChild("Item", true);
  item.SetSizeDelta({100, 80});
  Owner caller;
  TutorialArrow* arrow = nullptr;
  view->CreateArrow(&item, {0, 0, 0}, false, caller, [&](TutorialArrow* a) { arrow = a; });
  ASSERT_NE(arrow, nullptr);
  for (const auto& [offset, inList] : {std::pair{glm::vec2(0, 70), false},
                                       {glm::vec2(0, 30), true},
                                       {glm::vec2(160, 0), false},
                                       {glm::vec2(0, 0), true}}) {
    item.SetAnchoredPosition(offset);
    game.Line("wait 0.1");
    EXPECT_EQ(arrow->GetObject().ActiveSelf(), inList) << offset.x << ", " << offset.y;
    EXPECT_EQ(shown->ActiveSelf(), !inList) << offset.x << ", " << offset.y;
    EXPECT_EQ(view->Shown(), inList ? static_cast<WorldBehaviour*>(arrow) : shown->GetComponent<TutorialArrow>());
  }
  view->RemoveArrow(arrow);
  game.Line("wait 0.1");
  EXPECT_TRUE(shown->ActiveSelf());
}

// After the first-time flow, a manager levelled through its info screen runs its line: the meals line drops 1.65
// times as much while the level-2 skill runs, as before during its cooldown, and the same after a restart and
// an absence.
TEST(ManagerPlayTest, ALevelledSkillRaisesItsLinesMeasuredOutputOnlyWhileActive) {
  Game game;
  game.Play(kTests / "play" / "tutorial.play");
  game.TakeTheWheelsPrize();
  // A restart makes a new game: everything is looked up afresh.
  auto assets = [&]() -> Assets& { return game.GetEngine().Service<Assets>(); };
  auto manager = [&] {
    return assets().LoadNow<GeneratorManagersModule>("Restaurant1Managers")->Controller()->GetManager("R1Rosie");
  };
  ASSERT_NE(manager(), nullptr);
  ASSERT_EQ(manager()->CurrentLevel(), 1);
  manager()->AddTokens(10);  // a chest's worth, set up as a balance is
  game.Line("give Restaurant1SoftCurrency 100000");
  game.Line("wait 0.5");
  for (const char* line : {"tap MealsManager/Panel/Open", "wait-for R1Rosie/Card", "wait 0.5", "tap R1Rosie/Card",
                           "wait-for ManagerInfoScreen/Window/Buttons/Buy", "wait 0.5",
                           "tap ManagerInfoScreen/Window/Buttons/Buy", "wait 1"})
    game.Line(line);
  EXPECT_EQ(manager()->CurrentLevel(), 2);
  EXPECT_EQ(game.GetEngine().Service<GameStateCounters>().totalCommonManagersUpgraded, 1);
  // The celebration, the info screen and the assignment screen close in turn.
  for (const char* line :
       {"key back", "wait 1", "key back", "wait 1", "key back", "wait 1", "expect-gone ManagerAssignScreen"})
    game.Line(line);

  // What the meals line hands on, a second, over a stretch of play.
  auto rate = [&](double seconds) {
    auto* production = assets().LoadNow<MergeableGeneratorsModule>("Restaurant1Generators")->Controller();
    double dropped = 0;
    std::vector<Subscription> drops;
    for (auto& item : production->GetGenerator("Restaurant1Meals")->Items())
      drops.push_back(item->OnDrop.Subscribe([&dropped](double amount) { dropped += amount; }));
    game.Line("wait " + std::to_string(seconds));
    for (auto& drop : drops) drop.Remove();
    return dropped / seconds;
  };
  const double alone = rate(30);
  ASSERT_GT(alone, 0);
  game.Line("tap MealsManager/Panel/Manager/Timed/Skill");
  EXPECT_EQ(manager()->State(), GeneratorManagerController::EManagerState::Active);
  EXPECT_NEAR(rate(30) / alone, 1.65, 0.2);
  game.Line("wait 5");  // the level-2 skill lasts 34 s
  EXPECT_NEAR(rate(30) / alone, 1, 0.15);

  // Started again mid-skill, it runs out its time; after an absence the cooldown is over and it runs anew.
  game.Line("wait 120");
  game.Line("tap MealsManager/Panel/Manager/Timed/Skill");
  game.Line("wait 2");
  game.Line("restart 2");
  game.Line("wait-for MealsManager/Panel/Open");
  EXPECT_EQ(manager()->State(), GeneratorManagerController::EManagerState::Active);
  EXPECT_NEAR(rate(20) / alone, 1.65, 0.25);
  game.Line("away 600");
  game.Line("wait-for WelcomeBack/CollectButton");
  game.Line("wait 1");
  game.Line("tap WelcomeBack/CollectButton");
  game.Line("wait 2");
  EXPECT_NE(manager()->State(), GeneratorManagerController::EManagerState::Active);
  EXPECT_NEAR(rate(30) / alone, 1, 0.15);
  game.Line("tap MealsManager/Panel/Manager/Timed/Skill");
  EXPECT_NEAR(rate(30) / alone, 1.65, 0.2);
  EXPECT_EQ(Log::ErrorCount(), 0);
}
