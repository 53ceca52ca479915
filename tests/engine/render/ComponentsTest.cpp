// Drawing components: looks (grey, outline, blend, shine), sprites loaded later, lines, particles and skeletons.
#include <cmath>
#include <glm/geometric.hpp>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShineEffect.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

using namespace bw;
using namespace bw::test;

namespace {

struct ComponentsTest : RenderFixture {
  std::unique_ptr<Sprite> sprite = MakeSprite();
  std::unique_ptr<Sprite> MakeSprite() {
    auto s = std::make_unique<Sprite>();
    const uint32_t pixels[4] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0x80808080u};
    atlas.Place(2, 2, pixels, *s);
    s->pixelSize = {100, 100};
    return s;
  }
  const DrawList& List() const { return renderer.Current().list; }
  void Frames(int n, bool render = false) {
    for (int i = 0; i < n; ++i) Frame(render);
  }
};

}  // namespace

TEST_F(ComponentsTest, LooksDrawOutlineBehindGreyInPlaceAndShineOver) {
  Image& image = Box("Icon", {0, 0}, {1, 1}, {});
  image.SetSprite(sprite.get());
  Frame();
  ASSERT_EQ(List().Batches().size(), 1u);
  EXPECT_EQ(List().Batches()[0].texture, sprite->texture);

  image.SetGrey(true);
  image.SetOutline(Color::Hex("#4a2c1a"), 0.05f);
  image.SetBlend(BlendMode::Multiply);
  Frame();
  const Sprite& grey = atlas.Look(*sprite, Atlas::Variant::Grey);
  // Eight offset silhouettes in the outline colour, then the greyed picture with its blend.
  ASSERT_EQ(List().Vertices().size(), 9u * 4);
  EXPECT_EQ(List().Vertices()[0].color, Color::Hex("#4a2c1a"));
  EXPECT_NEAR(glm::length(List().Vertices()[0].position - glm::vec2(-0.5f, -0.5f)), 0.05f, 1e-5f);
  const DrawBatch& last = List().Batches().back();
  EXPECT_EQ(last.blend, BlendMode::Multiply);
  EXPECT_EQ(List().Vertices().back().uv.x, grey.uv.max.x);

  image.SetOutline({}, 0);
  image.SetGrey(false);
  auto& shine = image.GetObject().AddComponent<ShineEffect>();
  Frame();
  EXPECT_EQ(List().Batches().size(), 1u);  // not playing: no band
  shine.Play();
  Frames(30);  // half of the one-second sweep
  EXPECT_NEAR(shine.Location(), 0.5f, 0.02f);
  Frame();
  ASSERT_EQ(List().Batches().size(), 2u);
  EXPECT_EQ(List().Batches()[1].blend, BlendMode::Additive);
  // The band sits across the middle of the picture.
  for (size_t i = 4; i < List().Vertices().size(); ++i) EXPECT_LT(std::abs(List().Vertices()[i].position.x), 0.5f);
  Frames(125);  // the rest of the sweep and the pause: a new sweep has started
  EXPECT_TRUE(shine.IsPlaying());
  EXPECT_LT(shine.Location(), 0.2f);
  shine.Stop();
  Frame();
  EXPECT_EQ(List().Batches().size(), 1u);
}

