// Reward panels: the look set before the icon arrives holds, and disposing never releases twice or too early.
#include "PresentationFixture.h"
#include "presentation/reward/RewardPanel.h"
#include "primitives/holders/Blocks.h"

using namespace bw;

namespace {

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
struct GreyDisplay : DefaultRewardIconDisplay {
  void Setup(IRewardController&, IRewardViewModel&, Object*) override {}
  void SetDisabled() override { disabled = true; }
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
  for (auto* panel : {&enabled, &disabled, &early}) panel->Setup(reward, model, nullptr, [&] { ++setups; });
  enabled.SetEnabled();  // before the display has arrived
  early.Dispose();       // before the display has arrived: the request is cancelled
  world.Frames(2);
  EXPECT_EQ(setups, 2);
  ASSERT_TRUE(enabled.Icon() && disabled.Icon());
  EXPECT_FALSE(static_cast<GreyDisplay*>(enabled.Icon())->disabled);
  EXPECT_TRUE(static_cast<GreyDisplay*>(disabled.Icon())->disabled);
  EXPECT_EQ(early.Icon(), nullptr);
  const int before = world.provider->released;
  disabled.Dispose();
  disabled.Dispose();
  EXPECT_EQ(world.provider->released - before, 1);
  EXPECT_EQ(disabled.Icon(), nullptr);
}
