// The collection page opens without one heavy frame and stands whole once it has opened.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "framework/assets/RequestPacer.h"
#include "game/framework/ShippedGame.h"
#include "managers/ManagerCollectionView.h"

namespace bw::test {

// The page builds its cards a few a frame from the frame it opens: that frame makes the pacer's share and the one
// card whose size gives every group's grid its cell, not a first card for each group besides; by the end of the
// opening every manager's card stands whole, its backdrop, face and name in place.
TEST_F(ShippedGame, TheCollectionBuildsItsCardsAFewAFrameAndEveryCardIsWholeOnceItHasOpened) {
  ManagerCollectionView* view = nullptr;
  for (Object* object : GetEngine().FindAll("Collection"))
    if (auto* found = object->GetComponent<ManagerCollectionView>()) view = found;
  ASSERT_NE(view, nullptr);
  view->Show();
  auto cards = [&] {
    std::vector<OpenManagerInfoButton*> found;
    for (Object* screen : GetEngine().FindAll("ManagerCollectionScreen")) screen->GetComponentsInChildren(found, true);
    return found;
  };
  for (int frame = 0; frame < 60 && cards().empty(); ++frame) runner->Frames(1);
  ASSERT_FALSE(cards().empty());
  EXPECT_LE(cards().size(), static_cast<size_t>(RequestPacer::kDefaultPerFrame + 1));

  runner->Frames(20);  // the opening's 0.3 s
  const auto all = cards();
  EXPECT_EQ(all.size(), 9u);  // the first restaurant's managers but its exclusive ones
  for (OpenManagerInfoButton* card : all) {
    const Object& object = card->GetObject();
    const Object* backdrop = object.Find("Card/Backdrop");
    const Object* picture = object.Find("Card/Picture");
    const Object* name = object.Find("Card/Name");
    ASSERT_TRUE(backdrop && picture && name) << object.Name();
    EXPECT_GT(backdrop->ChildCount(), 0u) << object.Name();
    EXPECT_NE(picture->GetComponent<Image>()->GetSprite(), nullptr) << object.Name();
    EXPECT_FALSE(name->GetComponent<Text>()->GetText().empty()) << object.Name();
  }
}

}  // namespace bw::test
