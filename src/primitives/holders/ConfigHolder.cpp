// The default config of a condition: conditions without a config structure exist only as authored objects.
#include "primitives/holders/ConfigHolder.h"

namespace bw {

std::unique_ptr<IConditionConfig> ICondition::GetConfig() const { throw NotImplemented("no config structure"); }

}  // namespace bw
