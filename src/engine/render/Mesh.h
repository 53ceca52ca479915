// Mesh: triangles in an object's local space, and the shapes images and sprites are made of (nine-slice, tiles,
// bar and radial fills, the shine band), emitted into the draw list through the object's world transform.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"

namespace bw {

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool Empty() const { return indices.empty(); }
  // A rectangle mapped onto a uv rectangle (v down: uv.min is the texture's top-left).
  void Quad(const Rect& position, const Rect& uv, Color color);
  // Appends through a transform, multiplying every vertex colour by tint.
  void Emit(DrawList& list, const Affine& transform, TextureId texture, BlendMode blend, Color tint,
            glm::vec2 offset = {0, 0}) const;
  // Room in this thread's emitting buffer for a mesh of this many vertices, taken when the mesh takes its own, so
  // its first drawing (an emitter's first burst) takes none.
  static void ReserveEmitting(size_t vertices);
  Rect Bounds() const;
};

// The uv of a point at fractions (tx from the left, ty from the bottom) of a uv rectangle.
inline glm::vec2 UvAt(const Rect& uv, float tx, float ty) {
  return {uv.min.x + tx * (uv.max.x - uv.min.x), uv.max.y - ty * (uv.max.y - uv.min.y)};
}

namespace shapes {

// The sprite stretched over rect; with preserveAspect it is fitted inside rect around the pivot (0..1).
void Simple(Mesh& mesh, const Rect& rect, const Sprite* sprite, Color color, bool preserveAspect = false,
            glm::vec2 pivot = {0.5f, 0.5f});
// Nine-slice: the sprite's borders keep their size (border pixels times borderScale); corners shrink together
// when the rectangle is smaller than both borders. Cells share their edge vertices, so no seam shows.
void Sliced(Mesh& mesh, const Rect& rect, const Sprite& sprite, float borderScale, bool fillCenter, Color color);
// The sprite repeated at its own size times tileScale from the bottom-left corner; the last row and column are cut.
void Tiled(Mesh& mesh, const Rect& rect, const Sprite& sprite, float tileScale, Color color);
// A bar fill along axis 0 (x) or 1 (y) from the minimum side (origin 0) or the maximum side (origin 1).
void FillBar(Mesh& mesh, const Rect& rect, const Rect& uv, int axis, int origin, float amount, Color color);
// A radial fill over 360 degrees from origin 0 bottom, 1 right, 2 top, 3 left.
void FillRadial(Mesh& mesh, const Rect& rect, const Rect& uv, int origin, bool clockwise, float amount, Color color);
// The part of a mesh inside a band across it: points p with |dot(p, normal) - center| <= halfWidth. Vertex colours
// become color with its alpha fading linearly from the band's centre line to its edges.
void Band(const Mesh& in, Mesh& out, glm::vec2 normal, float center, float halfWidth, Color color);
// The part of a mesh inside a rectangle of its own space, every vertex in color.
void Clip(const Mesh& in, Mesh& out, const Rect& rect, Color color);

}  // namespace shapes
}  // namespace bw
