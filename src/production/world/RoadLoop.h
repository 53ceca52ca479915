// RoadLoop: scrolls a road picture down without end, so whatever stands on it seems to drive up the road.
#pragma once
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class RoadLoop : public UiBehaviour {
 public:
  void Describe(Fields& f) override {
    f("_endValue", _endValue);
    f("_durationValue", _durationValue);
  }

 protected:
  void Start() override;
  void OnDestroy() override { _tween.Kill(); }

 private:
  float _endValue = -280;
  float _durationValue = 0.525f;
  TweenHandle _tween;
};

}  // namespace bw
