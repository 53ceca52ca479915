// The renderer's walk: draw order and sort groups, activity and group alpha, culling, clipping, and graphics
// destroyed while the frame is drawn.
#include <cmath>

#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

using namespace bw;
using namespace bw::test;

namespace {

struct RendererTest : RenderFixture {
  // The red channel of each quad's first vertex, in drawing order: the tests name boxes by red value.
  std::vector<float> Order() const {
    std::vector<float> reds;
    const auto& v = renderer.Current().list.Vertices();
    for (size_t i = 0; i < v.size(); i += 4) reds.push_back(std::round(v[i].color.r * 10) / 10);
    return reds;
  }
};

// Draws, then destroys the target objects; destruction waits for the end of the frame, drawing included.
struct Destroyer : Graphic {
  std::vector<Object*> targets;
  void Draw(DrawContext&) override {
    // This graphic may be among the targets: nothing of it is touched after the loop starts.
    Engine& engine = GetEngine();
    const auto doomed = std::move(targets);
    for (Object* o : doomed) engine.Destroy(*o);
  }
};

}  // namespace

TEST_F(RendererTest, TreeOrderThenSortGroupsThenSortingOrder) {
  // The HUD root comes first in the tree but its sort group puts it over the world.
  Image& hud = Box("Hud", {0, 0}, {1, 1}, {0.9f, 0, 0, 1});
  hud.GetObject().AddComponent<SortGroup>().SetOrder(10);
  Box("HudChild", {0, 0}, {1, 1}, {0.8f, 0, 0, 1}, &hud.GetObject());
  Image& world = Box("World", {0, 0}, {1, 1}, {0.1f, 0, 0, 1});
  Box("Second", {0, 0}, {1, 1}, {0.3f, 0, 0, 1}, &world.GetObject());
  Box("First", {0, 0}, {1, 1}, {0.2f, 0, 0, 1}, &world.GetObject()).GetObject().SetSiblingIndex(0);
  Scene& other = engine->CreateScene("Other");
  other.CreateObject("Later", true)->AddComponent<Image>().SetColor({0.4f, 0, 0, 1});

  auto& sprite = scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
  Sprite pixel;
  pixel.pixelSize = {10, 10};
  sprite.SetSprite(&pixel);
  sprite.SetColor({0.5f, 0, 0, 1});
  sprite.SetSortingOrder(-1);  // below the world's other graphics of the same group

  Frame();
  EXPECT_EQ(Order(), (std::vector<float>{0.5f, 0.1f, 0.2f, 0.3f, 0.4f, 0.9f, 0.8f}));
}

// A graphic on a higher sorting layer draws after the others of its group, whatever its order and tree place.
TEST_F(RendererTest, SortingLayersComeBeforeSortingOrders) {
  auto& burst = scene.CreateObject("Burst")->AddComponent<ParticleSystem>();
  burst.SetColor({0.7f, 0, 0, 1});
  burst.SetSortingOrder(-5);
  burst.Emit(1);
  Box("Over", {0, 0}, {1, 1}, {0.1f, 0, 0, 1});
  Frame();
  ASSERT_EQ(Order().size(), 2u);
  EXPECT_EQ(Order(), (std::vector<float>{0.7f, 0.1f}));  // layer 0, order -5: first
  burst.SetSortingLayer(1);
  Frame();
  EXPECT_EQ(Order(), (std::vector<float>{0.1f, 0.7f}));
}

// Within one sorting order the farther world z draws first, whatever the tree says; a parent's depth carries to
// its children, and a higher order still wins over any depth.
TEST_F(RendererTest, WorldDepthOrdersGraphicsOfOneSortingOrder) {
  Image& near = Box("Near", {0, 0}, {1, 1}, {0.1f, 0, 0, 1});
  Box("Level", {0, 0}, {1, 1}, {0.2f, 0, 0, 1});
  Image& far = Box("Far", {0, 0}, {1, 1}, {0.3f, 0, 0, 1});
  Box("FarChild", {0, 0}, {1, 1}, {0.4f, 0, 0, 1}, &far.GetObject());
  Image& front = Box("Front", {0, 0}, {1, 1}, {0.5f, 0, 0, 1});
  front.GetObject().SetSiblingIndex(0);
  auto& over = scene.CreateObject("Over")->AddComponent<SpriteRenderer>();
  Sprite pixel;
  pixel.pixelSize = {10, 10};
  over.SetSprite(&pixel);
  over.SetColor({0.6f, 0, 0, 1});
  over.GetObject().SetPosition({0, 0, 5});
  over.SetSortingOrder(1);
  near.GetObject().SetPosition({0, 0, -0.05f});
  far.GetObject().SetPosition({0, 0, 0.1f});
  front.GetObject().SetPosition({0, 0, -1});
  Frame();
  EXPECT_EQ(Order(), (std::vector<float>{0.3f, 0.4f, 0.2f, 0.1f, 0.5f, 0.6f}));
  // Depth is read each frame: a graphic that moves nearer moves later.
  far.GetObject().SetPosition({0, 0, -2});
  Frame();
  EXPECT_EQ(Order(), (std::vector<float>{0.2f, 0.1f, 0.5f, 0.3f, 0.4f, 0.6f}));
}

