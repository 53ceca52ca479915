// The how-to panel for collecting: the little bike steers under a falling item, then out of a cone's way.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class WinInstructions : public UiBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields.Required("_motorbike", _motorbike);
    fields.Required("_hazard", _hazard);
    fields.Required("_item", _item);
  }

 protected:
  void Start() override;
  void OnDestroy() override { _sequence.Kill(); }

 private:
  Ref<Object> _motorbike, _hazard, _item;
  TweenHandle _sequence;
};

}  // namespace bw
