// Following the carriers of a line's slots, a frame at a time, as merges and swaps move them between stations.
#include "production/world/ActiveAtStations.h"

#include "engine/scene/Object.h"

namespace bw {

BW_COMPONENT(ActiveAtStations, "ActiveAtStations");

void ActiveAtStations::LateUpdate() {
  const auto& carriers = _carriersView->Carriers();
  for (size_t i = 0; i < _objects.size(); ++i) {
    Object* o = _objects[i].Get();
    const size_t slot = i < _slots.size() && _slots[i] >= 0 ? static_cast<size_t>(_slots[i]) : i;
    const bool working = slot < carriers.size() && carriers[slot];
    if (o && o->ActiveSelf() != working) o->SetActive(working);
  }
}

}  // namespace bw
