// Registration of the sort group component.
#include "engine/render/SortGroup.h"

namespace bw {

BW_COMPONENT(SortGroup, "SortGroup");

}  // namespace bw