TEST_F(RendererTest, SkipsInactiveDisabledAndTransparentAndMultipliesGroupAlpha) {
  Image& parent = Box("Parent", {0, 0}, {2, 2}, {0.1f, 0, 0, 0.8f});
  parent.GetObject().SetGroupAlpha(0.5f);
  Image& child = Box("Child", {0, 0}, {1, 1}, {0.2f, 0, 0, 1}, &parent.GetObject());
  child.GetObject().SetGroupAlpha(0.5f);
  Box("Off", {0, 0}, {1, 1}, {0.3f, 0, 0, 1}).GetObject().SetActive(false);
  Box("Disabled", {0, 0}, {1, 1}, {0.4f, 0, 0, 1}).SetEnabled(false);
  Image& hidden = Box("Hidden", {0, 0}, {1, 1}, {0.5f, 0, 0, 1});
  hidden.GetObject().SetGroupAlpha(0);
  Box("UnderHidden", {0, 0}, {1, 1}, {0.6f, 0, 0, 1}, &hidden.GetObject());

  Frame();
  EXPECT_EQ(Order(), (std::vector<float>{0.1f, 0.2f}));
  const auto& v = renderer.Current().list.Vertices();
  EXPECT_FLOAT_EQ(v[0].color.a, 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(v[4].color.a, 0.25f);
}

TEST_F(RendererTest, CullsWhatLiesOutsideTheView) {
  // The view is 10.8 x 19.2 units around the camera.
  Box("Inside", {0, 0}, {1, 1}, {0.1f, 0, 0, 1});
  Box("Straddling", {5.6f, 0}, {1, 1}, {0.2f, 0, 0, 1});
  Box("Right", {6.0f, 0}, {1, 1}, {0.3f, 0, 0, 1});
  Box("Below", {0, -10.2f}, {1, 1}, {0.4f, 0, 0, 1});
  auto& far = scene.CreateObject("FarSprite")->AddComponent<SpriteRenderer>();
  Sprite pixel;
  far.SetSprite(&pixel);
  far.GetObject().SetPosition({50, 0, 0});
  Frame();
  EXPECT_EQ(Order(), (std::vector<float>{0.1f, 0.2f}));
  EXPECT_EQ(renderer.DrawnCount(), 2u);

  // Moving the camera brings the far ones into view.
  camera->GetObject().SetPosition({50, 0, 0});
  Frame();
  EXPECT_EQ(renderer.DrawnCount(), 1u);
}

TEST_F(RendererTest, ClippingNestsAndCullsWhatTheClipHides) {
  Image& outer = Box("Outer", {0, 0}, {4, 4}, {0.1f, 0, 0, 1});
  outer.GetObject().SetClips(true);
  Image& inner = Box("Inner", {1, 1}, {4, 4}, {0.2f, 0, 0, 1}, &outer.GetObject());
  inner.GetObject().SetClips(true);
  Box("Deep", {1, 1}, {1, 1}, {0.3f, 0, 0, 1}, &inner.GetObject());
  Box("HiddenByClip", {3, -3}, {1, 1}, {0.4f, 0, 0, 1}, &outer.GetObject());
  Box("After", {0, 0}, {1, 1}, {0.5f, 0, 0, 1});
  Frame();
  EXPECT_EQ(Order(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f}));
  const auto& batches = renderer.Current().list.Batches();
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_FALSE(batches[0].clipped);
  EXPECT_TRUE(batches[1].clipped);  // the inner box, clipped by the outer one
  EXPECT_EQ(batches[1].clip.min, glm::vec2(-2, -2));
  EXPECT_EQ(batches[1].clip.max, glm::vec2(2, 2));
  EXPECT_EQ(batches[2].clip.min, glm::vec2(-1, -1));  // the deep box: both clips intersected
  EXPECT_EQ(batches[2].clip.max, glm::vec2(2, 2));
  EXPECT_FALSE(batches[3].clipped);
}

TEST_F(RendererTest, BuildsOnlyOnRenderedFrames) {
  Box("Box", {0, 0}, {1, 1}, {0.1f, 0, 0, 1});
  Frame(false);
  EXPECT_TRUE(renderer.Current().list.Vertices().empty());
  Frame(true);
  EXPECT_EQ(renderer.Current().list.Vertices().size(), 4u);
  EXPECT_EQ(renderer.Current().frameCount, engine->GetTime().frameCount);
  // Without a camera nothing draws.
  engine->DestroyNow(camera->GetObject());
  Frame(true);
  EXPECT_FALSE(renderer.Current().hasCamera);
  EXPECT_TRUE(renderer.Current().list.Vertices().empty());
}

TEST_F(RendererTest, GraphicDestroyingItselfAndOthersWhileDrawing) {
  Box("Before", {0, 0}, {1, 1}, {0.1f, 0, 0, 1});
  Object* killer = scene.CreateObject("Killer", true);
  auto& destroyer = killer->AddComponent<Destroyer>();
  Image& victim = Box("Victim", {0, 0}, {1, 1}, {0.2f, 0, 0, 1});
  Image& sibling = Box("Sibling", {0, 0}, {1, 1}, {0.3f, 0, 0, 1}, killer);
  destroyer.targets = {&victim.GetObject(), killer};  // the killer's own object, with its child, goes too
  Frame();
  EXPECT_EQ(Order(), (std::vector<float>{0.1f, 0.3f, 0.2f}));
  (void)sibling;
  EXPECT_EQ(scene.Roots().size(), 2u);  // the camera and "Before"
  Frame();
  EXPECT_EQ(Order(), (std::vector<float>{0.1f}));
}

TEST_F(RendererTest, FailingGraphicIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Graphic {
    void Draw(DrawContext&) override { throw std::runtime_error("broken mesh"); }
  };
  scene.CreateObject("Broken", true)->AddComponent<Thrower>();
  Box("After", {0, 0}, {1, 1}, {0.1f, 0, 0, 1});
  Frame();
  EXPECT_EQ(Order(), (std::vector<float>{0.1f}));
  EXPECT_EQ(Log::ErrorCount(), 1);
  Log::ResetErrorCount();
}
