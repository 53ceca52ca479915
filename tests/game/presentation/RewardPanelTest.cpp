// Reward panels: the look set before the icon arrives holds, and disposing never releases twice or too early; the
// shipped glowing icon display.
#include <sstream>

#include "PresentationFixture.h"
#include "app/ReachRestaurant.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Object.h"
#include "presentation/reward/RewardPanel.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/economy/EconomyModule.h"
#include "primitives/holders/Blocks.h"

using namespace bw;

namespace {

// The display key must equal the template address registered in the test below, or no display is
// built for the panels.
struct Model : IRewardViewModel {
  void Describe(Fields&) override {}
  std::string GetTitleKey(IRewardController&) override { return ""; }
  std::string GetPreviewIconKey(IRewardController&) override { return "Missing"; }
  std::string GetSelectedRewardIconKey(IRewardController&) override { return ""; }
  std::string GetDescription(IRewardController&) override { return ""; }
  double GetAmount(IRewardController&) override { return 3; }
  std::string GetAmountText(IRewardController&) override { return "3"; }
  std::string GetFormattedAmountText(IRewardController&) override { return "x3"; }
  Color GetColor(IRewardController&) override { return {}; }
  std::string GetIconDisplayKey(IRewardController&) override { return "Display"; }
  std::string GetPanelKey(IRewardController&) override { return ""; }
};
struct Reward : IRewardController {
  void Take() override {}
  void Multiply(double) override {}
};
// Setup is emptied, so the display asks for no picture and the test sees only which look the panel
// applied.
struct GreyDisplay : DefaultRewardIconDisplay {
  void Setup(IRewardController&, IRewardViewModel&, Object*) override {}
  void SetDisabled() override { disabled = true; }
  // Starts false and nothing here resets it, so false at the end means SetDisabled was never
  // called, not that it was undone.
  bool disabled = false;
};

}  // namespace

TEST(RewardPanelTest, LooksAndDisposalHoldWhateverTheArrivalOrder) {
  test::PresentationWorld world;
  world.provider->templates["Display"] = [](Object* parent) -> Component* {
    return &parent->CreateChild("Display", true)->AddComponent<GreyDisplay>();
  };
  Model model;
  Reward reward;
  auto& enabled = world.hud->CreateChild("A", true)->AddComponent<DefaultRewardPanel>();
  auto& disabled = world.hud->CreateChild("B", true)->AddComponent<DefaultRewardPanel>();
  auto& early = world.hud->CreateChild("C", true)->AddComponent<DefaultRewardPanel>();
  int setups = 0;
  // Each panel asks for its own display and reports through the callback once it is set up.
  // Nothing has arrived yet, so the calls that follow act on panels without an icon.
  for (auto* panel : {&enabled, &disabled, &early}) panel->Setup(reward, model, nullptr, [&] { ++setups; });
  enabled.SetEnabled();  // before the display has arrived
  early.Dispose();       // before the display has arrived: the request is cancelled
  world.Frames(2);
  // Three panels asked and one was disposed before the arrival, so two callbacks run; a cancelled
  // request never reports.
  EXPECT_EQ(setups, 2);
  // Asserted, not just expected, because the next lines dereference both icons.
  ASSERT_TRUE(enabled.Icon() && disabled.Icon());
  EXPECT_FALSE(static_cast<GreyDisplay*>(enabled.Icon())->disabled);
  // This panel was never told which look to take, so grey is the look a panel gives its display
  // until SetEnabled is called.
  EXPECT_TRUE(static_cast<GreyDisplay*>(disabled.Icon())->disabled);
  EXPECT_EQ(early.Icon(), nullptr);
  // Read after the early panel's disposal, so the difference covers only the two calls below: the
  // first releases the display, the second finds nothing left and adds 0.
  const int before = world.provider->released;
  disabled.Dispose();
  disabled.Dispose();
  EXPECT_EQ(world.provider->released - before, 1);
  EXPECT_EQ(disabled.Icon(), nullptr);
}

// The shipped glowing display, as the currency reward's view model names it: the icon arrives, the glow scales
// with the slot it is put in, and the greyed look puts the glow out.
TEST(RewardPanelTest, TheShippedGlowingDisplayScalesItsGlowAndPutsItOutWhenGreyed) {
  PlaytestOptions options = test::ShippedOptions();
  // Declared before the runner, which is given both streams, so they are destroyed after it.
  std::ostringstream out, err;
  PlaytestRunner runner(options, out, err);
  ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
  Engine& engine = runner.App().GetEngine();
  auto* stylesheet = engine.Service<Assets>().LoadNow<RewardViewModelStylesheet>("RewardViewModel");
  auto* economy = engine.Service<Assets>().LoadNow<EconomySettings>("EconomySettings");
  ASSERT_TRUE(stylesheet && economy);
  CurrencyReward reward(economy->GetCurrency("HardCurrency"), 25);
  auto controller = reward.GetController();
  IRewardViewModel& viewModel = stylesheet->GetViewModel(*controller);
  // Ties the test to the shipped data: if the stylesheet named another display for this currency,
  // the glow checks below would be testing the wrong thing.
  ASSERT_EQ(viewModel.GetIconDisplayKey(*controller), "RewardIconWithGlow");

  std::vector<Object*> huds = engine.FindAll("Hud");
  ASSERT_EQ(huds.size(), 1u);
  Object* slot = huds[0]->CreateChild("RewardSlot", true);
  // The size is chosen to differ from the authored 200, so that a glow left unscaled at 1 would
  // fail the check below.
  slot->SetSizeDelta({300, 300});
  RewardIconWithParticlesDisplay* display = nullptr;
  // The display arrives later, through the callback, which holds references to locals of this
  // test. They must stay alive until it has run.
  engine.Service<AssetsHelper>().Instantiate<RewardIconWithParticlesDisplay>(
      *slot, viewModel.GetIconDisplayKey(*controller), slot, [&](RewardIconWithParticlesDisplay* made) {
        display = made;
        made->SetParent(*slot);
        made->Setup(*controller, viewModel, slot);
        made->SetEnabled();
      });
  // Lets the game run so that the display, and then its picture, can arrive; until then `display`
  // is still null.
  ASSERT_TRUE(runner.Line("wait 1")) << runner.Error();
  ASSERT_TRUE(display);
  auto* icon = display->GetObject().Find("Icon")->GetComponent<Image>();
  auto* glow = display->GetObject().Find("Glow");
  EXPECT_TRUE(icon->GetSprite() && icon->Enabled()) << "the gem picture did not arrive";
  EXPECT_FLOAT_EQ(glow->LocalScale().x, 1.5f);  // 300 units over the authored 200
  EXPECT_GT(glow->GetComponent<ParticleSystem>()->ParticleCount(), 0u);
  // Greying treats the two parts differently: the icon stays and is drawn grey, while the glow's
  // whole object is switched off. SetEnabled must undo both, so one display can change its look
  // repeatedly.
  display->SetDisabled();
  EXPECT_TRUE(icon->Grey());
  EXPECT_FALSE(glow->ActiveSelf());
  display->SetEnabled();
  EXPECT_FALSE(icon->Grey());
  EXPECT_TRUE(glow->ActiveSelf());
  // Disposed while the runner, and with it the engine that holds the display, is still alive.
  display->Dispose();
}
