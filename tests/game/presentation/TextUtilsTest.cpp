// The shared helpers and the typing ellipsis.
#include "PresentationFixture.h"
#include "engine/render/Textures.h"
#include "engine/text/Fonts.h"
#include "engine/text/Text.h"
#include "presentation/textutils/Extensions.h"
#include "presentation/textutils/StatChangeText.h"
#include "presentation/textutils/TextVisibleCharacters.h"
#include "presentation/textutils/TextWarper.h"
#include "presentation/textutils/UIBlendColor.h"

using namespace bw;

TEST(TextUtilsTest, ClampAndShiftElement) {
  EXPECT_EQ(IComparableExtensions::Clamp(5, 0, 3), 3);
  EXPECT_EQ(IComparableExtensions::Clamp(-1, 0, 3), 0);
  EXPECT_EQ(IComparableExtensions::Clamp(2, 0, 3), 2);
  std::vector<char> v{'a', 'b', 'c', 'd'};
  ArrayExtensions::ShiftElement(v, 1, 3);
  EXPECT_EQ(v, (std::vector<char>{'a', 'd', 'c', 'b'}));
}

TEST(TextUtilsTest, TheDotsAppearOneByOneAndVanishTogether) {
  test::PresentationWorld world;
  auto& textures = world.engine->AddService<Textures>();
  world.engine->AddService<Fonts>(textures).OpenDefaults();
  Object* o = world.hud->CreateChild("Waiting", true);
  o->SetSizeDelta({600, 100});
  auto& text = o->AddComponent<Text>();
  text.SetText("Wait...");
  o->AddComponent<TextVisibleCharacters>();
  const int all = text.CharacterCount();
  std::vector<int> hidden;
  world.RunFor(0.06);
  for (int i = 0; i < 5; ++i) {
    hidden.push_back(all - text.MaxVisibleCharacters());
    world.RunFor(0.4);
  }
  EXPECT_EQ(hidden, (std::vector<int>{3, 2, 1, 0, 3}));
}

// One point of a line moves, whole or along one axis; the others stay, and a point the line lacks is left alone.
TEST(TextUtilsTest, LinePointTweensMoveOnlyTheirPoint) {
  test::PresentationWorld world;
  Object* o = world.engine->ActiveScene().CreateObject("Line");
  auto& line = o->AddComponent<LineRenderer>();
  line.SetPoints({{0, 0}, {1, 1}, {2, 2}});
  LineRendererExtensions::DOMove(line, 1, {5, -1}, 0.5f);
  LineRendererExtensions::DOMoveY(line, 2, 8, 0.5f);
  LineRendererExtensions::DOMoveX(line, 7, 3, 0.5f);
  world.RunFor(0.25);
  EXPECT_GT(line.Points()[1].x, 1.f);
  EXPECT_LT(line.Points()[1].x, 5.f);
  world.RunFor(0.5);
  EXPECT_EQ(line.Points(), (std::vector<glm::vec2>{{0, 0}, {5, -1}, {2, 8}}));
}

// The warped label: each character rises by the curve at its place and turns to its slope; a new text is bent
// again once its layout is rebuilt.
TEST(TextUtilsTest, TheWarperBendsEachCharacterAlongTheCurve) {
  test::PresentationWorld world;
  auto& textures = world.engine->AddService<Textures>();
  world.engine->AddService<Fonts>(textures).OpenDefaults();
  Object* o = world.hud->CreateChild("Title", true);
  o->SetSizeDelta({600, 100});
  auto& text = o->AddComponent<Text>();
  text.SetText("MMMMMMMM");
  text.ForceMeshUpdate();
  std::vector<glm::vec2> flat;
  for (auto& v : text.Vertices()) flat.push_back(v.position);
  auto& warper = o->AddComponent<TextWarper>();
  warper.VertexCurve = Curve::Linear({{0, 0}, {0.5f, 40}, {1, 0}});
  warper.Warp();
  const auto& characters = text.Characters();
  const auto& bent = text.Vertices();
  // Left of the middle the characters rise and turn up, right of it they fall and turn down.
  const size_t first = static_cast<size_t>(characters.front().vertexIndex);
  const size_t last = static_cast<size_t>(characters.back().vertexIndex);
  EXPECT_GT(bent[first + 2].position.y - bent[first + 1].position.y, 0.f);  // top edge climbs
  EXPECT_LT(bent[last + 2].position.y - bent[last + 1].position.y, 0.f);
  const float mid = (bent[first].position.y + bent[first + 3].position.y) / 2 - (flat[first].y + flat[first + 3].y) / 2;
  EXPECT_GT(mid, 0.f);
  // A copy of the curve answers as the curve does.
  EXPECT_EQ(TextWarper::CopyAnimationCurve(warper.VertexCurve).Evaluate(0.25f), warper.VertexCurve.Evaluate(0.25f));
  text.SetText("WWWWWWWW");
  text.ForceMeshUpdate();  // as drawing the frame would
  world.Frames(2);
  EXPECT_NE(text.Vertices()[first + 1].position.y, text.Vertices()[first + 2].position.y);
}

// The blend colour reaches the graphic's material once, and a tween fades only its alpha.
TEST(TextUtilsTest, TheBlendColorPushesIntoTheMaterial) {
  test::PresentationWorld world;
  Material material;
  Object* o = world.hud->CreateChild("Icon", true);
  o->SetActive(false);
  auto& image = o->AddComponent<Image>();
  image.SetMaterial(&material);
  auto& blend = o->AddComponent<UINormalBlendColor>();
  blend.SetGraphic(&image);
  o->SetActive(true);
  EXPECT_EQ(material.GetColor("_BlendColor", Color{0, 0, 0, 1}), (Color{1, 1, 1, 0}));
  EXPECT_EQ(material.GetFloat("_BlendOffsetMaxY", -1), 1);
  UIBlendColorExtensions::DOBlendColor(blend, Color{1, 0, 0, 0.5f}, 0.5f);
  world.RunFor(0.6);
  EXPECT_EQ(material.GetColor("_BlendColor"), (Color{1, 0, 0, 0.5f}));
  UIBlendColorExtensions::DOBlendFade(blend, 0, 0.5f);
  world.RunFor(0.6);
  EXPECT_EQ(material.GetColor("_BlendColor"), (Color{1, 0, 0, 0}));
  material.SetColor("_BlendColor", Color{0, 0, 1, 1});
  blend.SetBlendColor(Color{1, 0, 0, 0});  // the same as its own: nothing is pushed
  EXPECT_EQ(material.GetColor("_BlendColor"), (Color{0, 0, 1, 1}));
}

TEST(StatChangeTextTest, TheNextValueIsColouredOnlyWhereItDiffers) {
  EXPECT_EQ(StatChangeText::Of("12/s", "24/s", "6fcf3f"), "12/s > <color=#6fcf3f>24/s");
  EXPECT_EQ(StatChangeText::Of("12/s", "12/s", "6fcf3f"), "12/s > 12/s");
  EXPECT_EQ(StatChangeText::Of("12/s", "12/s", "6fcf3f", "ffffff"), "12/s > <color=#ffffff>12/s");
}