// A material stands in for the graphic's own looks while it is set, and lays its blend colour over its region.
TEST_F(ComponentsTest, AMaterialChosenPerGraphicDrawsItsLooks) {
  Image& image = Box("Icon", {0, 0}, {1, 1}, {});
  image.SetSprite(sprite.get());
  image.SetOutline(Color::Hex("#4a2c1a"), 0.05f);  // the graphic's own, replaced while a material is set
  Material greyed;
  greyed.SetGrey(true);
  image.SetMaterial(&greyed);
  Frame();
  ASSERT_EQ(List().Vertices().size(), 4u);  // no outline: the material has none
  EXPECT_EQ(List().Vertices().back().uv.x, atlas.Look(*sprite, Atlas::Variant::Grey).uv.max.x);

  Material outlined;
  outlined.SetOutline(Color::Hex("#ffb52e"), 0.1f);
  outlined.SetBlend(BlendMode::Additive);
  image.SetMaterial(&outlined);
  Frame();
  ASSERT_EQ(List().Vertices().size(), 9u * 4);
  EXPECT_EQ(List().Vertices()[0].color, Color::Hex("#ffb52e"));
  EXPECT_EQ(List().Batches().back().blend, BlendMode::Additive);

  // The blend colour covers the upper half only, in its own colour over the silhouette.
  Material blended;
  blended.SetColor("_BlendColor", Color{1, 1, 1, 0.5f});
  blended.SetFloat("_BlendOffsetMinY", 0.5f);
  image.SetMaterial(&blended);
  Frame();
  ASSERT_GT(List().Vertices().size(), 4u);
  for (size_t i = 4; i < List().Vertices().size(); ++i) {
    EXPECT_GE(List().Vertices()[i].position.y, -1e-5f);
    EXPECT_FLOAT_EQ(List().Vertices()[i].color.a, 0.5f);
  }
  blended.SetColor("_BlendColor", Color{1, 1, 1, 0});
  Frame();
  EXPECT_EQ(List().Vertices().size(), 4u);

  // "_ShineLocation" inside (0, 1) lays an additive band there; at either end there is none.
  Material shining;
  shining.SetFloat("_ShineLocation", 0);
  image.SetMaterial(&shining);
  for (float at : {0.f, 1.f}) {
    shining.SetFloat("_ShineLocation", at);
    Frame();
    EXPECT_EQ(List().Batches().size(), 1u) << at;
  }
  shining.SetFloat("_ShineLocation", 0.5f);
  Frame();
  ASSERT_EQ(List().Batches().size(), 2u);
  EXPECT_EQ(List().Batches()[1].blend, BlendMode::Additive);
  for (size_t i = 4; i < List().Vertices().size(); ++i) EXPECT_LT(std::abs(List().Vertices()[i].position.x), 0.5f);

  image.SetMaterial(nullptr);
  Frame();
  EXPECT_EQ(List().Vertices().size(), 9u * 4);  // its own outline again
}

TEST_F(ComponentsTest, SpriteRendererSizesByPixelsPerUnitAndFlipsAboutItsPivot) {
  auto& renderer2d = scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
  renderer2d.SetSprite(sprite.get());  // 100 x 100 pixels at 100 per unit
  renderer2d.SetPixelsPerUnit(50);
  EXPECT_EQ(renderer2d.WorldSize(), glm::vec2(2, 2));
  renderer2d.SetFlip(true, false);
  Frame();
  const auto& v = List().Vertices();
  ASSERT_EQ(v.size(), 4u);
  // The bottom-left corner of the picture is drawn at the right.
  EXPECT_EQ(v[0].position, glm::vec2(1, -1));
  EXPECT_EQ(v[0].uv.x, sprite->uv.min.x);
  EXPECT_TRUE(renderer2d.HitTest({0.9f, 0.9f}));
  EXPECT_FALSE(renderer2d.HitTest({1.1f, 0}));
}

TEST_F(ComponentsTest, LinesMitreTheirCornersAndCloseLoops) {
  auto& line = scene.CreateObject("Line")->AddComponent<LineRenderer>();
  line.SetPoints({{0, 0}, {1, 0}, {1, 1}});
  line.SetWidth(0.2f);
  Mesh mesh;
  line.BuildMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 6u);
  EXPECT_EQ(mesh.indices.size(), 12u);
  // The corner's outer and inner vertices lie on the diagonal, sqrt(2) half-widths away.
  EXPECT_NEAR(glm::length(mesh.vertices[2].position - glm::vec2(1, 0)), 0.1f * std::sqrt(2.f), 1e-5f);
  EXPECT_NEAR(mesh.vertices[0].position.y, 0.1f, 1e-6f);
  line.SetLoop(true);
  line.BuildMesh(mesh);
  EXPECT_EQ(mesh.indices.size(), 18u);

  line.GetObject().SetPosition({2, 0, 0});
  Frame();
  // Local points move with the object.
  EXPECT_NEAR(List().Vertices()[0].position.x, mesh.vertices[0].position.x + 2, 1e-5f);
  line.SetWorldSpace(true);
  Frame();
  Rect bounds;
  ASSERT_TRUE(line.DrawBounds(bounds));
  EXPECT_LT(bounds.min.x, 0);
}

