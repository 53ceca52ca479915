// Decorative effects: the shine sweeps its own copy of the material's "_ShineLocation" over the image, a second
// show does nothing, and hiding an endless sweep ends it for good and gives the image its plain look back.
#include "PresentationFixture.h"
#include "engine/render/Image.h"
#include "presentation/effects/ImageShineEffect.h"

using namespace bw;

TEST(EffectsTest, TheShineSweepsItsOwnCopyOfTheMaterialAndHidingEndsIt) {
  test::PresentationWorld world;
  Object* o = world.hud->CreateChild("Shiny", true);
  auto& image = o->AddComponent<Image>();
  Material shared;
  shared.SetColor("_ShineColor", Color{1, 1, 0, 0.5f});
  auto& effect = o->AddComponent<ImageShineEffect>();
  effect.SetMaterial(&shared);
  effect.SetImage(&image);
  effect.Show();
  Material* copy = effect.Shine();
  ASSERT_TRUE(copy);
  EXPECT_EQ(image.GetMaterial(), copy);
  EXPECT_EQ(copy->GetColor("_ShineColor"), shared.GetColor("_ShineColor"));
  world.RunFor(0.5);
  const float midway = copy->GetFloat("_ShineLocation");
  EXPECT_TRUE(midway > 0.3f && midway < 0.9f) << midway;
  EXPECT_FALSE(shared.HasFloat("_ShineLocation"));  // others drawing with the material do not shine
  effect.Show();
  EXPECT_EQ(effect.Shine(), copy);  // the running sweep goes on
  world.RunFor(1);                  // the sweep has ended and its one-second pause runs: the band has left the image
  EXPECT_FLOAT_EQ(copy->GetFloat("_ShineLocation"), 1);
  world.RunFor(0.8);  // the next sweep has begun
  EXPECT_LT(copy->GetFloat("_ShineLocation"), midway);

  effect.Hide();
  EXPECT_FALSE(effect.Showing());
  EXPECT_EQ(image.GetMaterial(), nullptr);
  world.RunFor(3);
  EXPECT_FALSE(effect.Showing());
  effect.Show();
  EXPECT_TRUE(effect.Showing());
}
