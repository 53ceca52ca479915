// ArrowGround: a picture that a tutorial arrow and its word may stand on, as on the panel under it: a placeholder
// such as a manager corner's empty seat, which only says that the button beside it has something to fill.
#pragma once
#include "engine/scene/Component.h"

namespace bw {

class ArrowGround : public Component {
 public:
  void Describe(Fields&) override {}
};

}  // namespace bw
