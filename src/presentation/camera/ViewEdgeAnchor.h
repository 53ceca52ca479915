// ViewEdgeAnchor: keeps a world object a set distance in from the left or right edge of what the main camera
// sees, so a prop that belongs at the screen's side stays there on a narrow phone and on a wide tablet alike.
#pragma once
#include "framework/behaviours/Behaviours.h"

namespace bw {

class ViewEdgeAnchor : public WorldBehaviour {
 public:
  enum class Side { Left, Right };
  void Describe(Fields& fields) override;
  // The local x that puts the object _inset in from its edge for a view this wide (world units), never past
  // _maxOffset from the parent's centre, so a wide view does not carry it beyond the scenery.
  float OffsetFor(float viewWidth) const;
  void Set(Side side, float inset, float maxOffset) {
    _side = side;
    _inset = inset;
    _maxOffset = maxOffset;
  }

 protected:
  void Start() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  void Place();
  Side _side = Side::Right;
  float _inset = 0.5f;
  float _maxOffset = 100;
};

BW_ENUM_NAMES(ViewEdgeAnchor::Side, "Left", "Right")

}  // namespace bw
