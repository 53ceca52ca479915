// The chest opening in the shipped restaurant: its cards, counts and summary, the bars of managers that several
// chests feed, chests asked for while it is open, an empty chest, the welcome-back screen's turn, and the reward
// popup presenting the managers' rewards and opening their chests.
#include <gtest/gtest.h>

#include "ExpectErrors.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "framework/modules/ModulesManager.h"
#include "game/framework/ShippedGame.h"
#include "managers/Chest.h"
#include "managers/GeneratorManagerController.h"
#include "managers/GeneratorManagersController.h"
#include "managers/ManagerContentPacksModule.h"
#include "managers/ManagerLevelUpView.h"
#include "managers/ManagerPanel.h"
#include "managers/OpenChestView.h"
#include "managers/RewardTokenPanel.h"
#include "presentation/reward/RewardView.h"
#include "presentation/screens/ViewManager.h"

using namespace bw;
using namespace bw::test;

namespace {

// Plays chests through taps and the back key in the running game and reads the result from the
// texts and objects on screen. A test picks managers by rarity, wraps fixed token amounts in
// reward controllers that are already taken, and hands them to the chest view with a pack that
// decides the chest's look. As the tokens are owned before the chest opens, the bars must work
// back to the earlier counts. The hidden counter rises once for each request whose end was
// reported.
struct ChestGame : ShippedGame {
  std::vector<std::unique_ptr<IReward>> rewards;
  int hidden = 0;

  // The game goes before the rewards its chests were made of.
  ~ChestGame() override { EndGame(); }
  void Wait(double seconds) { Line("wait " + std::to_string(seconds)); }
  void Tap() { Line("tap OpenChestScreen/TapArea"); }
  std::string TextOf(const std::string& path) {
    // A missing object gives a readable text instead of a crash, so a failed comparison shows what
    // was wrong.
    auto* text = Find<Text>(path);
    return text ? text->ShownText() : "(none)";
  }
  GeneratorManagersModule& ManagersModule() { return *Modules().GetModule<GeneratorManagersModule>(); }
  GeneratorManagersController& Managers() { return *ManagersModule().Controller(); }
  OpenChestView& View() { return *Find<OpenChestView>("Managers/OpenChest"); }
  OpenChestScreen* Screen() { return View().Screen(); }
  // Any authored pack, offered now or not (the free chest stands in for the ad one while it waits).
  ManagerContentPack& Pack(const std::string& viewKey) {
    for (auto& pack : Modules().GetModule<ManagerContentPacksModule>()->Settings()->ActiveContentPacks())
      if (pack->ViewKey() == viewKey) return *pack;
    throw std::out_of_range(viewKey);
  }
  // The i-th manager of a rarity in the restaurant, never owned yet.
  GeneratorManagerController& Of(const std::string& rarity, size_t i = 0) {
    // The index goes down only on a match, as && stops at a different rarity: with i = 1 the first
    // match lowers it to 0 and the second is returned.
    for (auto* manager : Managers().Managers())
      if (manager->Model().Rarity()->Key() == rarity && i-- == 0) return *manager;
    throw std::out_of_range(rarity);
  }
  // Fixed tokens, already taken, as a chest of a pack holds them.
  std::unique_ptr<IRewardController> Tokens(std::vector<std::pair<GeneratorManagerController*, int>> cards) {
    std::vector<ManagerTokensRewardAmount> amounts;
    for (auto [manager, amount] : cards) amounts.emplace_back(&manager->Model(), amount);
    // The reward is kept in the fixture because the controller made from it goes on into the chest
    // screen.
    rewards.push_back(std::make_unique<ManagerTokensReward>(&ManagersModule(), amounts));
    auto controller = rewards.back()->GetController();
    // Adds the tokens to the managers now, before any card is shown.
    controller->Take();
    return controller;
  }
  void Open(const std::string& viewKey, std::vector<std::unique_ptr<IRewardController>> chests) {
    View().OpenChests(Pack(viewKey), std::move(chests), [this] { ++hidden; });
  }
  std::vector<std::unique_ptr<IRewardController>> Chests(std::unique_ptr<IRewardController> a,
                                                         std::unique_ptr<IRewardController> b = {}) {
    std::vector<std::unique_ptr<IRewardController>> list;
    // An initializer list would copy its elements, which unique pointers do not allow, so they are
    // moved in one at a time.
    list.push_back(std::move(a));
    if (b) list.push_back(std::move(b));
    return list;
  }
  int ChestObjects() {
    int count = 0;
    // Looks at each stage found and counts its direct children, so a chest left behind by an
    // earlier pack would show up as a second one.
    for (auto* object : GetEngine().FindAll("OpenChestScreen/Stage"))
      for (size_t i = 0; i < object->ChildCount(); ++i)
        if (object->Child(i)->GetComponent<Chest>()) ++count;
    return count;
  }
};

}  // namespace

