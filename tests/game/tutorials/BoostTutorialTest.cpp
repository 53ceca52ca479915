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

struct BoostTutorialTest : testing::Test, BoostWorld {
  // Set by a fixture that wants a boost running before this tutorial's turn comes.
  static inline bool boostBeforeTheTutorial = false;
  BasicTutorial tutorial;
  BasicTutorialSettings tutorialSettings;
  TemporaryBoostVideoRewardedView* view = nullptr;
  Object* boostButton = nullptr;
  TemporaryBoostTutorialController* controller = nullptr;

  BoostTutorialTest() {
    tutorial.SetKey("BoostTutorial");
    tutorial.SetSettings(&tutorialSettings);
    UseJsonSaves(tutorialSettings);

    content.UseShipped(*provider, {"TemporaryBoostScreen", "TutorialArrow"});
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
  Object& Watch() { return *view->Screen()->GetObject().Find("Window/Watch"); }
  bool CarriesAnArrow(Object& o) {
    for (size_t i = 0; i < o.ChildCount(); ++i)
      if (o.Child(i)->GetComponent<TutorialArrow>()) return true;
    return false;
  }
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
    EXPECT_EQ(arrow->GetObject().Parent(), &Watch());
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
  ASSERT_TRUE(view->Screen());
  EXPECT_FALSE(CarriesAnArrow(Watch()));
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