TEST_F(ComponentsTest, ParticlesEmitLiveAndFade) {
  Object* emitter = scene.CreateObject("Sparks");
  auto& particles = emitter->AddComponent<ParticleSystem>();  // plays on awake
  particles.SetEmissionRate(10);
  particles.SetBursts({[] {
    ParticleBurst b;
    b.time = 0;
    b.count = 5;
    return b;
  }()});
  particles.SetLifetime(2, 2);
  particles.SetStartSpeed(0, 0);
  particles.SetGravity({0, -1});
  particles.SetColorOverLife({1, 1, 1, 1}, {1, 1, 1, 0});
  Frames(60);
  EXPECT_NEAR(static_cast<double>(particles.ParticleCount()), 15, 1);
  Frame();
  // The first particles are a second old: half faded and fallen about half a unit.
  const auto& v = List().Vertices();
  ASSERT_FALSE(v.empty());
  EXPECT_NEAR(v[0].color.a, 0.5f, 0.02f);
  EXPECT_NEAR((v[0].position.y + v[1].position.y) / 2, -0.5f, 0.03f);

  particles.Stop();
  Frames(125);  // past every lifetime
  EXPECT_EQ(particles.ParticleCount(), 0u);
  EXPECT_FALSE(particles.IsAlive());
  particles.Play();
  Frames(2);
  EXPECT_GE(particles.ParticleCount(), 5u);
  particles.Stop(true);
  EXPECT_EQ(particles.ParticleCount(), 0u);
}

TEST_F(ComponentsTest, WorldParticlesStayWhereTheyWereBornLocalOnesFollow) {
  auto make = [&](const char* name, SimulationSpace space) -> ParticleSystem& {
    auto& p = scene.CreateObject(name)->AddComponent<ParticleSystem>();
    p.Stop();
    p.SetSimulationSpace(space);
    p.SetStartSpeed(0, 0);
    p.SetLifetime(10, 10);
    p.Emit(1);
    return p;
  };
  ParticleSystem& world = make("World", SimulationSpace::World);
  ParticleSystem& local = make("Local", SimulationSpace::Local);
  world.GetObject().SetPosition({3, 0, 0});
  local.GetObject().SetPosition({3, 0, 0});
  Frame();
  Rect w, l;
  ASSERT_TRUE(world.DrawBounds(w));
  ASSERT_TRUE(local.DrawBounds(l));
  EXPECT_NEAR(w.Center().x, 0, 1e-4f);
  EXPECT_NEAR(l.Center().x, 3, 1e-4f);
}

