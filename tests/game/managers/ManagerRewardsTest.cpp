// The token rewards and the token pack draw: scaling, the draw's weights, minimums and lost slots, and rarities
// that have nothing left to give.
#include "ManagersFixture.h"
#include "managers/TokenPackReward.h"
#include "primitives/random/RandomHelper.h"

using namespace bw;
using namespace bw::test;

namespace {
// Checks how token rewards become manager tokens: a fixed list, one random manager of a rarity,
// and a pack that spreads a token total over several slots. A reward only describes the gift;
// GetController makes the object that Multiply scales and Take pays out. Pack and Row build a
// pack's table, and Draw takes one such reward and returns its cards. Pack draws are random, so
// the tests with several possible outcomes repeat them and check totals, bounds and who was drawn.
struct ManagerRewardsTest : ManagersFixture {
  MergeableGeneratorGroup& meals = Group("Meals");
  GeneratorManagerRarity& common = Rarity("Common");
  GeneratorManagerRarity& rare = Rarity("Rare", 1);
  std::vector<std::unique_ptr<ManagerTokenPackModel>> packs;

  // Each pack lives behind its own unique_ptr, so a returned reference stays valid when a later
  // pack makes the vector grow.
  ManagerTokenPackModel& Pack(int slots, int tokens, std::vector<ManagerTokenPackRarityChances> rows) {
    auto& p = *packs.emplace_back(std::make_unique<ManagerTokenPackModel>());
    p.SetKey("Pack" + std::to_string(packs.size()));
    p._totalSlots = slots;
    p._totalTokens = tokens;
    p._chances = std::move(rows);
    return p;
  }
  static ManagerTokenPackRarityChances Row(GeneratorManagerRarity& r, float chances, int minSlots = 0,
                                           int minTokens = 0) {
    ManagerTokenPackRarityChances row;
    row._rarity.Set(&r);
    row._chances = chances;
    row._minSlotAmount = minSlots;
    row._minTokenAmount = minTokens;
    return row;
  }
  // The cards are returned by value because the reward and its controller end with this call. Take
  // really pays the tokens, so repeated draws add to the managers' balances.
  std::vector<ManagerTokensRewardAmountController> Draw(ManagerTokenPackModel& pack) {
    TokenPackReward reward(&managers, &pack);
    auto controller = reward.GetController();
    controller->Take();
    return dynamic_cast<TokenPackRewardController&>(*controller).ManagerTokensRewardAmountControllers();
  }
};
}  // namespace

TEST_F(ManagerRewardsTest, FixedAndRandomRewardsScaleOnTruncatedAndUnroundedCounts) {
  auto& ada = Manager("Ada", common, meals);
  auto& bea = Manager("Bea", common, meals);
  Start();
  ManagerTokensReward fixed(&managers, {{&ada, 3}, {&bea, 4}});
  auto taken = fixed.GetController();
  auto& tokens = dynamic_cast<ManagerTokensRewardController&>(*taken);
  // 3 x 1.5 = 4.5 is cut to 4, while 4 x 1.5 = 6 is exact, and the next call makes that 9.
  tokens.Multiply(1.5);
  EXPECT_EQ(tokens.RewardAmounts[0].Amount(), 4);
  EXPECT_EQ(tokens.RewardAmounts[1].Amount(), 6);
  tokens.Multiply(1.5);
  EXPECT_EQ(tokens.RewardAmounts[1].Amount(), 9);
  EXPECT_EQ(fixed.RewardAmounts()[1].Amount(), 4);  // the asset is untouched
  // A first level costs 10 x 2^0 = 10 tokens, so taking these unlocks Ada at level 1 without a
  // separate level-up call.
  ManagerTokensReward unlock(&managers, {{&ada, 10}});
  unlock.GetController()->Take();
  EXPECT_EQ(Get("Ada").CurrentLevel(), 1);
  auto config = unlock.GetConfig();
  manager.AddModule(managers);
  // The config rebuilds the reward for the given modules list, and the new reward must point at
  // the managers module found there.
  auto again = config->Get(&manager);
  EXPECT_EQ(dynamic_cast<ManagerTokensReward&>(*again).ManagersModule(), &managers);

  RandomManagerFromRarityReward random(&managers, &common, 3);
  auto randomTaken = random.GetController();
  auto& r = dynamic_cast<RandomManagerFromRarityRewardController&>(*randomTaken);
  r.Multiply(1.5);
  EXPECT_EQ(r.Amount, 4);
  // The fraction is kept between calls: 3 x 1.5 = 4.5 reads as 4, then 4.5 x 2 = 9. Cutting after
  // the first call would give 8.
  r.Multiply(2);
  EXPECT_EQ(r.Amount, 9);
}

