// Item pictures against the real asset store: a look still loading when the picture is emptied or let go never
// lands on it afterwards.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"
#include "game/framework/TestAssets.h"
#include "game/production/ProductionFixture.h"
#include "production/board/MergeableGeneratorItemPanel.h"

namespace bw::test {
namespace {

// A folder of three looks, before the shipped content.
std::filesystem::path Looks(const std::filesystem::path& root) {
  std::filesystem::create_directories(root);
  for (const char* name : {"AItem", "BItem", "BoxItem"})
    std::ofstream(root / (std::string(name) + ".svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16"/></svg>)";
  return root;
}

struct ItemPictureTest : ProductionFixture {
  ShippedContent content{*engine, Looks(folder.Path() / "looks")};
  Assets& assets = content.assets;
  MergeableGeneratorStyle style;
  ItemPictureTest() {
    style._itemKeys = {"A", "B"};
    style._inactiveItemKey = "Box";
  }
  MergeableGeneratorItemPanel& MakePicture() {
    auto& picture = *assets.InstantiateNow("ItemPicture", nullptr, &scene)->GetComponent<MergeableGeneratorItemPanel>();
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
