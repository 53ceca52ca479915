// TextWarper: bends a label's characters along a curve across its width, each one turned to follow the curve's
// slope, as the arched titles on the popups' ribbons.
#pragma once
#include "engine/routines/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Curve.h"

namespace bw {

class TextWarper : public Component {
 public:
  void Describe(Fields& fields) override {
    fields("VertexCurve", VertexCurve);
    fields("CurveScale", CurveScale);
  }
  static Curve CopyAnimationCurve(const Curve& curve) { return Curve(curve.Keys(), curve.IsLinear()); }
  // Bends the label now.
  void Warp();

  // Heights over the width, in local units times the scale.
  Curve VertexCurve{{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}}};
  float CurveScale = 1;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Routine Check();
  Handle<Text> _text;
  RoutineHandle _check;
  Rect _oldTextRect{};
  uint64_t _warpedVersion = 0;
};

}  // namespace bw
