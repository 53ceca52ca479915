// CanvasScaler: hangs a UI root before the main camera, 100 reference pixels to a world unit, as wide and as tall
// as the camera sees; it follows the camera in the Layout phase.
#pragma once
#include "engine/ui/Layouts.h"

namespace bw {

inline constexpr float kReferencePixelsPerUnit = 100;

class CanvasScaler : public LayoutController {
 public:
  void Describe(Fields& fields) override { fields("depth", _depth); }
  void SetLayout(int axis) override;
  uint64_t Signature() const override;
  // Following the camera moves the canvas without laying anything out again.
  void BeforeLayout() override;

 private:
  float _depth = 0;  // z of the canvas
};

}  // namespace bw
