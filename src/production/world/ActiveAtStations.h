// ActiveAtStations: what shows only while a carrier works at its station, as a stove and the steam over it that a cook
// stands at: the object at each place of the list is on exactly while the line's slot of that place (or the slot
// given at that place of `_slots`) has a carrier.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"
#include "production/world/CarriersView.h"

namespace bw {

class ActiveAtStations : public WorldBehaviour {
 public:
  void Describe(Fields& f) override {
    f.Required("_carriersView", _carriersView);
    f("_objects", _objects);
    f("_slots", _slots);
  }

 protected:
  void LateUpdate() override;

 private:
  Ref<CarriersView> _carriersView;
  std::vector<Ref<Object>> _objects;
  std::vector<int32_t> _slots;  // a back line's stoves and shadows follow the slots behind the front line
};

}  // namespace bw
