// The how-to panel for jumping: a hand swipes up and the little bike hops over a cone, over and over.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class JumpInstruction : public UiBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields.Required("_motorbike", _motorbike);
    fields.Required("_motorbikeShadow", _motorbikeShadow);
    fields.Required("_hazard", _hazard);
    fields.Required("_hand", _hand);
  }

 protected:
  void Start() override;
  void OnDestroy() override { _sequence.Kill(); }

 private:
  Ref<Object> _motorbike, _motorbikeShadow, _hazard, _hand;
  TweenHandle _sequence;
};

}  // namespace bw
