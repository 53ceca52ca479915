// Small helpers the screens share: a generic clamp, swapping two array elements, and a graphic's alpha.
#pragma once
#include <utility>
#include <vector>

#include "engine/render/Graphic.h"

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

}  // namespace bw
