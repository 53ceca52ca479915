// The shine's sweep timing.
#include "engine/render/ShineEffect.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace bw {

// Turns frame time into the band's location and visibility, which the sprite drawing reads each
// frame.
BW_COMPONENT(ShineEffect, "ShineEffect");

void ShineEffect::Play() {
  _playing = true;
  _visible = true;
  _time = 0;
  _location = 0;
}

void ShineEffect::Stop() {
  _playing = false;
  _visible = false;
  _location = 0;
}

void ShineEffect::SetLocation(float location) {
  _location = location;
  _visible = true;
}

void ShineEffect::Start() {
  if (_playOnStart) Play();
}

void ShineEffect::Update() {
  if (!_playing) return;
  _time += GetEngine().GetTime().deltaTime;
  const float duration = std::max(_duration, 1e-3f);
  // With duration 1 and delay 1.5, location reaches 1 at 1 s and stays there, where Visible is
  // false, until the restart at 2.5 s.
  if (_time >= duration + std::max(_delay, 0.f)) {
    if (!_loop) {
      Stop();
      return;
    }
    _time = 0;
  }
  _location = std::min(_time / duration, 1.f);
}

}  // namespace bw
