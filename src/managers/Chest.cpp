// The chest object's registration.
#include "managers/Chest.h"

namespace bw {

BW_COMPONENT(Chest, "Chest");

}  // namespace bw
