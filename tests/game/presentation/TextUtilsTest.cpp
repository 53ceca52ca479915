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
