// The module lookup of derived configs, and every block's GetConfig: its holder.
#include "primitives/holders/ConfigHolder.h"

#include "framework/modules/ModulesManager.h"
#include "primitives/timers/Timer.h"

namespace bw {

// Looks up modules by key for configs being read, giving null without a manager, and turns blocks
// into their holders. Each GetConfig passes the block itself to the holder's constructor, which
// for the ConfigHolder types fills in the registered name and the JSON data.
Module* FindConfigModule(ModulesManager* modules, const std::string& key) {
  return modules ? modules->GetModule(key) : nullptr;
}

std::unique_ptr<ConditionConfig> ICondition::GetConfig() const { return std::make_unique<ConditionConfig>(this); }
// Throws NotImplemented when the block's class has no registered config name.
std::unique_ptr<EquationConfig> IEquation::GetConfig() const { return std::make_unique<EquationConfig>(this); }
std::unique_ptr<ActionConfig> IAction::GetConfig() const { return std::make_unique<ActionConfig>(this); }
std::unique_ptr<RewardConfig> IReward::GetConfig() const { return std::make_unique<RewardConfig>(this); }
std::unique_ptr<PriceConfig> IPrice::GetConfig() const { return std::make_unique<PriceConfig>(this); }
std::unique_ptr<DynamicValueConfig> IDynamicValue::GetConfig() const {
  return std::make_unique<DynamicValueConfig>(this);
}
std::unique_ptr<TimerConfig> Timer::GetConfig() const { return std::make_unique<TimerConfig>(this); }

}  // namespace bw
