// The terms of use: asked once per device after the module list has loaded, closed only by accepting, which is
// the third first-time-flow step; an optional condition delays the popup, and its handler ends with the view.
#include "framework/gamestate/FtueStateController.h"
#include "framework/gamestate/GameStateModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/pause/PauseManager.h"
#include "game/presentation/PresentationFixture.h"
#include "tutorials/terms/AcceptTermsOfUseView.h"

using namespace bw;
using namespace bw::test;

namespace {

// A condition the test completes by hand; what it knows outlives the view that owns it.
struct ManualCondition : ICondition {
  // Held through a shared pointer by the condition, its controllers and the test, so the counters
  // can still be read after the view has destroyed the other two.
  struct State {
    bool met = false;
    int disposed = 0;
    // Set by Start and cleared only by the controller's destructor, not by Stop or Dispose. Null
    // after a start therefore proves that the controller is really gone.
    IConditionController* live = nullptr;
  };
  struct Controller : IConditionController {
    std::shared_ptr<State> state;
    explicit Controller(std::shared_ptr<State> s) : state(std::move(s)) {}
    ~Controller() override {
      // The comparison keeps an older controller from wiping the pointer of one started after it.
      if (state->live == this) state->live = nullptr;
    }
    double Progress() const override { return state->met ? 1 : 0; }
    double CompleteValue() const override { return 1; }
    bool Check() override { return state->met; }
    // The result tells the caller whether the condition is met already; in that case OnComplete is
    // not raised from here.
    bool Start() override {
      state->live = this;
      return state->met;
    }
    void Stop() override {}
    void Reset() override {}
    // A count rather than a flag, so that disposing twice would show as 2.
    void Dispose() override { ++state->disposed; }
  };
  std::shared_ptr<State> state = std::make_shared<State>();
  std::unique_ptr<IConditionController> GetController() override { return std::make_unique<Controller>(state); }
  // Both numbers are ignored, as there is no partial progress here: it is either 0 or 1.
  std::unique_ptr<IConditionController> GetController(double, double) override { return GetController(); }
  void Describe(Fields&) override {}
};
void Complete(ManualCondition::State& state) {
  // The flag is set before the event is raised, so a handler that calls Check already sees true.
  // The handler may destroy the controller, so nothing touches it afterwards. With no live
  // controller only the flag changes.
  state.met = true;
  if (state.live) state.live->OnComplete.Raise(*state.live);
}

struct TermsOfUseTest : testing::Test, PresentationWorld {
  // Can use the engine here because base classes are constructed before members.
  ShippedContent content{*engine};
  GameStateSettings settings;
  GameStateModule gameState;
  ModulesManager list;
  // Null until Start, and not owned here: the component belongs to its object under the hud and
  // dies with it.
  AcceptTermsOfUseView* view = nullptr;

  TermsOfUseTest() {
    settings.SetVersionName("1");
    settings.SetPersistenceProvider(std::make_unique<JsonPersistenceProvider>());
    gameState.SetKey("GameState");
    gameState.SetSettings(&settings);
    PauseManager::Instance(*engine);
    list.AddModule(gameState);
    content.UseShipped(*provider, {"TermsOfUse"});
  }
  ~TermsOfUseTest() override {
    gameState.Clear();
    saves.WaitAll();
  }
  // The view starts with the scene, before its list has loaded.
  void Start(std::unique_ptr<ICondition> condition = nullptr) {
    view = &hud->CreateChild("TermsOfUseView", true)->AddComponent<AcceptTermsOfUseView>();
    view->SetAssetKey("TermsOfUse");
    view->SetCameraDrag(camera);
    view->SetParts(&gameState, &list, std::move(condition));
    Frames(1);
    list.Load(*engine);
    for (int i = 0; i < 30 && !list.IsLoaded(); ++i) Frames(1);
    RunFor(0.5);
  }
  EFirstTimeFlowStep Step() { return gameState.GetFtueStateController()->CurrentFirstTimeFlowStep(); }
  // A device that was never asked has no stored value and reads as 0; accepting stores 1.
  int Accepted() { return prefs->GetInt(AcceptTermsOfUseScreen::PreferenceKey, 0); }
};

}  // namespace

