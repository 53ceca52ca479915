// Drawing distinct managers and token amounts, and reading them back from recorded flags; a flag that no longer
// names a manager, or a rarity short of managers, is logged and answered with what is available.
#include "liveops/spinwheel/RandomManagerFromRarityModifier.h"

#include <charconv>

#include "engine/core/Log.h"
#include "managers/GeneratorManagersController.h"
#include "managers/ManagerTokensReward.h"

namespace bw {

// Replaces the amounts of a manager-token reward with ones drawn at random or rebuilt from flags.
// The model's Get collects the candidate managers; Modify then tries the given flags and falls
// back to Roll when there are none or they fail. Both paths build their list apart and move it
// into the reward at the end, so a failed attempt leaves the reward as it was. Roll returns the
// flags that Reproduce can read back later.
BW_REGISTER_TYPE(ISpinWheelSectorModifierModel, RandomManagerFromRarityModifierModel,
                 "RandomManagerFromRarityModifierModel");

namespace {
constexpr const char* kLog = "RandomManagerFromRarityModifier";
}

RandomManagerFromRarityModifier::RandomManagerFromRarityModifier(std::vector<GeneratorManagerController*> managers,
                                                                 int managersAmount, int minTokensAmount,
                                                                 int maxTokensAmount)
    : _managers(std::move(managers)),
      _managersAmount(managersAmount),
      _minTokensAmount(minTokensAmount),
      _maxTokensAmount(maxTokensAmount) {
  // The shortfall is only logged here. Roll stops when its candidates run out, so three wanted
  // from two managers gives two.
  if (static_cast<int>(_managers.size()) < _managersAmount)
    Log::Error(kLog, "Manager amount is greater than available managers");
}

SpinWheelSectorModifyResult RandomManagerFromRarityModifier::Modify(SpinWheelSector& sector,
                                                                    const std::vector<std::string>& flags) {
  auto* reward = dynamic_cast<ManagerTokensRewardController*>(sector.Reward());
  // A sector with no reward, or one of another kind, is left alone and reports no change.
  if (!reward) return {false, {}};
  if (!flags.empty()) {
    // Flags stand or fall together: one that cannot be read makes the whole sector draw again, and
    // the new flags replace the old ones.
    if (Reproduce(*reward, flags)) return {true, flags};
    Log::Error(kLog, "A recorded manager or amount is unknown; the sector draws again");
  }
  return Roll(*reward);
}

SpinWheelSectorModifyResult RandomManagerFromRarityModifier::Roll(ManagerTokensRewardController& reward) {
  // Works on a copy, because picks are erased below and the full list must remain for later rolls.
  auto candidates = _managers;
  std::erase(candidates, nullptr);
  // An empty list would leave the sector with nothing to show or grant: the authored reward stays.
  if (candidates.empty()) {
    Log::Error(kLog, "No manager of the rarity to draw; the sector keeps its reward");
    return {false, {}};
  }
  std::vector<ManagerTokensRewardAmount> amounts;
  std::vector<std::string> flags;
  auto& random = RandomHelper::Source();
  for (int n = 0; n < _managersAmount && !candidates.empty(); ++n) {
    const int index = random.Range(0, static_cast<int>(candidates.size()));
    // When the maximum is not above the minimum, the minimum is used and no number is drawn for
    // the tokens.
    const int tokens =
        _maxTokensAmount > _minTokensAmount ? random.Range(_minTokensAmount, _maxTokensAmount) : _minTokensAmount;
    auto* manager = candidates.at(static_cast<size_t>(index));
    amounts.emplace_back(&manager->Model(), tokens);
    flags.push_back(manager->Model().Key() + ":" + std::to_string(tokens));
    // Later candidates move down one place, so the next index is drawn over the shorter list and
    // cannot hit this manager again.
    candidates.erase(candidates.begin() + index);
  }
  reward.RewardAmounts = std::move(amounts);
  return {true, std::move(flags)};
}

bool RandomManagerFromRarityModifier::Reproduce(ManagerTokensRewardController& reward,
                                                const std::vector<std::string>& flags) {
  auto* module = reward.ManagersModule.Get();
  auto* managers = module ? module->Controller() : nullptr;
  if (!managers) return false;
  std::vector<ManagerTokensRewardAmount> amounts;
  for (const auto& flag : flags) {
    // The last colon splits the flag, so a key may hold colons itself: "a:b:5" gives key "a:b" and
    // 5 tokens.
    const auto colon = flag.rfind(':');
    if (colon == std::string::npos) return false;
    auto* manager = managers->GetManager(flag.substr(0, colon));
    int tokens = 0;
    const char* begin = flag.data() + colon + 1;
    const char* end = flag.data() + flag.size();
    const auto [rest, error] = std::from_chars(begin, end, tokens);
    // The whole text after the colon must be a positive int. "12x" stops before the end, an empty
    // amount has begin equal to end, and a number too large for int sets the error.
    if (!manager || error != std::errc{} || rest != end || begin == end || tokens <= 0) return false;
    amounts.emplace_back(&manager->Model(), tokens);
  }
  reward.RewardAmounts = std::move(amounts);
  return true;
}

std::unique_ptr<ISpinWheelSectorModifier> RandomManagerFromRarityModifierModel::Get() {
  auto* module = _managersModule.Get();
  auto* controller = module ? module->Controller() : nullptr;
  std::vector<GeneratorManagerController*> managers;
  // Without a controller the list stays empty, and the modifier built from it leaves the sector's
  // reward as authored when it rolls.
  if (controller) managers = controller->GetAllManagersFromRarity(_rarity.Get());
  return std::make_unique<RandomManagerFromRarityModifier>(std::move(managers), _managersAmount, _minTokensAmount,
                                                           _maxTokensAmount);
}

}  // namespace bw
