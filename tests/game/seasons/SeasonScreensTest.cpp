// The season's popups in the real restaurant: the pass offer over the season screen closes with it as the season
// ends, freeing the world camera; the next unlock's tooltip comes up for a moment at a tap on the greyed skip; and
// the skip-tier bar slides over the tiers reached and rides on the scrolling track; the pass lists its rewards, and
// a payment that the store answers after the offer closed still grants it; a discount on the pass shows both prices;
// the track, though it arrives a few tiers a frame, stands as one ladder in tier order.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "monetisation/store/Discount.h"
#include "monetisation/store/InAppPurchaseProduct.h"
#include "platform/TempFolder.h"
#include "presentation/screens/ViewManager.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/NonUnlockedSeasonRewardTierTooltip.h"
#include "seasons/view/SeasonEventPassRewardPanel.h"
#include "seasons/view/SeasonEventPassRewardsPopup.h"
#include "seasons/view/SeasonEventScreen.h"
#include "seasons/view/SeasonEventView.h"
#include "seasons/view/SeasonPassView.h"
#include "seasons/view/SeasonRewardTierPanel.h"
#include "seasons/view/SkipTierPanel.h"

using namespace bw;

namespace {

struct Game {
  test::TempFolder data;
  std::ostringstream out, err;
  std::unique_ptr<PlaytestRunner> runner;

  explicit Game(const std::string& date) {
    PlaytestOptions options = test::ShippedOptions(data.Path());
    options.utcMillis = *ParseDate(date);
    Log::ResetErrorCount();
    runner = std::make_unique<PlaytestRunner>(options, out, err);
  }
  ~Game() {
    runner.reset();
    Log::ResetErrorCount();
  }
  bool Line(const std::string& line) {
    const bool ok = runner->Line(line);
    EXPECT_TRUE(ok) << line << ": " << runner->Error();
    return ok;
  }
  // Past the terms of use, in the first restaurant as a new player meets it.
  bool InRestaurant() {
    for (const char* line : {"wait-for TermsOfUse/AcceptButton", "wait 0.5", "tap TermsOfUse/AcceptButton",
                             "wait-for MealsBoard/Locked/UnlockButton", "wait 1"})
      if (!Line(line)) return false;
    return true;
  }
  // Opens the season's track and waits until the named part of it can be touched.
  void OpenSeason(SeasonEventView& view, const std::string& ready) {
    view.ShowCurrent();
    Line("wait-for " + ready);
    Line("wait 1");
  }
  // Opens the pass offer from the track and waits until the named part of it can be touched.
  void OpenPass(SeasonEventView& view, const std::string& ready = "SeasonPassScreen/Window/Buy") {
    OpenSeason(view, "Actions/Pass");
    Line("tap Actions/Pass");
    Line("wait-for " + ready);
    Line("wait 1");
  }
  template <class T>
  T* Component(const std::string& name, bool includeInactive = false) {
    auto found = runner->App().GetEngine().FindAll(name, includeInactive);
    return found.size() == 1 ? found[0]->GetComponent<T>() : nullptr;
  }
};

}  // namespace

TEST(SeasonScreensTest, ASeasonEndingUnderItsPassOfferClosesBothAndFreesTheCamera) {
  Game game("2026-04-30T23:58:00");
  ASSERT_TRUE(game.InRestaurant());
  auto* view = game.Component<SeasonEventView>("Seasons/View");
  auto* pass = game.Component<SeasonPassView>("Seasons/Pass");
  ASSERT_TRUE(view && pass && view->CameraDrag());
  VerticalDraggableCamera& camera = *view->CameraDrag();
  ASSERT_FALSE(camera.MovementLocked());

  game.OpenPass(*view);
  ASSERT_TRUE(pass->IsVisible());
  EXPECT_TRUE(camera.MovementLocked());

  // Spring ends at midnight while both are open.
  game.Line("wait 150");
  EXPECT_FALSE(pass->IsVisible());
  EXPECT_FALSE(view->IsVisible());
  EXPECT_FALSE(camera.MovementLocked());
  SeasonEventsModule* module = view->GetSeasonEventsModule();
  ASSERT_TRUE(module && module->CurrentEvent());
  EXPECT_EQ(module->CurrentEvent()->Key(), "SummerGrill");
  game.Line("expect-gone SeasonPassScreen");
  game.Line("expect-gone SeasonEventScreen");
}

