// ArrowFace: a figure's face in the world, a cook's or a waiter's, which a tutorial arrow and its word keep off
// before anything else around them but the screen's edge: a word over it hides who stands there.
#pragma once
#include "engine/scene/Component.h"

namespace bw {

class ArrowFace : public Component {
 public:
  void Describe(Fields&) override {}
};

}  // namespace bw
