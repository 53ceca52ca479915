// The coming-soon button follows its price while it lives, and lets go of it when destroyed.
#include "PresentationFixture.h"
#include "presentation/backkey/ComingSoonButton.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/prices/CurrencyPrice.h"

using namespace bw;

TEST(ComingSoonButtonTest, EnabledWhileAffordableAndDeafOnceDestroyed) {
  test::PresentationWorld world;
  CurrencyController coins;
  CurrencyPrice price(&coins, 10, 0);
  Object* holder = world.hud->CreateChild("ComingSoon", true);
  auto& button = world.hud->CreateChild("Button", true)->AddComponent<presentation::Button>();
  auto& comingSoon = holder->AddComponent<ComingSoonButton>();
  comingSoon.SetParts(&price, &button, nullptr, nullptr);
  world.Frames(1);
  EXPECT_FALSE(button.Enabled());
  coins.Set(20);
  coins.Sync();
  EXPECT_TRUE(button.Enabled());
  world.engine->Destroy(*holder);
  world.Frames(1);
  coins.Set(0);
  coins.Sync();
  EXPECT_TRUE(button.Enabled());  // nobody follows the price any more
}
