// The card backdrops' registration.
#include "managers/ManagerPanelBackground.h"

namespace bw {

BW_COMPONENT(DefaultManagerBackground, "DefaultManagerBackground");
BW_COMPONENT(LegendaryManagerBackground, "LegendaryManagerBackground");

}  // namespace bw
