// The default config of a block: a block that declares no config exists only as an authored object.
#include "primitives/holders/ConfigHolder.h"

#include "framework/modules/ModulesManager.h"
#include "primitives/timers/Timer.h"

namespace bw {

Module* FindConfigModule(ModulesManager* modules, const std::string& key) {
  return modules ? modules->GetModule(key) : nullptr;
}

std::unique_ptr<IConditionConfig> ICondition::GetConfig() const { throw NotImplemented("no config structure"); }
std::unique_ptr<IEquationConfig> IEquation::GetConfig() const { throw NotImplemented("no config structure"); }
std::unique_ptr<IActionConfig> IAction::GetConfig() const { throw NotImplemented("no config structure"); }
std::unique_ptr<IRewardConfig> IReward::GetConfig() const { throw NotImplemented("no config structure"); }
std::unique_ptr<IPriceConfig> IPrice::GetConfig() const { throw NotImplemented("no config structure"); }
std::unique_ptr<IDynamicValueConfig> IDynamicValue::GetConfig() const { throw NotImplemented("no config structure"); }
std::unique_ptr<ITimerConfig> Timer::GetConfig() const { throw NotImplemented("no config structure"); }

}  // namespace bw
