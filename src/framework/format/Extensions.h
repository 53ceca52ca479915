// Small stateless helpers over arrays, UI rectangles, transforms and what a camera sees.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteGraphic.h"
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
  static void SetPositionX(Object& t, float x) {
    auto p = t.Position();
    p.x = x;
    t.SetPosition(p);
  }
  static void SetPositionY(Object& t, float y) {
    auto p = t.Position();
    p.y = y;
    t.SetPosition(p);
  }
  static void SetPositionZ(Object& t, float z) {
    auto p = t.Position();
    p.z = z;
    t.SetPosition(p);
  }
  static void SetLocalPositionX(Object& t, float x) {
    auto p = t.LocalPosition();
    p.x = x;
    t.SetLocalPosition(p);
  }
  static void SetLocalPositionY(Object& t, float y) {
    auto p = t.LocalPosition();
    p.y = y;
    t.SetLocalPosition(p);
  }
  static void SetLocalPositionZ(Object& t, float z) {
    auto p = t.LocalPosition();
    p.z = z;
    t.SetLocalPosition(p);
  }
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

// Visibility through a camera: the game area on the reference screen is what the camera sees.
struct RendererExtensions {
  // A drawn object whose world bounds meet the camera's view.
  static bool IsVisibleFrom(const SpriteGraphic& renderer, const Camera& camera) {
    const Rect bounds = renderer.GetObject().WorldBounds();
    const Rect view = camera.ViewRect();
    return bounds.max.x >= view.min.x && bounds.min.x <= view.max.x && bounds.max.y >= view.min.y &&
           bounds.min.y <= view.max.y;
  }
  // How many of a rectangle's four world corners fall on the screen.
  static int CountCornersVisibleFrom(const Object& rectTransform, const Camera& camera) {
    glm::vec2 corners[4];
    rectTransform.WorldCorners(corners);
    int visible = 0;
    for (const auto& corner : corners) {
      const glm::vec2 p = camera.WorldToReference(corner);
      if (p.x >= 0 && p.y >= 0 && p.x <= kReferenceScreen.x && p.y <= kReferenceScreen.y) ++visible;
    }
    return visible;
  }
  static bool IsFullyVisibleFrom(const Object& rectTransform, const Camera& camera) {
    return CountCornersVisibleFrom(rectTransform, camera) == 4;
  }
  static bool IsVisibleFrom(const Object& rectTransform, const Camera& camera) {
    return IsFullyVisibleFrom(rectTransform, camera);
  }
};

}  // namespace bw