TEST_F(ComponentsTest, SkeletonPosesBonesFromTracksAndCompletes) {
  auto& figure = scene.CreateObject("Chef")->AddComponent<SkeletonAnimation>();
  std::vector<BoneData> bones(2);
  bones[0].name = "body";
  bones[1].name = "arm";
  bones[1].parent = "body";
  bones[1].position = {1, 0};
  bones[1].sprite.Set(sprite.get());
  figure.SetBones(bones);
  auto clip = [](const char* bone, BoneProperty property, float duration, glm::vec2 from, glm::vec2 to) {
    SkeletonClip c;
    c.duration = duration;
    c.timelines.resize(1);
    c.timelines[0].bone = bone;
    c.timelines[0].property = property;
    c.timelines[0].keys.resize(2);
    c.timelines[0].keys[0].value = from;
    c.timelines[0].keys[1].time = duration;
    c.timelines[0].keys[1].value = to;
    return c;
  };
  figure.AddAnimation("turn", clip("body", BoneProperty::Rotation, 1, {0, 0}, {90, 0}));
  figure.AddAnimation("reach", clip("arm", BoneProperty::Position, 0.5f, {0, 0}, {1, 0}));
  std::vector<std::string> completed;
  figure.OnComplete.Subscribe(
      [&](int track, const std::string& name) { completed.push_back(std::to_string(track) + name); });

  ASSERT_TRUE(figure.SetAnimation(0, "turn", false));
  Frames(30);
  // Half a turn of the body carries the arm round 45 degrees.
  const Affine arm = figure.BoneTransform("arm");
  EXPECT_NEAR(arm.tx, std::cos(0.785398f), 0.02f);
  EXPECT_NEAR(arm.ty, std::sin(0.785398f), 0.02f);
  ASSERT_TRUE(figure.SetAnimation(1, "reach", true));
  Frames(45);  // turn has ended; reach has looped once
  EXPECT_EQ(completed, (std::vector<std::string>{"0turn"}));
  EXPECT_NEAR(figure.BoneTransform("body").Rotation(), 90, 1e-3f);
  EXPECT_EQ(figure.Animation(1), "reach");
  Frame();
  EXPECT_EQ(List().Vertices().size(), 4u);  // only the arm has a sprite
  // Replaced while it plays, an animation keys the bone that its new timeline names, from the next frame on.
  figure.AddAnimation("reach", clip("body", BoneProperty::Position, 0.5f, {0, 0}, {0, 4}));
  Frames(7);  // reach is at 0.383 s of its 0.5
  const Affine body = figure.BoneTransform("body");
  EXPECT_NEAR(body.ty, 3.07f, 0.01f);
  // The arm is carried by the turned body, no longer moved along it.
  EXPECT_NEAR(figure.BoneTransform("arm").tx, 0, 1e-3f);
  EXPECT_NEAR(figure.BoneTransform("arm").ty, body.ty + 1, 1e-3f);

  EXPECT_FALSE(figure.SetAnimation(0, "dance", true));
  EXPECT_EQ(Log::ErrorCount(), 1);
  Log::ResetErrorCount();

  // A handler that ends the figure inside its own event.
  figure.OnComplete.Subscribe([&](int, const std::string&) { engine->Destroy(figure.GetObject()); });
  figure.SetAnimation(0, "turn", false);
  Frames(70);
  EXPECT_EQ(scene.Find("Chef"), nullptr);
}

// The five colour modes: one colour, a gradient walked by time, a pick between two colours or two gradients,
// and a random point on a gradient; a gradient holds its end keys outside them.
TEST(ParticleColorTest, EachModeGivesItsColour) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0};
  const Gradient fade = Gradient::Between(red, blue);
  ParticleColor two = ParticleColor::Between(red, blue);
  ParticleColor gradients;
  gradients.mode = ParticleColorMode::TwoGradients;
  gradients.gradientMin = Gradient::Between(red, red);
  gradients.gradient = fade;
  ParticleColor random = ParticleColor::Along(fade);
  random.mode = ParticleColorMode::RandomColor;
  struct Case {
    const ParticleColor& value;
    float time, random;
    Color expected;
  };
  const ParticleColor constant = ParticleColor::Constant(red), along = ParticleColor::Along(fade);
  const Case cases[] = {
      {constant, 0.7f, 0.3f, red},
      {along, 0.5f, 0.9f, {0.5f, 0, 0.5f, 0.5f}},
      {along, 2, 0, blue},  // past the end: the last key
      {two, 0.9f, 0.25f, {0.75f, 0, 0.25f, 0.75f}},
      {gradients, 1, 0.5f, {0.5f, 0, 0.5f, 0.5f}},
      {random, 0, 1, blue},
  };
  for (const Case& c : cases) {
    const Color got = c.value.Evaluate(c.time, c.random);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
  }
  EXPECT_EQ(Gradient{}.Evaluate(0.5f), (Color{1, 1, 1, 1}));  // no keys: opaque white
}
