// Registration of the summing aid for content.
#include "primitives/gauges/SummatoryCalculator.h"

namespace bw {
BW_COMPONENT(SummatoryCalculator, "SummatoryCalculator");
}  // namespace bw
