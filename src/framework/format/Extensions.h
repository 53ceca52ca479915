// Small stateless helpers over arrays, UI rectangles and transforms.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

namespace bw {

struct ArrayExtensions {
  template <class T>
  static bool ContainsIndex(const std::vector<T>& array, long long index) {
    return index >= 0 && index < static_cast<long long>(array.size());
  }
};

struct RectTransformExtensions {
  static void SetAnchoredPositionX(Object& t, float x) { t.SetAnchoredPosition({x, t.AnchoredPosition().y}); }
  static void SetAnchoredPositionY(Object& t, float y) { t.SetAnchoredPosition({t.AnchoredPosition().x, y}); }
  static void SetSizeDeltaX(Object& t, float x) { t.SetSizeDelta({x, t.SizeDelta().y}); }
  static void SetSizeDeltaY(Object& t, float y) { t.SetSizeDelta({t.SizeDelta().x, y}); }
};

struct TransformExtensions {
  static void SetPositionX(Object& t, float x) { auto p = t.Position(); p.x = x; t.SetPosition(p); }
  static void SetPositionY(Object& t, float y) { auto p = t.Position(); p.y = y; t.SetPosition(p); }
  static void SetPositionZ(Object& t, float z) { auto p = t.Position(); p.z = z; t.SetPosition(p); }
  static void SetLocalPositionX(Object& t, float x) { auto p = t.LocalPosition(); p.x = x; t.SetLocalPosition(p); }
  static void SetLocalPositionY(Object& t, float y) { auto p = t.LocalPosition(); p.y = y; t.SetLocalPosition(p); }
  static void SetLocalPositionZ(Object& t, float z) { auto p = t.LocalPosition(); p.z = z; t.SetLocalPosition(p); }
  // The engine's objects scale in the plane only.
  static void SetLocalScale(Object& t, float scale) { t.SetLocalScale({scale, scale}); }
  static void SetLocalScaleX(Object& t, float x) { t.SetLocalScale({x, t.LocalScale().y}); }
  static void SetLocalScaleY(Object& t, float y) { t.SetLocalScale({t.LocalScale().x, y}); }
  // Degrees of the direction from t's world position to position.
  static float GetLookAtAngle(const Object& t, glm::vec3 position) {
    const auto from = t.Position();
    return std::atan2(position.y - from.y, position.x - from.x) * 57.29578f;
  }
  // Turns t toward position by the frame's share of speed, the short way round.
  static void LookAtXY(Object& t, glm::vec3 position, float speed) {
    const float target = GetLookAtAngle(t, position);
    const float current = t.Rotation();
    const float step = std::clamp(t.GetEngine().GetTime().deltaTime * speed, 0.f, 1.f);
    float difference = std::remainder(target - current, 360.f);
    const float world = current + difference * step;
    t.SetLocalRotation(world - (t.Parent() ? t.Parent()->Rotation() : 0.f));
  }
};

}  // namespace bw
