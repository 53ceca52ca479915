// Behaviour bases: typed access to a component's own placement, as a UI rectangle or as a world transform.
#pragma once
#include <stdexcept>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace bw {

class UiBehaviour : public Component {
 public:
  // The object as a UI rectangle; an object without one is a type mismatch.
  Object& RectTransform() const {
    if (!GetObject().IsRect()) throw std::logic_error(GetObject().Path() + " has no UI rectangle");
    return GetObject();
  }
  Object& Transform() const { return GetObject(); }
  Object& Trasform() const { return GetObject(); }
};

// The serialised bases differ only in that their fields are declared for content, which every component does.
class SerializedUiBehaviour : public UiBehaviour {};

class WorldBehaviour : public Component {
 public:
  Object& Transform() const { return GetObject(); }
};

class SerializedWorldBehaviour : public WorldBehaviour {};

}  // namespace bw