TEST(SeasonScreensTest, ATapOnTheGreyedSkipShowsTheNextUnlockForAMomentAndASecondTapStartsItsTimeAgain) {
  Game game("2026-03-02T09:00:00");
  ASSERT_TRUE(game.InRestaurant());
  auto* view = game.Component<SeasonEventView>("Seasons/View");
  ASSERT_NE(view, nullptr);
  game.OpenSeason(*view, "SkipBar/Skip");
  auto* tooltip = game.Component<NonUnlockedSeasonRewardTierTooltip>("NextUnlock");
  ASSERT_NE(tooltip, nullptr);
  // Levels bought for gems up to the tiers open: the level, not the calendar, holds the player back, so the
  // tooltip is not kept up.
  game.Line("give HardCurrency 500");
  for (int i = 0; i < 8; ++i) {
    game.Line("tap SkipBar/Skip");
    game.Line("wait 0.5");
    if (game.runner->Line("expect-gone SkipTierScreen")) break;
    game.Line("wait 1");
    game.Line("tap SkipTierScreen/Window/Buy");
    game.Line("wait 1.5");
  }
  game.Line("wait 3");
  EXPECT_FALSE(tooltip->Showing());
  game.Line("tap SkipBar/Skip");
  game.Line("wait 0.5");
  EXPECT_TRUE(tooltip->Showing());
  EXPECT_TRUE(tooltip->HideScheduled());
  game.Line("expect NextUnlock/Label \"New tier in 14h 59m\"");
  game.Line("wait 1.5");
  game.Line("tap SkipBar/Skip");
  game.Line("wait 2");
  EXPECT_TRUE(tooltip->Showing()) << "the second tap started the time again";
  game.Line("wait 1.5");
  EXPECT_FALSE(tooltip->Showing());
  EXPECT_EQ(tooltip->GetObject().LocalScale(), glm::vec2(0, 0));
}

TEST(SeasonScreensTest, LevelsGainedWhileTheTrackIsOpenSlideTheBarOverEachTierAndItRidesAlongAsTheTrackScrolls) {
  Game game("2026-03-02T09:00:00");
  ASSERT_TRUE(game.InRestaurant());
  auto* view = game.Component<SeasonEventView>("Seasons/View");
  ASSERT_NE(view, nullptr);
  game.OpenSeason(*view, "SkipBar/Skip");
  auto* screen = game.Component<SeasonEventScreen>("SeasonEventScreen");
  auto* bar = game.Component<SkipTierPanel>("SkipBar");
  auto* tooltip = game.Component<NonUnlockedSeasonRewardTierTooltip>("NextUnlock");
  ASSERT_TRUE(screen && bar && tooltip && screen->Season());
  EXPECT_EQ(screen->LastAnimatedTierAmount(), 1);
  EXPECT_EQ(bar->GetSnapToUIObject().Target(), &screen->TierPanels()[0]->GetObject());

  // Two levels at once, with the calendar's three tiers open: the bar takes two steps, one tier each.
  auto& progress = screen->Season()->GetSeasonProgress();
  progress.AddSeasonProgress(50 + 60);
  ASSERT_EQ(progress.AvailableTiers(), 3);
  game.Line("wait 0.1");
  EXPECT_TRUE(screen->BarMoving());
  EXPECT_EQ(screen->LastAnimatedTierAmount(), 1);
  EXPECT_FALSE(static_cast<Component&>(bar->GetButton()).Enabled()) << "no touches reach the button as it slides";
  EXPECT_FALSE(tooltip->GetObject().ActiveSelf()) << "the tooltip is put away while the bar slides";
  game.Line("tap SkipBar/Skip");
  game.Line("expect-gone SkipTierScreen");
  game.Line("wait 0.25");
  EXPECT_EQ(screen->LastAnimatedTierAmount(), 2);
  EXPECT_EQ(progress.LastLevelFeedback(), 2);
  game.Line("wait 0.5");
  EXPECT_FALSE(screen->BarMoving());
  EXPECT_EQ(screen->LastAnimatedTierAmount(), 3);
  EXPECT_EQ(progress.LastLevelFeedback(), 3);
  Object& tier2 = screen->TierPanels()[2]->GetObject();
  EXPECT_EQ(bar->GetSnapToUIObject().Target(), &tier2);
  EXPECT_TRUE(static_cast<Component&>(bar->GetButton()).Enabled());
  EXPECT_TRUE(tooltip->GetObject().ActiveSelf());
  // Level 3 of three open tiers: the calendar holds the player back, so the button is greyed.
  EXPECT_FALSE(bar->GetButton().Enabled());

  const glm::vec3 gap = bar->GetObject().Position() - tier2.Position();
  const glm::vec3 before = tier2.Position();
  game.Line("swipe 540 1000 540 1500");
  game.Line("wait 0.5");
  ASSERT_NE(tier2.Position(), before) << "the swipe scrolled the track";
  const glm::vec3 after = bar->GetObject().Position() - tier2.Position();
  EXPECT_NEAR(after.x, gap.x, 0.01);
  EXPECT_NEAR(after.y, gap.y, 0.01);

  // Opening again starts the bar where it stopped, with nothing to slide.
  game.Line("tap SeasonEventScreen/Window/Close");
  game.Line("wait 1");
  game.OpenSeason(*view, "SkipBar/Skip");
  screen = game.Component<SeasonEventScreen>("SeasonEventScreen");
  bar = game.Component<SkipTierPanel>("SkipBar");
  ASSERT_TRUE(screen && bar);
  EXPECT_EQ(screen->LastAnimatedTierAmount(), 3);
  EXPECT_EQ(bar->GetSnapToUIObject().Target(), &screen->TierPanels()[2]->GetObject());
}

