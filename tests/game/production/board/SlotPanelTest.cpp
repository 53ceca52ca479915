// Board slots against a real line: which position goes on sale when the line grows, and a slot that outlives
// its line's disposal.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "framework/locations/MultiManagementModule.h"
#include "game/framework/TestAssets.h"
#include "game/production/ProductionFixture.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "production/board/MergeableGeneratorItemPanel.h"
#include "production/board/MergeableGeneratorPanel.h"
#include "production/board/MergeableGeneratorPanelInput.h"
#include "production/board/MergeableGeneratorSlotPanel.h"

namespace bw::test {
namespace {

struct SlotPanelTest : ProductionFixture {
  ShippedContent content{*engine};
  MergeableGeneratorSlotPanel& MakeSlot(MergeableGeneratorController& line, int index) {
    auto& board = scene.CreateObject("Board", true)->AddComponent<MergeableGeneratorPanel>();
    auto& picture =
        *content.assets.InstantiateNow("ItemPicture", nullptr, &scene)->GetComponent<MergeableGeneratorItemPanel>();
    auto& slot =
        *content.assets.InstantiateNow("BoardSlot", nullptr, &scene)->GetComponent<MergeableGeneratorSlotPanel>();
    slot.Setup(board, index, picture, line);
    return slot;
  }
};

// The line's slot count grows to newSize: the slot at that position goes on sale while the line may still grow.
TEST_F(SlotPanelTest, OnlyThePositionOfTheNextSlotGoesOnSaleAndNeverPastTheLastOne) {
  AddLine("Meals")._maxSlots = 9;
  AddLine("Staff")._maxSlots = 5;
  LoadProduction();
  ASSERT_TRUE(models[0]->Controller() && models[1]->Controller());
  struct Case {
    size_t line;
    int index, newSize;
    bool onSale;
  };
  for (const Case& c : {Case{0, 5, 5, true}, Case{0, 6, 5, false}, Case{1, 5, 5, false}}) {
    MergeableGeneratorController& line = Line(c.line);
    auto& slot = MakeSlot(line, c.index);
    slot.Initialize(false);
    line.OnSlotsSizeChange.Raise(c.newSize);
    EXPECT_EQ(slot.CanPurchase(), c.onSale) << c.line << " " << c.index;
  }
}

TEST_F(SlotPanelTest, ASlotLetsGoOfItsItemWhenTheLineIsDisposed) {
  AddLine("Meals");
  LoadProduction();
  ASSERT_TRUE(models[0]->Controller());
  MergeableGeneratorController& line = Line(0);
  auto& slot = MakeSlot(line, 0);
  slot.Initialize(line.ItemAt(0));
  ASSERT_NE(slot.GetItem(), nullptr);
  production.Clear();
  EXPECT_EQ(slot.GetItem(), nullptr);
  // Its handlers find no line and do nothing.
  slot.Initialize(true);
  slot.ReduceTime();
  slot.Unlock();
  EXPECT_FALSE(slot.InMergeAnimation());
}

}  // namespace
}  // namespace bw::test