TEST_F(ChestGame, ThreeCardsCountDownOnTheBadgeAndEndInASummaryOfThreeThatTheBackKeyThenCloses) {
  auto& a = Of("Common", 0);
  auto& b = Of("Common", 1);
  auto& c = Of("Rare", 0);
  Open("RareContentPack", Chests(Tokens({{&a, 1}, {&b, 2}, {&c, 3}})));
  Wait(0.3);
  // Read before the first card is dealt; the number then falls by one with each card.
  EXPECT_EQ(TextOf("OpenChestScreen/Stage/Count/Text"), "3+");
  Line("key back");  // refused until the summary
  Wait(1.2);
  EXPECT_EQ(TextOf("OpenChestScreen/Stage/Count/Text"), "2+");
  // The count sits on the landed chest's right shoulder, not adrift above it.
  for (auto* object : GetEngine().FindAll("OpenChestScreen/Stage"))
    for (size_t i = 0; i < object->ChildCount(); ++i)
      if (object->Child(i)->GetComponent<Chest>()) {
        const Rect chest = object->Child(i)->WorldBounds();
        // Throws when there is no badge, which fails the test.
        const Rect badge = GetEngine().FindAll("OpenChestScreen/Stage/Count").at(0)->WorldBounds();
        EXPECT_TRUE(badge.Overlaps(chest));
        EXPECT_GT(badge.Center().x, chest.Center().x);
        EXPECT_GT(badge.Center().y, chest.Center().y);
      }
  EXPECT_EQ(TextOf("OpenChestScreen/Card/ManagerPanel/Name"), a.Model().Name(GetEngine()));
  Wait(1.5);
  Tap();
  Wait(2);
  EXPECT_EQ(TextOf("OpenChestScreen/Stage/Count/Text"), "1+");
  Tap();
  Wait(2);
  // At zero cards left the badge goes away and does not show a zero.
  EXPECT_FALSE(Shown("OpenChestScreen/Stage/Count"));
  EXPECT_EQ(TextOf("OpenChestScreen/Card/ManagerPanel/Bar/Count"), "3/10");  // rare: 10 unlock it
  Tap();
  Wait(1.5);
  ASSERT_TRUE(Screen()->OnSummary());
  auto panels = Screen()->SummaryPanels();
  ASSERT_EQ(panels.size(), 3u);
  // The panels keep the order in which the cards were dealt: Common with 1, Common with 2, Rare
  // with 3.
  EXPECT_EQ(panels[0]->GetObject().Name(), "ManagerTokenRewardPanel_Common");
  EXPECT_EQ(panels[2]->GetObject().Name(), "ManagerTokenRewardPanel_Rare");
  EXPECT_EQ(panels[1]->GetObject().Find("Tokens/Text")->GetComponent<Text>()->ShownText(), "+2");
  // Reaching the summary is not the end; the caller is told only when the screen closes.
  EXPECT_EQ(hidden, 0);
  Line("key back");
  Wait(1);
  EXPECT_FALSE(Shown("OpenChestScreen"));
  EXPECT_EQ(hidden, 1);
}

TEST_F(ChestGame, AnUnlockIsCelebratedOnceAndASkipLeavesTheBarWhereTheCountEnds) {
  // Two tokens before; ten more cross the unlock at five and end at seven of level 1's ten.
  auto& manager = Of("Common");
  manager.AddTokens(2);
  Open("AdContentPack", Chests(Tokens({{&manager, 10}})));
  Wait(1.1);
  // The ten tokens are already owned, yet the bar starts from the two held before them.
  EXPECT_EQ(TextOf("OpenChestScreen/Card/ManagerPanel/Bar/Count"), "2/5");
  EXPECT_TRUE(Shown("OpenChestScreen/Card/ManagerPanel/Lock"));
  // This tap comes while the bar is still filling, and must jump to the end without losing the
  // unlock on the way.
  Tap();
  Wait(1);
  // 2 + 10 = 12; the unlock takes 5, which leaves 7 of the 10 for the next level.
  EXPECT_EQ(TextOf("OpenChestScreen/Card/ManagerPanel/Bar/Count"), "7/10");
  EXPECT_EQ(TextOf("OpenChestScreen/Card/ManagerPanel/Level/Text"), "1");
  ASSERT_TRUE(Shown("ManagerLevelUpScreen"));
  Line("wait-for ManagerLevelUpScreen/TapArea");
  Wait(1);
  // One "tap to continue" at a time: the celebration's, then the chest's.
  EXPECT_TRUE(Shown("ManagerLevelUpScreen/Window/Tap"));
  EXPECT_FALSE(Shown("OpenChestScreen/Tap"));
  Line("tap ManagerLevelUpScreen/TapArea");
  Wait(1);
  EXPECT_FALSE(Shown("ManagerLevelUpScreen"));  // once
  EXPECT_TRUE(Shown("OpenChestScreen/Tap"));
}

