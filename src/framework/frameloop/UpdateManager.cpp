// Registers the frame-loop managers so scenes can place them.
#include "framework/frameloop/UpdateManager.h"

namespace bw {

BW_COMPONENT(UpdateManager, "UpdateManager");
BW_COMPONENT(LateUpdateManager, "LateUpdateManager");
BW_COMPONENT(FixedUpdateManager, "FixedUpdateManager");

}  // namespace bw
