// Switches a look's decorations on and off for a level.
#include "production/buildings/BuildingLevelLook.h"

namespace bw {

BW_COMPONENT(BuildingLevelLook, "BuildingLevelLook");

void BuildingLevelLook::ShowLevel(int level) {
  for (auto& decoration : _decorations)
    if (Object* object = decoration._object.Get()) object->SetActive(level >= decoration._fromLevel);
}

}  // namespace bw