TEST_F(ChestGame, TheCountOfCardsLeftHidesWhileAnUnlockIsCelebratedOverItAndComesBackAfter) {
  auto& unlocked = Of("Common", 0);
  auto& next = Of("Common", 1);
  // Exactly five tokens, so reaching the threshold is already enough to unlock.
  Open("AdContentPack", Chests(Tokens({{&unlocked, 5}, {&next, 1}})));
  Line("wait-for ManagerLevelUpScreen/TapArea");
  // One card is still to come, so the badge is hidden by the celebration and not by an empty
  // count.
  EXPECT_FALSE(Shown("OpenChestScreen/Stage/Count"));
  Wait(1);
  Line("tap ManagerLevelUpScreen/TapArea");
  Wait(1);
  EXPECT_FALSE(Shown("ManagerLevelUpScreen"));
  EXPECT_TRUE(Shown("OpenChestScreen/Stage/Count"));
  EXPECT_EQ(TextOf("OpenChestScreen/Stage/Count/Text"), "1+");
}

TEST_F(ChestGame, AManagerFedByTwoChestsFillsItsBarAcrossThemAndIsCelebratedAtTheSecond) {
  auto& manager = Of("Common");
  Open("AdContentPack", Chests(Tokens({{&manager, 3}}), Tokens({{&manager, 4}})));
  ASSERT_EQ(manager.CurrentLevel(), 1);  // all seven were added at once
  Wait(3);
  // The first chest shows only its own share, 3 of 5, though the manager already has all seven
  // tokens.
  EXPECT_EQ(TextOf("OpenChestScreen/Card/ManagerPanel/Bar/Count"), "3/5");
  EXPECT_TRUE(Shown("OpenChestScreen/Card/ManagerPanel/Lock"));
  EXPECT_FALSE(Shown("ManagerLevelUpScreen"));
  Line("key back");  // a chest is still queued
  // The first tap leads to the first chest's summary, the one after it to the second chest.
  Tap();
  Wait(1.5);
  Tap();
  Wait(3);
  // 3 + 4 = 7, less the 5 of the unlock, leaves 2 of 10.
  EXPECT_EQ(TextOf("OpenChestScreen/Card/ManagerPanel/Bar/Count"), "2/10");
  EXPECT_TRUE(Shown("ManagerLevelUpScreen"));
}

TEST_F(ChestGame, ChestsAskedForWhileOpenQueueBehindAndOnlyOneChestObjectEverStands) {
  auto& a = Of("Common");
  auto& b = Of("Rare");
  Open("AdContentPack", Chests(Tokens({{&a, 1}})));
  Wait(0.5);
  Open("LegendaryContentPack", Chests(Tokens({{&b, 2}})));
  Wait(0.2);
  ASSERT_NE(Screen(), nullptr);
  // Counts the chests still waiting, without the one that is open.
  EXPECT_EQ(Screen()->QueuedChests(), 1u);
  EXPECT_EQ(Screen()->Cards()[0].Manager(), &a.Model());  // the first chest goes on
  Wait(2.5);
  Tap();
  Wait(1.5);
  ASSERT_TRUE(Screen()->OnSummary());
  Line("key back");  // another chest waits
  Wait(0.3);
  ASSERT_TRUE(Shown("OpenChestScreen"));
  Tap();  // the second chest, of another pack, replaces the first object
  Wait(0.3);
  // Checked shortly after the switch, when a late removal of the first chest would still leave
  // two.
  EXPECT_EQ(ChestObjects(), 1);
  EXPECT_EQ(Screen()->GetChest()->GetObject().Name(), "LegendaryContentPack");
  Wait(3);
  Tap();
  Wait(1.5);
  auto panels = Screen()->SummaryPanels();
  // The summary starts anew for each chest, so the card of the first one is not in it.
  ASSERT_EQ(panels.size(), 1u);
  // The rare card's frame, not the common one kept from the first chest.
  EXPECT_EQ(panels[0]->GetObject().Name(), "ManagerTokenRewardPanel_Rare");
  EXPECT_EQ(panels[0]->Manager(), &b.Model());
  Tap();
  Wait(1);
  EXPECT_FALSE(Shown("OpenChestScreen"));
  // Each request brought its own callback, and both have been called once the last chest closes.
  EXPECT_EQ(hidden, 2);  // both callers hear the end once
}

