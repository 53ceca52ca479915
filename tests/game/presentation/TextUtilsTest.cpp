// The shared helpers and the typing ellipsis.
#include "PresentationFixture.h"
#include "engine/render/Textures.h"
#include "engine/text/Fonts.h"
#include "engine/text/Text.h"
#include "presentation/textutils/Extensions.h"
#include "presentation/textutils/TextVisibleCharacters.h"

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
