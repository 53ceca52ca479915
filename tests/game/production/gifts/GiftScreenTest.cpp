// The gift popup over the real ad flow: it opens only on a gift on offer, takes one pick-up per offer whatever
// the taps, and brings the items once it has hidden.
#include "game/PopupWorld.h"
#include "production/gifts/GiftPanel.h"
#include "production/gifts/GiftView.h"

using namespace bw;
using namespace bw::test;

namespace {

struct GiftScreenTest : testing::Test, PopupWorld {
  MergeableGeneratorModel& meals = AddLine("Meals");
  MergeableGeneratorGiftsModule gifts;
  MergeableGeneratorGiftsSettings giftsSettings;
  MergeableGeneratorItemsGift gift;
  GiftView* view = nullptr;
  int pickedUp = 0;

  GiftScreenTest() {
    reach.reach = Reach::ViaLocalArea;
    for (auto* e : {&meals._loadTimeEquation, &meals._powerEquation, &meals._movementTimeEquation,
                    &meals._itemCostEquation, &meals._slotCostEquation, &meals._slotUnlockTimeEquation,
                    &meals._upgradeBaseItemLevelCostEquation, &meals._maxVideosAllowedEquation})
      *e = Eq(1);
    meals._unlockCost = -1;
    meals._minSlots = 4;
    meals._maxSlots = 4;
    meals._purchaseItemCurrency.Set(&coins);
    gifts.SetKey("Gifts");
    gifts.SetSettings(&giftsSettings);
    giftsSettings._minGiftGenerationTime = giftsSettings._maxGiftGenerationTime = 10;
    giftsSettings._mergeableGeneratorGiftChances.emplace_back()._mergeableGeneratorItemsGift.Set(&gift);
    gift._randomMergeableGeneratorsChances.emplace_back()._mergeableGeneratorModel.Set(&meals);
    gift._itemAmount = 3;
    gift._activeTime = 30;
    gift._viewKey = "MergeGift";
    LoadModules({&gifts});
    UseAds();
    content.UseShipped(*provider, {"MergeGiftScreen", "MergeGiftButton"});
    view = &hud->CreateChild("GiftView", true)->AddComponent<GiftView>();
    view->SetCameraDrag(camera);
    view->SetParts(&gifts, adView);
    Controller().OnGiftPickUp.Subscribe(
        [this](MergeableGeneratorItemsGift&, MergeableGeneratorController&) { ++pickedUp; });
    Frames(1);
  }
  ~GiftScreenTest() override { gifts.Clear(); }
  MergeableGeneratorGiftsController& Controller() { return *gifts.GiftsController(); }
  size_t Items() {
    size_t n = meals.Controller()->ItemsQueue().size();
    for (auto& item : meals.Controller()->Items()) n += item->Level() > 0;
    return n;
  }
  void Offer() {
    for (int i = 0; i < 200 && !Controller().ActiveGift(); ++i) Frames(1, 0.1);
    ASSERT_TRUE(Controller().ActiveGift());
  }
  GiftScreen* Open() {
    view->Show(gift, MergeableGeneratorStyle());
    RunFor(0.5);
    return view->Screen();
  }
};

}  // namespace

TEST_F(GiftScreenTest, ThePopupOpensOnlyOnTheGiftOnOffer) {
  view->Show(gift, MergeableGeneratorStyle());
  Frames(2);
  EXPECT_EQ(provider->made["MergeGiftScreen"], 0);
  Offer();
  int canWatch = 0;
  GiftScreen::OnCanWatchAd(view->GetEngine()).Subscribe(*view, [&](std::string key, std::string type) {
    EXPECT_EQ(key + " " + type, "mergeGift REWARDED");
    ++canWatch;
  });
  // The gift goes (taken on the board) while the screen loads: the screen arrives but does not show.
  view->Show(gift, MergeableGeneratorStyle());
  Controller().StartPickup();
  Controller().EndPickup(true);
  ASSERT_FALSE(Controller().ActiveGift());
  Frames(3);
  EXPECT_EQ(provider->made["MergeGiftScreen"], 1);
  EXPECT_EQ(canWatch, 0);
  EXPECT_NE(Stack().CurrentScreenType(), ViewManager::EScreen::GiftView);
  EXPECT_EQ(Log::ErrorCount(), 0);
  Offer();
  ASSERT_TRUE(Open());
  EXPECT_EQ(Stack().CurrentScreenType(), ViewManager::EScreen::GiftView);
  EXPECT_EQ(canWatch, 1);
  EXPECT_EQ(pickedUp, 1);
  // Withdrawn while open: the popup closes itself.
  RunFor(31, 0.1);
  EXPECT_FALSE(view->HasScreen());
}

TEST_F(GiftScreenTest, OneOfferGivesOnePickUpWhateverTheTapsAndItsItemsFollowTheHide) {
  Offer();
  GiftScreen* screen = Open();
  ASSERT_TRUE(screen);
  screen->WatchVideo();
  screen->WatchVideo();  // a double tap
  EXPECT_TRUE(Controller().PickingUp());
  RunFor(2);
  EXPECT_EQ(pickedUp, 0);
  RunFor(5);  // the ad ends and is granted; the popup hides, then the items come
  EXPECT_EQ(pickedUp, 1);
  EXPECT_EQ(Items(), 3u);
  EXPECT_FALSE(Controller().PickingUp());
  EXPECT_FALSE(Controller().ActiveGift());
  EXPECT_FALSE(view->HasScreen());
  // The next offer comes: the gifts keep counting.
  Offer();
}

TEST_F(GiftScreenTest, ATapDuringTheClosingMotionStartsNoPickUp) {
  Offer();
  GiftScreen* screen = Open();
  ASSERT_TRUE(screen);
  screen->Hide();
  screen->WatchVideo();
  EXPECT_FALSE(Controller().PickingUp());
  RunFor(1);
  EXPECT_FALSE(view->HasScreen());
  const float left = Controller().RemainingTime();
  Frames(1, 0.1);
  EXPECT_LT(Controller().RemainingTime(), left);  // still counting down
  EXPECT_EQ(pickedUp, 0);
}

TEST_F(GiftScreenTest, TheSideButtonComesWithEachOfferAndScalesAwayWhenItEnds) {
  Object* side = hud->CreateChild("SidePanel", true);
  auto& panel = side->AddComponent<GiftPanel>();
  panel.SetParts(&gifts, nullptr, view, nullptr, side, side);
  Frames(1);
  Offer();
  Frames(2);
  GiftButton* button = panel.CurrentButton();
  ASSERT_TRUE(button);
  // Its click opens the popup.
  button->ShowGiftView();
  RunFor(0.5);
  EXPECT_TRUE(view->IsVisible());
  RunFor(31, 0.1);
  EXPECT_FALSE(view->HasScreen());
  EXPECT_FALSE(panel.CurrentButton());
  EXPECT_EQ(side->Children().size(), 0u);
  // A new offer while the old button is still hiding replaces it at once.
  Offer();
  Frames(2);
  ASSERT_TRUE(panel.CurrentButton());
  Controller().StartPickup();
  Controller().EndPickup(true);
  ASSERT_TRUE(panel.CurrentButton()->Hiding());
  panel.ShowGift(gift, *meals.Controller());
  EXPECT_FALSE(panel.CurrentButton());
  Frames(2);
  ASSERT_TRUE(panel.CurrentButton());
  EXPECT_FALSE(panel.CurrentButton()->Hiding());
  EXPECT_EQ(provider->made["MergeGiftButton"], 3);
}