// The track arrives a few tiers a frame, the top first, yet stands as one ladder: each tier a step below the one
// above it, drawn bottom up, the content as tall as the ladder and scrolled to its foot, where a fresh season is.
TEST(SeasonScreensTest, TheTrackStandsAsALadderDrawnBottomUpAndScrolledToTheTierReached) {
  Game game("2026-03-02T09:00:00");
  ASSERT_TRUE(game.InRestaurant());
  auto* view = game.Component<SeasonEventView>("Seasons/View");
  ASSERT_NE(view, nullptr);
  game.OpenSeason(*view, "SkipBar/Skip");
  auto* screen = game.Component<SeasonEventScreen>("SeasonEventScreen");
  ASSERT_TRUE(screen && screen->PanelsReady());
  const auto& tiers = screen->TierPanels();
  ASSERT_EQ(tiers.size(), 30u);
  Object& content = *tiers[0]->GetObject().Parent();
  ASSERT_EQ(content.ChildCount(), tiers.size());
  const float step = tiers[0]->GetObject().Size().y + 14;
  for (size_t i = 0; i < tiers.size(); ++i) {
    Object& tier = tiers[i]->GetObject();
    EXPECT_EQ(content.Child(i), &tier) << "tier " << i << " is drawn out of order";
    EXPECT_FLOAT_EQ(tier.AnchoredPosition().y, -step * static_cast<float>(tiers.size() - 1 - i)) << "tier " << i;
  }
  EXPECT_FLOAT_EQ(content.Size().y, step * static_cast<float>(tiers.size()));
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, content.Size().y - content.Parent()->Size().y);
}

