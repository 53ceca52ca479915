// Item pictures against the real asset store: a look still loading when the picture is emptied or let go never
// lands on it afterwards.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"
#include "game/production/ProductionFixture.h"
#include "production/board/MergeableGeneratorItemPanel.h"

namespace bw::test {
namespace {

struct ItemPictureTest : ProductionFixture {
  Assets& assets = engine->AddService<Assets>(*engine);
  MergeableGeneratorStyle style;
  ItemPictureTest() {
    const auto root = folder.Path() / "looks";
    std::filesystem::create_directories(root);
    for (const char* name : {"AItem", "BItem", "BoxItem"})
      std::ofstream(root / (std::string(name) + ".svg"))
          << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16"/></svg>)";
    engine->Service<SpriteLoader>().Install(assets);
    assets.AddRoot(root);
    assets.Index();
    style._itemKeys = {"A", "B"};
    style._inactiveItemKey = "Box";
  }
  MergeableGeneratorItemPanel& MakePicture() {
    Object* object = scene.CreateObject("Picture", true);
    auto& image = object->CreateChild("Image", true)->AddComponent<Image>();
    auto& picture = object->AddComponent<MergeableGeneratorItemPanel>();
    picture.SetParts(&image, nullptr);
    picture.SetItem(nullptr, &style);  // an empty slot: nothing shown, nothing loading
    return picture;
  }
};

TEST_F(ItemPictureTest, ALookStillLoadingNeverLandsOnAPictureEmptiedOrLetGoMeanwhile) {
  struct Case {
    const char* what;
    std::function<void(MergeableGeneratorItemPanel&)> meanwhile;
    const char* shown;  // the sprite it ends with, or none
  };
  const Case cases[] = {
      {"left alone", [](auto&) {}, "AItem"},
      {"emptied", [](auto& picture) { picture.SetItem(0, true); }, nullptr},
      {"let go", [](auto& picture) { picture.Terminate(); }, nullptr},
      {"closed", [](auto& picture) { picture.SetItem(1, false); }, "BoxItem"},
  };
  for (const Case& c : cases) {
    auto& picture = MakePicture();
    picture.SetItem(1, true);  // its look is on its way; the image has no sprite yet
    ASSERT_EQ(picture.GetImage()->GetSprite(), nullptr) << c.what;
    c.meanwhile(picture);
    Frames(3);
    Sprite* expected = c.shown ? assets.LoadNow<Sprite>(c.shown) : nullptr;
    EXPECT_EQ(picture.GetImage()->GetSprite(), expected) << c.what;
  }
  EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace bw::test
