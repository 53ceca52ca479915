// Small helpers the screens share: a generic clamp, swapping two array elements, a graphic's alpha, and tweens
// of one point of a line.
#pragma once
#include <utility>
#include <vector>

#include "engine/render/Graphic.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tween.h"

namespace bw {

struct IComparableExtensions {
  template <class T>
  static T Clamp(const T& val, const T& min, const T& max) {
    if (val < min) return min;
    if (!(max < val)) return val;
    return max;
  }
};

struct ArrayExtensions {
  template <class T>
  static void ShiftElement(std::vector<T>& array, int oldIndex, int newIndex) {
    if (oldIndex == newIndex) return;
    std::swap(array.at(static_cast<size_t>(oldIndex)), array.at(static_cast<size_t>(newIndex)));
  }
};

struct GraphicExtensions {
  static void SetAlpha(Graphic& graphic, float alpha) { graphic.SetAlpha(alpha); }
};

// Lines are drawn in the plane: a point has no depth to move.
struct LineRendererExtensions {
  // Moves point index to `to` over the tween; a point the line no longer has is left alone.
  static Tween& DOMove(LineRenderer& renderer, int index, glm::vec2 to, float duration) {
    auto from = std::make_shared<glm::vec2>(Point(renderer, index));
    Handle<LineRenderer> line(&renderer);
    return renderer.GetEngine().Service<Tweens>().To(
        renderer, [] { return 0.f; },
        [line, index, from, to](float t) {
          if (line) SetPoint(*line.Get(), index, *from + (to - *from) * t);
        },
        1.f, duration);
  }
  static Tween& DOMoveX(LineRenderer& renderer, int index, float to, float duration) {
    return MoveAxis(renderer, index, 0, to, duration);
  }
  static Tween& DOMoveY(LineRenderer& renderer, int index, float to, float duration) {
    return MoveAxis(renderer, index, 1, to, duration);
  }

 private:
  static glm::vec2 Point(const LineRenderer& renderer, int index) {
    const auto& points = renderer.Points();
    return index >= 0 && static_cast<size_t>(index) < points.size() ? points[static_cast<size_t>(index)] : glm::vec2(0);
  }
  static void SetPoint(LineRenderer& renderer, int index, glm::vec2 value) {
    auto points = renderer.Points();
    if (index < 0 || static_cast<size_t>(index) >= points.size()) return;
    points[static_cast<size_t>(index)] = value;
    renderer.SetPoints(std::move(points));
  }
  // One coordinate, the other read anew at every step.
  static Tween& MoveAxis(LineRenderer& renderer, int index, int axis, float to, float duration) {
    Handle<LineRenderer> line(&renderer);
    return renderer.GetEngine().Service<Tweens>().To(
        renderer, [line, index, axis] { return line ? Point(*line.Get(), index)[axis] : 0.f; },
        [line, index, axis](float v) {
          if (!line) return;
          glm::vec2 p = Point(*line.Get(), index);
          p[axis] = v;
          SetPoint(*line.Get(), index, p);
        },
        to, duration);
  }
};

}  // namespace bw
