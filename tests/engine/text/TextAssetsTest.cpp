// Text set up in an engine with content: terms, the default style sheet and style fonts come from the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/scene/ManualClock.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "engine/text/TextAssets.h"

using namespace bw;

TEST(TextAssetsTest, InstallReadsTermsAndStylesFromContent) {
  const auto root = std::filesystem::temp_directory_path() / ("text-content-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "builtin");
  std::ofstream(root / "terms.yaml") << "Hud_Shop: {English: Shop, Spanish: Tienda}\n";
  std::ofstream(root / "builtin" / "TextStyles.yaml")
      << "type: StyleSheet\nstyles:\n  Strong: {color: \"#ffe27a\", font: Heavy}\n";
  std::ofstream(root / "Heavy.yaml") << "type: Font\nfile: Mplus1-Black.otf\n";
  ManualClock clock;
  Engine engine(clock);
  engine.AddService<Textures>();
  Assets& assets = engine.AddService<Assets>(engine);
  assets.AddRoot(root);
  Fonts& fonts = InstallText(engine);
  EXPECT_EQ(engine.Service<Localization>().Translate("Hud_Shop"), "Shop");
  ASSERT_NE(fonts.DefaultStyles(), nullptr);
  Object* object = engine.CreateScene("S").CreateObject("Label", true);
  Text& text = object->AddComponent<Text>();
  text.SetText("a<style=strong>b");
  ASSERT_EQ(text.CharacterCount(), 2);
  EXPECT_EQ(text.ShownText(), "ab");
  // The font a style names is the store's Font asset.
  EXPECT_EQ(fonts.FindFont("Heavy").Path().filename(), "Mplus1-Black.otf");
  EXPECT_TRUE(assets.ContentErrors().empty());
  std::filesystem::remove_all(root);
}