TEST_F(ChestGame, AChestWithoutCardsOpensEmptyAndItsSummaryIsCompleteAtOnce) {
  Open("AdContentPack", Chests(Tokens({})));
  // No tap is needed: with no card to deal, the chest goes on to its summary by itself.
  Wait(2);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_TRUE(Screen()->OnSummary());
  EXPECT_TRUE(Screen()->SummaryPanels().empty());
  Line("key back");
  Wait(1);
  EXPECT_FALSE(Shown("OpenChestScreen"));
}

TEST_F(ChestGame, APackWhoseChestIsMissingStillDealsItsCardsAndCloses) {
  ManagerContentPack odd;
  // The pack gives its own view key, and no chest goes by that name.
  odd._overrideViewKey = true;
  odd._viewKey = "NoSuchChest";
  auto& a = Of("Common");
  {
    ExpectErrors expected(2, "NoSuchChest");
    View().OpenChests(odd, Chests(Tokens({{&a, 1}})), [this] { ++hidden; });
    // The wait stays inside the scope, so errors logged in later frames are counted too.
    Wait(3);
  }
  EXPECT_EQ(TextOf("OpenChestScreen/Card/ManagerPanel/Bar/Count"), "1/5");
  Tap();
  Wait(1.5);
  ASSERT_TRUE(Screen()->OnSummary());
  Line("key back");
  Wait(1);
  EXPECT_EQ(hidden, 1);
}

TEST_F(ChestGame, TheWelcomeBackScreenTakesTheStageAndTheChestAndItsCelebrationComeBackAsTheyWere) {
  auto& a = Of("Common");
  // Six tokens unlock the manager and leave one, so the celebration stands over the open chest
  // when the other screen comes.
  Open("AdContentPack", Chests(Tokens({{&a, 6}})));
  Wait(3);
  auto* celebration = Find<ManagerLevelUpView>("Managers/LevelUp")->Screen();
  ASSERT_NE(celebration, nullptr);
  auto& screens = GetEngine().Service<ViewManager>();
  screens.ChangeScreen(ViewManager::EScreen::OfflineReward);
  // Both screens are only switched off, not destroyed, so the pointers taken before stay good for
  // the checks below.
  EXPECT_FALSE(Screen()->GetObject().ActiveSelf());
  EXPECT_FALSE(celebration->GetObject().ActiveSelf());
  screens.ChangeScreen(ViewManager::EScreen::ManagerLevelup);
  EXPECT_TRUE(Screen()->GetObject().ActiveSelf());
  EXPECT_TRUE(celebration->GetObject().ActiveSelf());
  // 6 - 5 = 1 of 10: the bar still stands at its end and has not started over.
  EXPECT_EQ(TextOf("OpenChestScreen/Card/ManagerPanel/Bar/Count"), "1/10");
}

TEST_F(ChestGame, OnATallPhoneTheCardSettlesAsFarDownTheScreenAsOnTheReference) {
  Camera::SetViewport(GetEngine(), Viewport{0, 0, 1080, 2520});
  auto& a = Of("Common");
  Open("AdContentPack", Chests(Tokens({{&a, 1}})));
  Wait(3);
  const float height = Screen()->GetObject().Size().y;
  // Makes sure the tall viewport took effect, as otherwise the ratio below would be compared on
  // the usual height.
  ASSERT_GT(height, 2400);
  // The position is compared as a share of the height: -840 / 1920 is -0.4375, which on a height
  // of 2520 is about -1102, within some 5 units.
  EXPECT_NEAR(
      Find<ManagerPanel>("OpenChestScreen/Card/ManagerPanel")->GetObject().Parent()->AnchoredPosition().y / height,
      -840.f / 1920, 0.002);
}

