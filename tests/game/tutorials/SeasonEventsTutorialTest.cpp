// The season tutorial in the real restaurant: its guide arrow from the HUD button to the season's first game panel
// and the game's enter popup's play button and back, its road arrow on the first parked vehicle, a season that follows
// another in the running game, and the first free reward, tapped, ending it for good, with no arrow put out again.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "framework/context/FrameworkContext.h"
#include "game/framework/ShippedGame.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/EventGameEnterView.h"
#include "tutorials/seasons/SeasonEventsTutorialController.h"

using namespace bw;

namespace {

class TestRoadLane : public Component, public IEventGameRoadLane {
 public:
  Event<Object&>& ButtonAdded() override { return added; }
  Event<Object&>& ButtonRemoved() override { return removed; }
  std::vector<Object*> ButtonObjects() const override { return buttons; }
  Event<Object&> added, removed;
  std::vector<Object*> buttons;
};

class TestTutorial : public SeasonEventsTutorialController {
 public:
  using SeasonEventsTutorialController::Initialize;
};

class TestGame : public EventGame {
 public:
  TestGame()
      : EventGame(nullptr, GaugeDouble(0, 5, 5), DateRange{}, SceneInfo{"Runner"}, "Runner",
                  EventGameStateData(0, 5, "Runner", nullptr)) {}
  std::string TypeKey() const override { return "Runner"; }
  std::unique_ptr<EndlessRunnerGameStateData> CreateInGameStateData() override { return nullptr; }
};

struct Game : test::FreshGame {
  Game() : FreshGame(Start::AtTerms) {}
  Object* Find(const std::string& name, bool includeInactive = false) {
    auto found = GetEngine().FindAll(name, includeInactive);
    return found.size() == 1 ? found[0] : nullptr;
  }
};

Object* ParentOf(TutorialArrow* arrow) { return arrow ? arrow->GetObject().Parent() : nullptr; }

}  // namespace

