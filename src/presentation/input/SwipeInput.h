// SwipeInput: the four swipe notices for the event game's runner; the gesture components call them.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace bw {

class SwipeInput : public Component {
 public:
  void Describe(Fields& fields) override {
    fields.Action("SwipeUp", [this] { SwipeUp(); });
    fields.Action("SwipeDown", [this] { SwipeDown(); });
    fields.Action("SwipeLeft", [this] { SwipeLeft(); });
    fields.Action("SwipeRight", [this] { SwipeRight(); });
  }
  void SwipeUp() { OnSwipeUp.Raise(); }
  void SwipeDown() { OnSwipeDown.Raise(); }
  void SwipeLeft() { OnSwipeLeft.Raise(); }
  void SwipeRight() { OnSwipeRight.Raise(); }
  Event<> OnSwipeUp, OnSwipeDown, OnSwipeLeft, OnSwipeRight;
};

// Turns a finished one-finger stroke into a swipe, and on a keyboard the arrow keys too (A stays the back key).
class SwipeGesture : public Component {
 public:
  void Describe(Fields& fields) override;

 protected:
  void Update() override;

 private:
  Ref<SwipeInput> _target;
  float _minDistance = 120;  // window pixels
  bool _arrowKeys = true;
};

}  // namespace bw