TEST_F(ManagerRewardsTest, ARandomRewardOfAMaxedRarityStillGoesToOneOfItsManagers) {
  Manager("Solo", rare, meals);  // max level 1
  Start();
  RandomManagerFromRarityReward reward(&managers, &rare, 10);
  auto first = reward.GetController();
  first->Take();
  auto& solo = Get("Solo");
  ASSERT_TRUE(solo.Maxed());
  auto second = reward.GetController();
  // Solo reached its only level with the first 10 tokens. The draw still picks it, and the balance
  // grows to 10 + 10 = 20.
  second->Take();
  EXPECT_EQ(dynamic_cast<RandomManagerFromRarityRewardController&>(*second).SelectedManager(), &solo);
  EXPECT_EQ(solo.TokenAmount(), 20);
  // A rarity without managers gives nothing and names nobody.
  auto& empty = Rarity("Empty");
  RandomManagerFromRarityReward none(&managers, &empty, 5);
  auto nothing = none.GetController();
  nothing->Take();
  EXPECT_EQ(dynamic_cast<RandomManagerFromRarityRewardController&>(*nothing).SelectedManager(), nullptr);
}

TEST_F(ManagerRewardsTest, APackGivesDifferentManagersItsTokensWithAtLeastOneEach) {
  for (int i = 0; i < 5; ++i) Manager("M" + std::to_string(i), common, meals);
  Start();
  // The row is sure of 1 slot and 10 tokens; the other 2 slots and 20 tokens are shared out after
  // that. Five managers are enough for three different cards.
  auto& pack = Pack(3, 30, {Row(common, 1, 1, 10)});
  for (int round = 0; round < 20; ++round) {
    auto cards = Draw(pack);
    ASSERT_EQ(cards.size(), 3u);
    int total = 0;
    std::set<GeneratorManagerController*> seen;
    for (auto& card : cards) {
      EXPECT_GE(card.Amount(), 1);
      total += card.Amount();
      seen.insert(card.Manager());
    }
    EXPECT_EQ(total, 30);
    EXPECT_EQ(seen.size(), 3u);
  }
  // Minimums above the total give the minimums alone.
  auto& greedy = Pack(1, 5, {Row(common, 1, 1, 12)});
  EXPECT_EQ(Draw(greedy).at(0).Amount(), 12);
}

TEST_F(ManagerRewardsTest, ARowWithoutCandidatesLosesItsSlotsAndItsTokensGoToTheOthers) {
  Manager("C", common, meals);
  auto& exclusive = Manager("X", rare, meals);
  exclusive._exclusive = true;
  Start();
  // The rare row allows no exclusive manager, so it can never have a card.
  auto& pack = Pack(4, 40, {Row(common, 0.5f), Row(rare, 0.5f, 2, 20)});
  int fewer = 0;
  for (int round = 0; round < 20; ++round) {
    auto cards = Draw(pack);
    // C is the only candidate and a pack does not draw a manager twice, so four slots still give
    // at most one card.
    ASSERT_LE(cards.size(), 1u);
    if (cards.empty()) {
      // A round can leave the common row without a slot and so give no card. That is allowed, but
      // not in all 20 rounds.
      ++fewer;
      continue;
    }
    EXPECT_EQ(cards[0].Manager(), &Get("C"));
    // The 20 tokens set as the rare row's minimum end up with C too, so its card holds all 40.
    EXPECT_EQ(cards[0].Amount(), 40);
  }
  EXPECT_LT(fewer, 20);
  EXPECT_EQ(Get("X").TokenAmount(), 0);
}

TEST_F(ManagerRewardsTest, EveryoneMaxedGivesNoCardAndNoToken) {
  Manager("Solo", rare, meals);
  Start();
  Get("Solo").AddTokens(10);
  ASSERT_TRUE(Get("Solo").Maxed());
  auto& pack = Pack(3, 30, {Row(rare, 1, 1, 10)});
  // Unlike the random manager reward, a pack passes over maxed managers, so Solo's balance stays
  // at 10.
  EXPECT_TRUE(Draw(pack).empty());
  EXPECT_EQ(Get("Solo").TokenAmount(), 10);
  auto& noRows = Pack(3, 30, {});
  EXPECT_TRUE(Draw(noRows).empty());
}

TEST_F(ManagerRewardsTest, MultiplyScalesTheShownDrawOnly) {
  Manager("Ada", common, meals);
  Start();
  auto& pack = Pack(1, 5, {Row(common, 1, 1, 5)});
  TokenPackReward reward(&managers, &pack);
  auto controller = reward.GetController();
  controller->Multiply(3);  // nothing drawn yet: nothing to scale
  controller->Take();
  // Ada was paid 5 by Take, so this changes the card alone: 5 x 2 = 10. The earlier factor of 3 is
  // not remembered, or the card would show 30.
  controller->Multiply(2);
  EXPECT_EQ(dynamic_cast<TokenPackRewardController&>(*controller).ManagerTokensRewardAmountControllers()[0].Amount(),
            10);
  EXPECT_EQ(Get("Ada").TokenAmount(), 5);
}
