// Registers the entrance for content.
#include "production/world/RestaurantEntrance.h"

namespace bw {
BW_COMPONENT(RestaurantEntrance, "RestaurantEntrance");
}  // namespace bw