TEST(SeasonScreensTest, APaymentAnsweredAfterTheOfferClosedStillGrantsAndSavesThePass) {
  Game game("2026-03-02T09:00:00");
  ASSERT_TRUE(game.InRestaurant());
  auto* view = game.Component<SeasonEventView>("Seasons/View");
  auto* pass = game.Component<SeasonPassView>("Seasons/Pass");
  ASSERT_TRUE(view && pass);
  game.OpenPass(*view);
  game.Line("tap SeasonPassScreen/Window/Buy");
  game.Line("wait-for TestStoreSheet/Sheet/Pay");
  // The offer goes away while the store's sheet waits for the player, and its screen is released.
  pass->HideIfVisible();
  game.Line("wait 1");
  game.Line("expect-gone SeasonPassScreen");
  ASSERT_FALSE(pass->HasScreen());
  game.Line("tap TestStoreSheet/Sheet/Pay");
  game.Line("wait 3");
  SeasonEventsModule* module = view->GetSeasonEventsModule();
  ASSERT_TRUE(module && module->CurrentEvent());
  EXPECT_TRUE(module->CurrentEvent()->GetSeasonPass().Obtained());
  game.Line("expect Actions/PassOwned \"Pass owned!\"");
  game.Line("restart 5");
  game.Line("wait 5");
  module = game.Component<SeasonEventView>("Seasons/View")->GetSeasonEventsModule();
  ASSERT_TRUE(module && module->CurrentEvent());
  EXPECT_TRUE(module->CurrentEvent()->GetSeasonPass().Obtained()) << "the pass was saved";
}

TEST(SeasonScreensTest, TheTracksRewardAmountsAreInkOnTheirCreamSlots) {
  Game game("2026-03-02T09:00:00");
  ASSERT_TRUE(game.InRestaurant());
  auto* view = game.Component<SeasonEventView>("Seasons/View");
  ASSERT_NE(view, nullptr);
  game.OpenSeason(*view, "Actions/Pass");
  const auto amounts = game.runner->App().GetEngine().FindAll("Slot/CurrencyRewardPanel/Amount", true);
  ASSERT_FALSE(amounts.empty());
  for (const Object* amount : amounts) {
    const Text* text = amount->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Style(), "Body") << amount->Path();
  }
}

// The two event games' panels stand side by side: each of their lines reads at one size in both panels.
TEST(SeasonScreensTest, TheEventGamesNamesAndTimesReadAtOneSizeSideBySideInBothLanguages) {
  for (const char* language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    Game game("2026-03-02T09:00:00");
    game.Line(std::string("language ") + language);
    ASSERT_TRUE(game.InRestaurant());
    auto* view = game.Component<SeasonEventView>("Seasons/View");
    ASSERT_NE(view, nullptr);
    game.OpenSeason(*view, "Actions/Pass");
    for (const char* line : {"Title", "Time"}) {
      auto* first = game.Component<Text>(std::string("EventGames/Content/Game0/") + line);
      auto* second = game.Component<Text>(std::string("EventGames/Content/Game1/") + line);
      ASSERT_TRUE(first && second) << line;
      const float small = std::min(first->ShownFontSize(), second->ShownFontSize());
      const float large = std::max(first->ShownFontSize(), second->ShownFontSize());
      EXPECT_GE(small, 0.9f * large) << first->ShownText() << " / " << second->ShownText();
    }
  }
}

