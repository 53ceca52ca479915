// Swipe notices and the stroke that raises them.
#include "presentation/input/SwipeInput.h"

#include <cmath>

#include "engine/input/Input.h"

namespace bw {

// Turns arrow keys and finished one-finger strokes into calls on the target SwipeInput, which
// raises the matching event. Nothing is kept between frames, since the touch itself carries its
// start position.
BW_COMPONENT(SwipeInput, "SwipeInput");
BW_COMPONENT(SwipeGesture, "SwipeGesture");

void SwipeGesture::Describe(Fields& fields) {
  fields.Required("_target", _target);
  fields("_minDistance", _minDistance);
  fields("_arrowKeys", _arrowKeys);
}

void SwipeGesture::Update() {
  const Input& input = GetEngine().Service<Input>();
  if (_arrowKeys && _target) {
    if (input.GetKeyDown(Key::Left)) _target->SwipeLeft();
    if (input.GetKeyDown(Key::Right)) _target->SwipeRight();
    if (input.GetKeyDown(Key::Up)) _target->SwipeUp();
    if (input.GetKeyDown(Key::Down)) _target->SwipeDown();
  }
  const auto& touches = input.Touches();
  if (touches.size() != 1 || touches[0].phase != TouchPhase::Ended || !_target) return;
  const glm::vec2 stroke = touches[0].position - touches[0].startPosition;
  // Only the longer axis is measured: with a minimum of 120, a stroke of (100, 90) is ignored
  // although it is about 135 pixels long.
  if (std::max(std::abs(stroke.x), std::abs(stroke.y)) < _minDistance) return;
  // Window y grows downwards.
  if (std::abs(stroke.x) > std::abs(stroke.y)) {
    stroke.x > 0 ? _target->SwipeRight() : _target->SwipeLeft();
  } else {
    // A stroke of equal width and height ends up here and counts as vertical.
    stroke.y < 0 ? _target->SwipeUp() : _target->SwipeDown();
  }
}

}  // namespace bw
