// Decorative effects: hiding an endless shine ends its sweep for good, and it can be shown again.
#include "PresentationFixture.h"
#include "presentation/effects/ImageShineEffect.h"

using namespace bw;

TEST(EffectsTest, HidingAnEndlessShineEndsItsSweep) {
  test::PresentationWorld world;
  Object* o = world.hud->CreateChild("Shiny", true);
  auto& shine = o->AddComponent<ShineEffect>();
  auto& effect = o->AddComponent<ImageShineEffect>();
  effect.SetMaterial(&shine);
  effect.Show();
  world.RunFor(0.5);
  EXPECT_TRUE(effect.Showing());
  EXPECT_GT(shine.Location(), 0.f);
  effect.Hide();
  const float stopped = shine.Location();
  world.RunFor(3);
  EXPECT_FALSE(effect.Showing());
  EXPECT_EQ(shine.Location(), stopped);  // no sweep goes on behind the hide
  effect.Show();
  EXPECT_TRUE(effect.Showing());
}