TEST(SeasonEventsTutorialTest, LeadsIntoAGameThenToTheFirstFreeRewardAcrossASeasonChange) {
  Game game;
  for (const char* line : {"wait-for TermsOfUse/AcceptButton", "wait 0.5", "tap TermsOfUse/AcceptButton",
                           "wait-for MealsBoard/Locked/UnlockButton", "wait 1"})
    game.Line(line);
  Object* tutorials = game.Find("Tutorials");
  // The HUD's button waits for the end of the first-time flow; the arrow rests on it hidden until then.
  Object* button = game.Find("Seasons/SeasonButton", true);
  Object* seasonsObject = game.Find("Seasons/View");
  ASSERT_TRUE(tutorials) << "tutorials";
  ASSERT_TRUE(button) << "button";
  ASSERT_TRUE(seasonsObject) << "view";
  auto* seasonView = seasonsObject->GetComponent<SeasonEventView>();
  SeasonEventsModule* module = seasonView->GetSeasonEventsModule();
  ASSERT_TRUE(module && module->CurrentEvent());
  EXPECT_EQ(module->CurrentEvent()->Key(), "SpringPicnic");

  // The game's real enter popup, and a stand-in road lane with one vehicle parked already.
  Object* enterObject = game.Find("Seasons/EventGameEnter");
  ASSERT_TRUE(enterObject) << "enter view";
  auto& realEnter = *enterObject->GetComponent<EventGameEnterView>();
  Object& parts = *tutorials->CreateChild("SeasonTutorialParts");
  auto& lane = parts.AddComponent<TestRoadLane>();
  Object& first = *parts.CreateChild("Vehicle1");
  Object& second = *parts.CreateChild("Vehicle2");
  lane.buttons = {&first};

  auto& tutorial = tutorials->CreateChild("SeasonTutorial")->AddComponent<TestTutorial>();
  tutorial.SetParts(tutorials->GetComponent<TutorialsView>(), nullptr, nullptr);
  tutorial.Setup(module, seasonView, button, &realEnter, &lane);
  tutorial.Initialize();
  game.Line("wait 0.1");
  EXPECT_EQ(tutorial.Step(), SeasonEventsTutorialController::EStep::EnterFirstEventGame);
  EXPECT_EQ(ParentOf(tutorial.GuideArrow()), button);
  EXPECT_EQ(ParentOf(tutorial.RoadArrow()), &first);

  // A second vehicle leaves the mark on the first; the first leaving hands it on.
  lane.buttons.push_back(&second);
  lane.added.Raise(second);
  game.Line("wait 0.1");
  EXPECT_EQ(ParentOf(tutorial.RoadArrow()), &first);
  lane.removed.Raise(first);
  lane.buttons.erase(lane.buttons.begin());
  game.Line("wait 0.1");
  EXPECT_EQ(ParentOf(tutorial.RoadArrow()), &second);

  // On the season screen the arrow goes to the first game's panel once it has loaded; the enter popup takes it to
  // Ride, and closed over the season screen it comes back to the panel.
  seasonView->ShowCurrent();
  game.Line("wait-for EventGames/Content/Game0");
  game.Line("wait 1");
  ASSERT_TRUE(seasonView->IsVisible());
  Object* panel = game.Find("EventGames/Content/Game0");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ParentOf(tutorial.GuideArrow()), panel);
  game.Line("tap EventGames/Content/Game0");
  game.Line("wait 1");
  ASSERT_TRUE(realEnter.IsVisible());
  ASSERT_NE(realEnter.PlayButtonObject(), nullptr);
  EXPECT_EQ(ParentOf(tutorial.GuideArrow()), realEnter.PlayButtonObject());
  game.Line("key back");
  game.Line("wait 1");
  EXPECT_FALSE(realEnter.IsVisible());
  EXPECT_EQ(realEnter.PlayButtonObject(), nullptr);
  EXPECT_EQ(ParentOf(tutorial.GuideArrow()), panel);
  game.Line("key back");
  game.Line("wait 1");
  EXPECT_EQ(ParentOf(tutorial.GuideArrow()), button);

  // Summer follows spring in the running game: entering its game still ends the first step.
  game.Line("away 5184000");
  game.Line("wait 1");
  SeasonEvent* summer = module->CurrentEvent();
  ASSERT_NE(summer, nullptr);
  EXPECT_EQ(summer->Key(), "SummerGrill");
  TestGame runner;
  summer->OnStartPlayingEventGame.Raise(runner);
  EXPECT_EQ(tutorial.Step(), SeasonEventsTutorialController::EStep::ClaimFirstReward);
  EXPECT_EQ(tutorial.RoadArrow(), nullptr);
  EXPECT_EQ(game.GetEngine().Service<FrameworkContext>().Prefs().GetInt(SeasonEventsTutorialController::Key), 1);

  // Step two: the arrow waits on the first tier's free reward; taking it ends the tutorial and its arrows go.
  game.Line("wait 2");
  game.Line("key back");  // the deal that greets a player back after two months
  game.Line("wait 1");
  seasonView->ShowCurrent();
  game.Line("wait-for Tier0/Free");
  game.Line("wait 1");
  Object* reward = game.Find("Tier0/Free");
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(ParentOf(tutorial.GuideArrow()), reward);
  // Its tier is drawn after the ones above it, which would otherwise cover the arrow.
  Object* tier = reward->Parent();
  ASSERT_TRUE(tier && tier->Parent());
  EXPECT_EQ(tier->Parent()->Children().back().get(), tier);
  const size_t arrowsOut = tutorials->GetComponent<TutorialsView>()->ArrowsOut();
  game.Line("tap Tier0/Free");
  game.Line("wait 0.5");
  EXPECT_TRUE(summer->SeasonRewardTiers().front()->FreeReward().Claimed());
  EXPECT_EQ(tutorial.Step(), SeasonEventsTutorialController::EStep::Idle);
  EXPECT_EQ(tutorial.GuideArrow(), nullptr);
  EXPECT_EQ(tutorials->GetComponent<TutorialsView>()->ArrowsOut(), arrowsOut - 1);

  // Started again with the game entered and the reward taken, it ends at once and puts out no arrow.
  auto& again = tutorials->CreateChild("SeasonTutorialAgain")->AddComponent<TestTutorial>();
  again.SetParts(tutorials->GetComponent<TutorialsView>(), nullptr, nullptr);
  again.Setup(module, seasonView, button, &realEnter, &lane);
  again.Initialize();
  game.Line("wait 0.1");
  EXPECT_EQ(again.Step(), SeasonEventsTutorialController::EStep::Idle);
  EXPECT_EQ(again.GuideArrow(), nullptr);
  EXPECT_EQ(tutorials->GetComponent<TutorialsView>()->ArrowsOut(), arrowsOut - 1);
}
