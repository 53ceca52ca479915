// ShineEffect: a soft light band that sweeps across the image or sprite on the same object, with Play and Stop.
#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace bw {

class ShineEffect : public Component {
 public:
  void Describe(Fields& fields) override {
    fields("color", _color);
    fields("width", _width);
    fields("angle", _angle);
    fields("duration", _duration);
    fields("delay", _delay);
    fields("loop", _loop);
    fields("playOnStart", _playOnStart);
  }
  // One sweep over duration seconds, then delay seconds of rest; again and again when looping.
  void Play();
  // Stops and hides the band.
  void Stop();
  bool IsPlaying() const { return _playing; }
  // Where the band is: 0 before the left edge, 1 past the right edge. Setting it shows the band there (a tween
  // may drive it instead of Play).
  float Location() const { return _location; }
  void SetLocation(float location);
  bool Visible() const { return _visible && _location > 0 && _location < 1; }

  Color GetColor() const { return _color; }
  float Width() const { return _width; }  // of the band, as a fraction of the graphic's width
  float Angle() const { return _angle; }  // the band's tilt from vertical, degrees

 private:
  void Start() override;
  void Update() override;
  Color _color{1, 1, 1, 0.65f};
  float _width = 0.25f;
  float _angle = 20;
  float _duration = 1;
  float _delay = 1.5f;
  bool _loop = true;
  bool _playOnStart = false;
  bool _playing = false;
  bool _visible = false;
  float _location = 0;
  float _time = 0;
};

}  // namespace bw