TEST_F(TermsOfUseTest, ANewPlayerAcceptsOnceAndTheBackKeyCannotClose) {
  Start();
  auto* screen = view->Screen();
  ASSERT_TRUE(screen && screen->IsVisible());
  EXPECT_EQ(Stack().CurrentScreenType(), ViewManager::EScreen::AcceptTermsOfUse);
  EXPECT_TRUE(camera->MovementLocked());
  EXPECT_EQ(Step(), EFirstTimeFlowStep::Load_OK);
  // Two ways out are tried: the key through the whole view stack, then the screen's own Back,
  // which must report that it did not close.
  PressBack();
  RunFor(0.5);
  EXPECT_TRUE(screen->IsVisible());
  EXPECT_FALSE(screen->Back());
  EXPECT_EQ(Accepted(), 0);
  screen->Accept();
  // No frame runs between accepting and the next three checks, so the step, the preference and the
  // view stack must all change within the call.
  EXPECT_EQ(Step(), EFirstTimeFlowStep::AcceptTermsOfUse);
  EXPECT_EQ(Accepted(), 1);
  EXPECT_TRUE(Stack().CurrentScreens().empty());
  // The camera is held until the closing motion ends.
  RunFor(0.2);
  EXPECT_TRUE(camera->MovementLocked());
  // With the 0.2 seconds before it this makes 0.5, so the closing motion has to end somewhere
  // between those two times.
  RunFor(0.3);
  EXPECT_FALSE(camera->MovementLocked());
  EXPECT_FALSE(view->HasScreen());
  // Asked never again on this device.
  engine->Destroy(view->GetObject());
  auto& again = hud->CreateChild("Again", true)->AddComponent<AcceptTermsOfUseView>();
  again.SetAssetKey("TermsOfUse");
  again.SetParts(&gameState, &list, nullptr);
  RunFor(0.5);
  EXPECT_FALSE(again.HasScreen());
  // A view that waits for its condition switches its object off, so an active object shows that
  // this one is not waiting.
  EXPECT_TRUE(again.GetObject().ActiveSelf());
}

TEST_F(TermsOfUseTest, AStepOutOfOrderStillClosesThePopup) {
  Start();
  // Takes the step while the popup is still open, so the one that accepting registers comes as a
  // repeat. The repeat must not keep the preference from being stored or the popup from closing.
  gameState.GetFtueStateController()->RegisterFirstTimeFlowStep(EFirstTimeFlowStep::AcceptTermsOfUse);
  ASSERT_TRUE(view->Screen());
  view->Screen()->Accept();
  RunFor(0.5);
  EXPECT_EQ(Step(), EFirstTimeFlowStep::AcceptTermsOfUse);
  EXPECT_EQ(Accepted(), 1);
  EXPECT_FALSE(view->HasScreen());
}

TEST_F(TermsOfUseTest, AShowConditionHoldsThePopupBackAndEndsWithTheView) {
  auto condition = std::make_unique<ManualCondition>();
  // Copied before the condition is moved into the view; afterwards this is the test's only way to
  // reach the controller.
  auto state = condition->state;
  Start(std::move(condition));
  EXPECT_FALSE(view->HasScreen());
  EXPECT_FALSE(view->GetObject().ActiveSelf());
  Complete(*state);
  // Checked before any frame runs: the view must switch its object back on from inside the
  // completion handler.
  EXPECT_TRUE(view->GetObject().ActiveSelf());
  RunFor(0.5);
  EXPECT_TRUE(view->Screen() && view->Screen()->IsVisible());
  EXPECT_EQ(state->disposed, 1);
  EXPECT_EQ(state->live, nullptr);

  // Met already: no wait.
  struct Met : TermsOfUseTest {
    // The test body is pure virtual in the base class, so an empty one is needed to create the
    // fixture by hand. This gives a second, separate world within the same test.
    void TestBody() override {}
  } met;
  auto already = std::make_unique<ManualCondition>();
  auto metState = already->state;
  metState->met = true;
  met.Start(std::move(already));
  EXPECT_TRUE(met.view->GetObject().ActiveSelf());
  EXPECT_TRUE(met.view->HasScreen());
  // The controller is disposed even though the view never had to wait for it.
  EXPECT_EQ(metState->disposed, 1);

  // The view dies while it waits: its controller and handler go with it.
  struct Dying : TermsOfUseTest {
    void TestBody() override {}
  } dying;
  auto pending = std::make_unique<ManualCondition>();
  auto pendingState = pending->state;
  dying.Start(std::move(pending));
  // Makes sure the view is really waiting with a started controller; otherwise the checks after
  // its destruction would prove nothing.
  ASSERT_TRUE(dying.view->Waiting());
  ASSERT_TRUE(pendingState->live);
  dying.engine->Destroy(dying.view->GetObject());
  dying.Frames(1);
  EXPECT_EQ(pendingState->disposed, 1);
  EXPECT_EQ(pendingState->live, nullptr);
  // No popup was ever built, neither while waiting nor on the way out.
  EXPECT_EQ(dying.instantiated, 0);
}
