// The boost tutorial over a real boost popup: its arrow rests on the HUD button, visits the popup's watch button
// while it is open, and any boost added ends the tutorial for good.
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/PopupWorld.h"
#include "production/boost/TemporaryBoostController.h"
#include "tutorials/boost/TemporaryBoostTutorialController.h"
#include "tutorials/modules/BasicTutorial.h"

using namespace bw;
using namespace bw::test;

namespace {

using TestBoostScreen = FramedScreen<TemporaryBoostVideoRewardedScreen>;

struct BoostTutorialTest : testing::Test, BoostWorld {
  // Set by a fixture that wants a boost running before this tutorial's turn comes.
  static inline bool boostBeforeTheTutorial = false;
  BasicTutorial tutorial;
  BasicTutorialSettings tutorialSettings;
  TemporaryBoostVideoRewardedView* view = nullptr;
  Button* watch = nullptr;
  Object* boostButton = nullptr;
  TemporaryBoostTutorialController* controller = nullptr;

  BoostTutorialTest() {
    tutorial.SetKey("BoostTutorial");
    tutorial.SetSettings(&tutorialSettings);
    UseJsonSaves(tutorialSettings);

    provider->templates["TemporaryBoostScreen"] = [this](Object* parent) -> Component* {
      auto& screen = parent->CreateChild("TemporaryBoostScreen", true)->AddComponent<TestBoostScreen>();
      screen.Build();
      Object* o = &screen.GetObject();
      watch = &o->CreateChild("WatchVideoButton", true)->AddComponent<Button>();
      Object* label = o->CreateChild("TimeLeftText", true);
      label->AddComponent<Text>();
      screen.SetParts(&o->CreateChild("TimeLeft", true)->AddComponent<Slider>(),
                      &o->CreateChild("NextBoost", true)->AddComponent<Slider>(), &label->AddComponent<LocalizedText>(),
                      watch, "");
      return &screen;
    };
    provider->templates["TutorialArrow"] = [this](Object* parent) -> Component* {
      Object* o = parent ? parent->CreateChild("TutorialArrow", true) : scene.CreateObject("TutorialArrow", true);
      return &o->AddComponent<TutorialArrow>();
    };
    view = &hud->CreateChild("BoostView", true)->AddComponent<TemporaryBoostVideoRewardedView>();
    view->SetAssetKey("TemporaryBoostScreen");
    view->SetCameraDrag(camera);
    view->SetParts(&videos, &boost, nullptr);
    boostButton = hud->CreateChild("TemporaryBoostButton", true);
    Object* tutorials = scene.CreateObject("Tutorials");
    auto& arrows = tutorials->CreateChild("Arrows")->AddComponent<TutorialArrowsPool>();
    arrows.Configure("TutorialArrow", 1, 1, false);
    arrows.Initialize();  // ready before the tutorial asks, as the scene's pool is after its first frames
    auto& tutorialsView = tutorials->AddComponent<TutorialsView>();
    tutorialsView.SetPools(&arrows, nullptr);
    controller = &tutorials->CreateChild("Boost")->AddComponent<TemporaryBoostTutorialController>();
    controller->SetParts(&tutorialsView, &tutorial, nullptr);
    controller->SetBoostParts(&boost, view, boostButton, true);
    Frames(1);
    // The boost's controller exists from its set-up, before the tutorial initialises.
    Subscription early = list.OnLoadProgress.Subscribe([this] {
      if (boostBeforeTheTutorial && boost.Controller() && !boost.Controller()->IsBoostActive())
        boost.Controller()->AddActiveBoost(600);
    });
    LoadModules({&boost, &videos, &tutorial});
    early.Remove();
    boostBeforeTheTutorial = false;
    RunFor(0.5);
  }
  ~BoostTutorialTest() override { tutorial.Clear(); }
};

struct BoostFirst {
  BoostFirst() { BoostTutorialTest::boostBeforeTheTutorial = true; }
};
struct BoostRunningBeforeTheTutorialTest : BoostFirst, BoostTutorialTest {};

}  // namespace

TEST_F(BoostTutorialTest, TheArrowFollowsThePopupAndTheFirstBoostEndsTheTutorial) {
  ASSERT_TRUE(tutorial.IsInitialized());
  ASSERT_TRUE(controller->Running());
  TutorialArrow* arrow = controller->Arrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->GetObject().Parent(), boostButton);
  EXPECT_EQ(arrow->Side(), TutorialArrow::ESide::Right) << "at the button's side, pointing at it";

  // Opened and closed without an ad: into the popup onto its watch button, and back, at the same scale.
  for (int visit = 0; visit < 2; ++visit) {
    view->Show();
    RunFor(0.5);
    ASSERT_TRUE(view->Screen());
    EXPECT_EQ(arrow->GetObject().Parent(), &watch->GetObject());
    EXPECT_EQ(arrow->Side(), TutorialArrow::ESide::Top) << "above the watch button";
    view->Screen()->Hide();
    RunFor(0.5);
    EXPECT_FALSE(view->HasScreen());
    EXPECT_EQ(arrow->GetObject().Parent(), boostButton);
    EXPECT_EQ(arrow->GetObject().LocalScale(), glm::vec2(1, 1));
    EXPECT_EQ(arrow->Side(), TutorialArrow::ESide::Right);
  }
  EXPECT_FALSE(engine->Service<GameStateCounters>().IsTutorialActive()) << "this tutorial leaves the flag alone";

  // A boost from anywhere ends it, and the file remembers.
  boost.Controller()->AddActiveBoost(60);
  EXPECT_EQ(controller->Arrow(), nullptr);
  EXPECT_FALSE(arrow->GetObject().ActiveSelf());
  EXPECT_TRUE(tutorial.IsCompleted());
  Settle();
  EXPECT_NE(ReadFile("BoostTutorial_1.gd").find("\"_isComplete\":true"), std::string::npos);
  // Its handlers are gone: the popup no longer carries an arrow.
  view->Show();
  RunFor(0.5);
  EXPECT_EQ(watch->GetObject().ChildCount(), 0u);
}

// A boost the player found before this tutorial's turn has taught it already: no arrow, and done for good.
TEST_F(BoostRunningBeforeTheTutorialTest, ABoostAlreadyRunningCompletesTheTutorialWithoutAnArrow) {
  ASSERT_TRUE(boost.Controller()->IsBoostActive());
  EXPECT_TRUE(tutorial.IsCompleted());
  EXPECT_EQ(controller->Arrow(), nullptr);
  EXPECT_EQ(boostButton->ChildCount(), 0u);
  Settle();
  EXPECT_NE(ReadFile("BoostTutorial_1.gd").find("\"_isComplete\":true"), std::string::npos);
}
