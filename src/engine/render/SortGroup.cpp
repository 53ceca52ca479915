// Registration of the sort group component, and the ceiling its order sets for the ray casts above it.
#include "engine/render/SortGroup.h"

#include "engine/scene/Object.h"

namespace bw {

BW_COMPONENT(SortGroup, "SortGroup");

void SortGroup::Describe(Fields& fields) {
  fields("order", _order);
  SetOrder(_order);  // content writes the order after the group has joined its object
}

void SortGroup::SetOrder(int order) {
  _order = order;
  if (Attached()) GetObject().NoteSortOrder(order);
}

}  // namespace bw
