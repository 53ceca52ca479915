// The merge glow fades every colour mode of its emitters by one alpha and gives back the authored look at 1; at 0
// the emitters stop and the next alpha above it starts them; a random colour is refused with its error.
#include <gtest/gtest.h>

#include "ExpectErrors.h"
#include "engine/scene/Object.h"
#include "game/framework/FrameworkFixture.h"
#include "production/board/MergeHoverEffect.h"

using namespace bw;

namespace {

Gradient Keys(std::initializer_list<float> alphas) {
  Gradient g;
  float time = 0;
  for (float a : alphas) {
    g.alphaKeys.emplace_back();
    g.alphaKeys.back().alpha = a;
    g.alphaKeys.back().time = time;
    time += 1;
  }
  return g;
}

std::vector<float> Alphas(const Gradient& g) {
  std::vector<float> alphas;
  for (auto& k : g.alphaKeys) alphas.push_back(k.alpha);
  return alphas;
}

}  // namespace

TEST(MergeHoverEffectTest, EachColourModeHasItsAlphasScaledFromTheAuthoredOnes) {
  const ParticleColor colour = ParticleColor::Constant({1, 0.5f, 0, 0.8f});
  const ParticleColor two = ParticleColor::Between({1, 1, 1, 0.2f}, {1, 1, 1, 1});
  const ParticleColor along = ParticleColor::Along(Keys({1, 0}));
  ParticleColor both;
  both.mode = ParticleColorMode::TwoGradients;
  both.gradientMin = Keys({0.4f, 0.2f});
  both.gradient = Keys({1, 0.6f});

  auto faded = MergeHoverEffect::SetGradientAlpha(colour, colour, 0.5f);
  EXPECT_FLOAT_EQ(faded.color.a, 0.4f);
  EXPECT_FLOAT_EQ(faded.color.g, 0.5f);  // red, green and blue stay
  // From the faded value back to the authored one: the captured default, not the current value, is scaled.
  EXPECT_FLOAT_EQ(MergeHoverEffect::SetGradientAlpha(faded, colour, 1).color.a, 0.8f);
  EXPECT_FLOAT_EQ(MergeHoverEffect::SetGradientAlpha(colour, colour, 3).color.a, 0.8f);  // above 1 acts as 1

  faded = MergeHoverEffect::SetGradientAlpha(two, two, 0.5f);
  EXPECT_FLOAT_EQ(faded.colorMin.a, 0.1f);
  EXPECT_FLOAT_EQ(faded.color.a, 0.5f);

  faded = MergeHoverEffect::SetGradientAlpha(along, along, 0.5f);
  EXPECT_EQ(Alphas(faded.gradient), (std::vector<float>{0.5f, 0}));
  EXPECT_FLOAT_EQ(faded.gradient.alphaKeys[1].time, 1);  // times unchanged

  faded = MergeHoverEffect::SetGradientAlpha(both, both, 0.5f);
  EXPECT_EQ(Alphas(faded.gradientMin), (std::vector<float>{0.2f, 0.1f}));
  EXPECT_EQ(Alphas(faded.gradient), (std::vector<float>{0.5f, 0.3f}));

  ParticleColor random = along;
  random.mode = ParticleColorMode::RandomColor;
  ExpectErrors refused(2, "RandomColor Not supported!");
  EXPECT_EQ(Alphas(MergeHoverEffect::SetGradientAlpha(random, random, 0.5f).gradient), Alphas(along.gradient));
  EXPECT_EQ(Alphas(MergeHoverEffect::SetGradientAlpha(random, random, 0).gradient), Alphas(along.gradient));
}

TEST(MergeHoverEffectTest, ZeroStopsTheEmittersAndOneRestoresWhatWasAuthored) {
  test::EngineWorld world;
  Object* glow = world.scene.CreateObject("Glow", true);
  auto& particles = glow->AddComponent<ParticleSystem>();
  particles.SetStartColor(ParticleColor::Constant({1, 1, 1, 0.8f}));
  particles.SetColorOverLife({1, 1, 1, 1}, {1, 1, 1, 0});
  auto& effect = glow->AddComponent<MergeHoverEffect>();
  effect.AddParticleSystem(particles);
  world.Frames(1);  // started: captured, and at 0
  EXPECT_FALSE(particles.IsPlaying());
  EXPECT_FLOAT_EQ(particles.StartColor().color.a, 0);

  effect.SetAlpha(0.25f);
  EXPECT_TRUE(particles.IsPlaying());
  EXPECT_FLOAT_EQ(particles.StartColor().color.a, 0.2f);
  EXPECT_FLOAT_EQ(particles.ColorOverLifetime().gradient.alphaKeys[0].alpha, 0.25f);
  effect.SetAlpha(1);
  EXPECT_FLOAT_EQ(particles.StartColor().color.a, 0.8f);
  EXPECT_FLOAT_EQ(particles.ColorOverLifetime().gradient.alphaKeys[0].alpha, 1);
  effect.SetAlpha(0);
  EXPECT_FALSE(particles.IsPlaying());
}