TEST_F(ChestGame, ACardShownAgainBeforeItsPicturesArriveGetsOnlyTheNewManagersPictures) {
  auto& a = Of("Common", 0);
  auto& b = Of("Rare", 0);
  Open("AdContentPack", Chests(Tokens({{&a, 1}})));
  Wait(3);
  ManagerPanel* card = Screen()->Card();
  // No frame runs between the two calls, so the first manager's pictures cannot have been put in
  // place yet.
  card->Setup(a);
  card->Setup(b);  // a's loads are still on their way
  Wait(0.2);
  auto* picture = Find<Image>("OpenChestScreen/Card/ManagerPanel/Picture");
  ASSERT_NE(picture->GetSprite(), nullptr);
  EXPECT_EQ(picture->GetSprite()->Address(), b.Model().LargeIconKey());
  // Exactly one backdrop: a late arrival for the first manager must neither replace the new one
  // nor be added beside it.
  EXPECT_EQ(GetEngine().FindAll("OpenChestScreen/Card/ManagerPanel/Backdrop/ManagerPanelBackground_Rare").size(), 1u);
  EXPECT_TRUE(GetEngine().FindAll("OpenChestScreen/Card/ManagerPanel/Backdrop/ManagerPanelBackground_Common").empty());
}

TEST_F(ChestGame, TheRewardPopupPresentsTheManagersRewardsAndOpensTheChestsOfAPackReward) {
  auto& reward = *Find<RewardView>("Presentation/Reward");
  // A rarity without managers draws nobody: nothing to show.
  GeneratorManagerRarity empty;
  empty.SetKey("Nobody");
  RandomManagerFromRarityReward nobody(&ManagersModule(), &empty, 3);
  // The popup takes a shared pointer, so the test and the popup can hold the controller together.
  std::shared_ptr<IRewardController> none(nobody.GetController());
  none->Take();
  // False means that no popup was opened, so a caller must not wait for it to close.
  EXPECT_FALSE(reward.Show(none, false));

  // Two chests of a pack: revealed once, claimed, then both open in the chest screen; the popup waits for it.
  ManagerContentPackReward packs;
  packs._contentPack.Set(&Pack("EpicContentPack"));
  packs._amount = 2;
  std::shared_ptr<IRewardController> taken(packs.GetController());
  taken->Take();
  ASSERT_TRUE(reward.Show(taken, false));
  Wait(1.2);
  EXPECT_EQ(TextOf("RewardScreen/Amount/Label"), "x2");
  EXPECT_TRUE(Shown("RewardScreen/IconHolder/Icon/EpicContentPackIcon"));
  Line("tap RewardScreen/Claim");
  Wait(0.5);
  ASSERT_NE(Screen(), nullptr);
  // Two chests came from the reward; one is open and one waits.
  EXPECT_EQ(Screen()->QueuedChests(), 1u);
  EXPECT_TRUE(Shown("RewardScreen"));
  // The packs' contents are not fixed, so the number of taps is unknown; the limit of 40 rounds
  // ends the loop if the screen never closes.
  for (int i = 0; i < 40 && Shown("OpenChestScreen"); ++i) {
    // A celebration lies over the chest and has to be tapped away before taps can reach the chest
    // again.
    if (Shown("ManagerLevelUpScreen")) {
      Line("wait-for ManagerLevelUpScreen/TapArea");
      Wait(1);
      Line("tap ManagerLevelUpScreen/TapArea");
      Wait(1);
      continue;
    }
    Tap();
    Wait(1.5);
  }
  EXPECT_FALSE(Shown("OpenChestScreen"));
  Wait(0.5);
  EXPECT_FALSE(Shown("RewardScreen"));

  // Tokens that unlock a manager end in its celebration; the popup hides after it.
  auto& manager = Of("Legendary");
  // Far more tokens than the unlock needs, so a celebration is certain to follow the claim.
  ManagerTokensReward tokens(&ManagersModule(), {ManagerTokensRewardAmount(&manager.Model(), 1000)});
  std::shared_ptr<IRewardController> unlock(tokens.GetController());
  unlock->Take();
  ASSERT_TRUE(reward.Show(unlock, false));
  Wait(1.2);
  EXPECT_EQ(TextOf("RewardScreen/Title"), manager.Model().Name(GetEngine()));
  Line("tap RewardScreen/Claim");
  Line("wait-for ManagerLevelUpScreen/TapArea");
  // The popup is still there under the celebration and goes only once that has been closed.
  EXPECT_TRUE(Shown("RewardScreen"));
  Wait(1);
  Line("tap ManagerLevelUpScreen/TapArea");
  Wait(1);
  EXPECT_FALSE(Shown("RewardScreen"));
}
