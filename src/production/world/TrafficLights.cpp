// The strip holds no behaviour of its own: the road reads its two parts.
#include "production/world/TrafficLights.h"

namespace bw {

BW_COMPONENT(TrafficLights, "TrafficLights");

}  // namespace bw
