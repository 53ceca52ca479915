// The how-to panel for steering: a hand swipes right, then left, and the little bike changes lane each time.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class MoveInstruction : public UiBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields.Required("_motorbike", _motorbike);
    fields.Required("_hand", _hand);
  }

 protected:
  void Start() override;
  void OnDestroy() override { _sequence.Kill(); }

 private:
  Ref<Object> _motorbike, _hand;
  TweenHandle _sequence;
};

}  // namespace bw
