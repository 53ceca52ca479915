// AutoRotate and NotifyIcon: an endless spin, and an attention badge that hops while it is enabled.
#pragma once
#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class AutoRotate : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override { fields("_angularSpeed", _angularSpeed); }

 protected:
  void OnEnable() override;
  void OnDisable() override { _tween.Kill(); }

 private:
  glm::vec3 _angularSpeed{0, 0, 90};
  TweenHandle _tween;
};

class NotifyIcon : public UiBehaviour {
 public:
  void Describe(Fields& fields) override { fields("_jump", _jump); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _jump = 30;
  TweenHandle _tween;
  float _originYPos = 0;
};

}  // namespace bw
