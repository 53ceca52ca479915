// ButtonClickSound: the click a plain button makes when a press on it counts, so no button answers in silence.
#pragma once
#include "engine/scene/Component.h"

namespace bw {

class ButtonClickSound : public Component {
 public:
  void Describe(Fields&) override {}

 private:
  void Start() override;
};

}  // namespace bw
