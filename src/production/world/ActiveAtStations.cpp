// Following the carriers of a line's slots, a frame at a time, as merges and swaps move them between stations.
#include "production/world/ActiveAtStations.h"

#include "engine/scene/Object.h"

namespace bw {

BW_COMPONENT(ActiveAtStations, "ActiveAtStations");

void ActiveAtStations::LateUpdate() {
  const auto& carriers = _carriersView->Carriers();
  for (size_t i = 0; i < _objects.size(); ++i) {
    Object* o = _objects[i].Get();
    const bool working = i < carriers.size() && carriers[i];
    if (o && o->ActiveSelf() != working) o->SetActive(working);
  }
}

}  // namespace bw