TEST(SeasonScreensTest, ThePassListsThePremiumRowByKindWithTheAmountsAddedUpItsManagerOpensAndBackClosesOnlyTheList) {
  Game game("2026-03-02T09:00:00");
  ASSERT_TRUE(game.InRestaurant());
  auto* view = game.Component<SeasonEventView>("Seasons/View");
  ASSERT_NE(view, nullptr);
  game.OpenPass(*view, "SeasonPassScreen/Window/SeeRewards");
  game.Line("tap SeasonPassScreen/Window/SeeRewards");
  game.Line("wait 1");
  auto* popup = game.Component<SeasonEventPassRewardsPopup>("SeasonEventPassRewardsPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsVisible());
  // Spring's thirty tiers: the Diner's exclusive manager first, then the chests, the tokens by rarity and the
  // wheel's tickets, each kind once with its amounts added up.
  std::vector<int> quantities;
  for (auto* reward : popup->Rewards()) quantities.push_back(reward->Quantity());
  EXPECT_EQ(quantities, (std::vector<int>{0, 1, 1, 1, 40, 36, 25, 27}));
  ASSERT_EQ(popup->Panels().size(), 8u);
  // The rows stand inside the panel, below its title and above its closing line, at every length of the list.
  const auto span = [](const Object& o) {
    glm::vec2 c[4];
    o.WorldCorners(c);
    return std::pair{std::min({c[0].y, c[1].y, c[2].y, c[3].y}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
  };
  const Object& panel = *popup->GetObject().Find("Panel");
  const auto [titleLow, titleHigh] = span(*panel.Find("Title"));
  const auto [closeLow, closeHigh] = span(*panel.Find("Close"));
  const auto [panelLow, panelHigh] = span(panel);
  for (const auto& row : popup->Panels()) {
    ASSERT_TRUE(row);
    const auto [low, high] = span(row->GetObject());
    EXPECT_LT(high, titleLow) << row->GetObject().Name();
    EXPECT_GT(low, closeHigh) << row->GetObject().Name();
  }
  EXPECT_GT(closeLow, panelLow);
  EXPECT_LT(titleHigh, panelHigh);
  game.Line("expect Reward0/Description \"Grandma June, the house legend\"");
  game.Line("expect Reward7/Description \"x27 Wheel tickets\"");
  // The manager's card opens over the season's popups, and closing it leaves the list as it was.
  game.Line("tap Reward0");
  game.Line("wait-for ManagerInfoScreen/Window/Close");
  game.Line("wait 1");
  game.Line("tap ManagerInfoScreen/Window/Close");
  game.Line("wait 1");
  game.Line("wait-for Reward0");
  game.Line("key back");
  game.Line("wait 1");
  game.Line("expect-gone SeasonEventPassRewardsPopup");
  game.Line("wait-for SeasonPassScreen/Window/Buy");
  game.Line("key back");
  game.Line("wait 1");
  game.Line("expect-gone SeasonPassScreen");
  game.Line("wait-for SeasonEventScreen/Window/Close");
}

TEST(SeasonScreensTest, APassUnderADiscountShowsBothPricesAndTheLabelAndWithoutOneOnlyThePlainPrice) {
  Game game("2026-03-02T09:00:00");
  ASSERT_TRUE(game.InRestaurant());
  auto* view = game.Component<SeasonEventView>("Seasons/View");
  ASSERT_TRUE(view && view->GetSeasonEventsModule() && view->GetSeasonEventsModule()->CurrentEvent());
  InAppPurchaseProduct* product =
      view->GetSeasonEventsModule()->CurrentEvent()->GetSeasonPass().GetInAppPurchaseProduct();
  ASSERT_TRUE(product && product->Context());
  product->SetHasDiscountProduct(true);
  product->DiscountProductData().SetPlaceholderLocalizedPrice(2.49f);
  Discount sale;
  sale._key = "NewYearSale";
  auto discount = std::make_shared<DiscountController>(*product->Context(), sale);

  for (const bool discounted : {true, false}) {
    SCOPED_TRACE(discounted ? "discounted" : "plain");
    if (discounted)
      product->ApplyDiscount(discount);
    else
      product->RemoveDiscount();
    game.OpenPass(*view);
    auto* plain = game.Component<Text>("SeasonPassScreen/Window/Buy/Price", true);
    auto* both = game.Component<Text>("SeasonPassScreen/Window/Buy/DiscountedPrice", true);
    ASSERT_TRUE(plain && both);
    EXPECT_EQ(plain->GetObject().ActiveInHierarchy(), !discounted);
    EXPECT_EQ(both->GetObject().ActiveInHierarchy(), discounted);
    EXPECT_EQ(game.runner->App().GetEngine().FindAll("SeasonPassScreen/Window/Buy/DiscountSlot/DiscountLabel").size(),
              discounted ? 1u : 0u);
    if (discounted) {
      EXPECT_EQ(both->GetText(), "<style=Discounted>" + product->MainLocalizedPrice() + "</style>\n" +
                                     product->DiscountLocalizedPrice());

    } else {
      EXPECT_EQ(plain->GetText(), product->MainLocalizedPrice());
    }
    game.Line("key back");
    game.Line("wait 1");
    game.Line("expect-gone SeasonPassScreen");
    game.Line("key back");
    game.Line("wait 1");
  }
  product->RemoveDiscount();
}
