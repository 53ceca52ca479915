// Sprite: a region of an atlas page with its size, nine-slice border and pixels per world unit.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Asset.h"
#include "engine/render/DrawList.h"

namespace bw {

class Sprite : public Asset {
 public:
  TextureId texture = 0;
  Rect uv{{0, 0}, {1, 1}};       // in the texture, v down (min is the top-left corner)
  glm::vec2 pixelSize{1, 1};     // the size it was rasterised at, in reference pixels
  glm::vec4 border{0, 0, 0, 0};  // nine-slice insets in pixels: left, bottom, right, top
  float pixelsPerUnit = 100;     // world size = pixelSize / pixelsPerUnit
  glm::vec2 pivot{0.5f, 0.5f};

  glm::vec2 WorldSize() const { return pixelSize / pixelsPerUnit; }
  bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace bw
