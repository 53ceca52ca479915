// The token pack draw: minimum cards per row, the rest by row weight, then tokens per row and per card.
#include "managers/TokenPackReward.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/modules/ModulesManager.h"
#include "managers/GeneratorManagersController.h"
#include "primitives/random/RandomHelper.h"

namespace bw {

namespace {
using Row = const ManagerTokenPackRarityChances*;
using Weights = std::vector<std::pair<GeneratorManagerController*, float>>;

// Removes the entry, returning its weight.
float Remove(Weights& weights, GeneratorManagerController* manager) {
  // Callers pass a manager just picked from this same list, so the search finds it.
  auto it = std::find_if(weights.begin(), weights.end(), [manager](auto& p) { return p.first == manager; });
  const float weight = it->second;
  weights.erase(it);
  return weight;
}

// A linear search that keeps the pairs in insertion order. The pointer it returns goes stale once
// the list grows.
template <class T>
T* Find(std::vector<std::pair<const GeneratorManagerRarity*, T>>& map, const GeneratorManagerRarity* key) {
  for (auto& [k, v] : map)
    if (k == key) return &v;
  return nullptr;
}
}  // namespace

std::unique_ptr<IRewardController> TokenPackReward::GetController() {
  return std::make_unique<TokenPackRewardController>(*this);
}

void TokenPackRewardController::Take() {
  // The draw happens here, and each call replaces the stored cards with a new draw.
  _managerTokensRewardAmountControllers = CalcReward();
  for (auto& pair : _managerTokensRewardAmountControllers)
    if (pair.Manager()) pair.Manager()->AddTokens(pair.Amount());
}

void TokenPackRewardController::Multiply(double factor) {
  // The cast drops the fraction: 3 tokens times 1.5 become 4, and 1 times 0.5 becomes 0 with its
  // card still listed.
  for (auto& pair : _managerTokensRewardAmountControllers) pair._amount = static_cast<int>(pair._amount * factor);
}

std::vector<ManagerTokensRewardAmountController> TokenPackRewardController::CalcReward() const {
  auto* pack = _reward.TokenPackModel();
  auto* module = _reward.ManagersModule();
  auto* managers = module ? module->Controller() : nullptr;
  if (!pack || !managers) return {};

  // Step 1: the rows' own weights.
  std::vector<std::pair<Row, float>> rows;
  for (auto& row : pack->Chances()) rows.emplace_back(&row, row.Chances());

  // Step 2: cards. Per rarity, the candidates' weights and the cards drawn, both in first-seen order.
  std::vector<std::pair<const GeneratorManagerRarity*, Weights>> candidates;
  std::vector<std::pair<const GeneratorManagerRarity*, std::vector<GeneratorManagerController*>>> cards;
  int slots = 0;
  for (auto& [row, chances] : rows) {
    (void)chances;
    // Candidates and cards are looked up by rarity alone, so a second row for one rarity could not
    // be told apart; the whole draw is given up and no tokens are added.
    if (Find(candidates, row->Rarity())) {
      Log::Error("TokenPackRewardController", pack->Key() + ": two rows for one rarity");
      return {};
    }
    Weights weights;
    float sum = 0;
    for (auto* manager : managers->GetAllNonMaxedManagersFromRarity(row->Rarity())) {
      if (manager->Model().Exclusive() && !row->AllowExclusiveManagersManagers()) continue;
      // With a multiplier of 0.5, two unowned managers and an owned one weigh 1, 1 and 0.5, which
      // the division by 2.5 below turns into 0.4, 0.4 and 0.2.
      const float weight = manager->Owned() ? pack->AlreadyOwnedManagerChanceMultiplier() : 1.0f;
      weights.emplace_back(manager, weight);
      sum += weight;
    }
    // The sum is zero when the row has no candidates or they all weigh nothing; dividing then
    // would give NaN.
    if (sum > 0)
      for (auto& entry : weights) entry.second /= sum;
    auto& rarityWeights = candidates.emplace_back(row->Rarity(), std::move(weights)).second;
    auto& rarityCards = cards.emplace_back(row->Rarity(), std::vector<GeneratorManagerController*>{}).second;
    // A try that finds no manager uses up no slot, so the draw over all rows can still fill it.
    // The minimums are not capped by TotalSlots: two rows asking for 2 each give up to 4 cards in
    // a pack of 3.
    for (int i = 0; i < row->MinSlotAmount(); ++i) {
      auto* picked = rarityWeights.empty() ? nullptr : RandomHelper::PickWithChances(rarityWeights);
      if (!picked) continue;
      const float weight = Remove(rarityWeights, picked);
      // The size is read after the removal, so the total weight is kept: taking a 0.4 out of 0.4,
      // 0.4 and 0.2 leaves 0.6 and 0.4.
      for (auto& entry : rarityWeights) entry.second += weight / static_cast<float>(rarityWeights.size());
      rarityCards.push_back(picked);
      ++slots;
    }
  }
  // Without rows there is nothing to draw the rest from.
  while (slots < pack->TotalSlots() && !rows.empty()) {
    Row row = RandomHelper::PickWithChances(rows);
    // Counted before the pick is known, so a row that has run out of managers still spends the
    // slot. This ends the loop even when no candidates are left, and the pack may then hold fewer
    // cards than TotalSlots.
    ++slots;
    if (!row) continue;
    auto* weights = Find(candidates, row->Rarity());
    auto* picked = weights && !weights->empty() ? RandomHelper::PickWithChances(*weights) : nullptr;
    if (!picked) continue;
    Remove(*weights, picked);
    Find(cards, row->Rarity())->push_back(picked);
  }

  // Step 3: rows without cards leave, and the others gain the mean of their weights.
  float removedSum = 0;
  int removed = 0;
  // A row without cards has nobody to receive tokens. The totals are captured by reference, so
  // they survive the algorithm copying the predicate.
  std::erase_if(rows, [&](auto& entry) {
    auto* drawn = Find(cards, entry.first->Rarity());
    if (drawn && !drawn->empty()) return false;
    removedSum += entry.second;
    ++removed;
    return true;
  });
  if (removed > 0)
    for (auto& entry : rows) entry.second += removedSum / static_cast<float>(removed);

  // Step 4: tokens per row.
  std::vector<std::pair<Row, int>> tokens;
  int sum = 0;
  for (auto& [row, weight] : rows) {
    (void)weight;
    // Every card needs at least one token: a minimum of 3 with 5 cards drawn gives 5.
    const int count = std::max(row->MinTokenAmount(), static_cast<int>(Find(cards, row->Rarity())->size()));
    tokens.emplace_back(row, count);
    sum += count;
  }
  // TotalTokens only tops up: rows already holding 12 of 20 share 8 more draws, while a sum of 20
  // or more stays as it is.
  for (int i = sum; i < pack->TotalTokens() && !rows.empty(); ++i) {
    Row row = RandomHelper::PickWithChances(rows);
    for (auto& entry : tokens)
      if (entry.first == row) ++entry.second;
  }

  // Steps 5 and 6: one token a card, the rest of a row's tokens to its cards at random, in drawing order.
  std::vector<ManagerTokensRewardAmountController> result;
  auto add = [&result](GeneratorManagerController* manager) {
    for (auto& pair : result)
      if (pair._manager == manager) {
        ++pair._amount;
        return;
      }
    result.push_back({manager, 1});
  };
  // Going through the cards first fixes the result's order; the tokens added later only raise
  // entries that exist by then.
  for (auto& [rarity, drawn] : cards) {
    (void)rarity;
    for (auto* manager : drawn) add(manager);
  }
  for (auto& [row, count] : tokens) {
    auto& drawn = *Find(cards, row->Rarity());
    // Starts at the card count because each card already has its first token: 3 cards and a count
    // of 7 leave 4 random picks. Drawn is not empty here, as step 3 removed the rows without
    // cards.
    for (int i = static_cast<int>(drawn.size()); i < count; ++i) add(RandomHelper::Pick(drawn));
  }
  return result;
}

BW_REGISTER_TYPE(Asset, ManagerTokenPackModel, "ManagerTokenPackModel");
BW_REGISTER_BLOCK(IReward, TokenPackReward, BW_GAME_NS ".Managers");

}  // namespace bw
