// Mesh shapes: simple, nine-slice, tiled, bar and radial fills, and band clipping for the shine.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace bw {

// Builds triangle lists in a mesh's local space and hands them to a draw list. The shape functions
// append after whatever the mesh already holds, using the current vertex count as the base of
// their indices, so several shapes can share one mesh. Emit transforms and tints a per-thread copy
// of the vertices and leaves the mesh itself unchanged. Band and Clip read one mesh and append cut
// triangles to another, working through the fixed-size Polygon helpers. Positions run y up while v
// runs down, which is why the bottom corners here take uv.max.y.
void Mesh::Quad(const Rect& position, const Rect& uv, Color color) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({{position.min.x, position.min.y}, color, {uv.min.x, uv.max.y}});
  vertices.push_back({{position.min.x, position.max.y}, color, {uv.min.x, uv.min.y}});
  vertices.push_back({{position.max.x, position.max.y}, color, {uv.max.x, uv.min.y}});
  vertices.push_back({{position.max.x, position.min.y}, color, {uv.max.x, uv.max.y}});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

namespace {
// One scratch buffer for each thread, which keeps its capacity between calls. Its contents last
// only until the next Emit on the same thread.
std::vector<Vertex>& Emitting() {
  thread_local std::vector<Vertex> world;
  return world;
}
}  // namespace

void Mesh::ReserveEmitting(size_t vertices) {
  if (Emitting().capacity() < vertices) Emitting().reserve(vertices);
}

void Mesh::Emit(DrawList& list, const Affine& transform, TextureId texture, BlendMode blend, Color tint,
                glm::vec2 offset) const {
  if (indices.empty()) return;
  std::vector<Vertex>& world = Emitting();
  // As much room as the mesh has, so a mesh reserved ahead never makes this grow in a later frame.
  if (world.capacity() < vertices.capacity()) world.reserve(vertices.capacity());
  world.assign(vertices.begin(), vertices.end());
  for (auto& v : world) {
    // The offset is added before the transform, so it is in local units and turns and scales with
    // the object.
    v.position = transform.Apply(v.position + offset);
    v.color = v.color * tint;
  }
  list.Add(texture, world.data(), world.size(), indices.data(), indices.size(), blend);
}

Rect Mesh::Bounds() const {
  if (vertices.empty()) return {};
  // Starting from the first vertex rather than from zero keeps the local origin out of the bounds
  // of a mesh that lies away from it.
  Rect r{vertices[0].position, vertices[0].position};
  for (auto& v : vertices) {
    r.min = glm::min(r.min, v.position);
    r.max = glm::max(r.max, v.position);
  }
  return r;
}

namespace shapes {

void Simple(Mesh& mesh, const Rect& rect, const Sprite* sprite, Color color, bool preserveAspect, glm::vec2 pivot) {
  Rect r = rect;
  if (preserveAspect && sprite && sprite->pixelSize.x > 0 && sprite->pixelSize.y > 0) {
    const glm::vec2 size = rect.Size();
    const float spriteAspect = sprite->pixelSize.x / sprite->pixelSize.y;
    glm::vec2 fitted = size;
    // A 200x100 sprite in a 100x100 rectangle has aspect 2 against 1, so the width stays 100 and
    // the height becomes 100 / 2 = 50. The small floor on size.y avoids dividing by zero for a
    // flat rectangle.
    if (size.x / std::max(size.y, 1e-6f) > spriteAspect) {
      fitted.x = size.y * spriteAspect;
    } else {
      fitted.y = size.x / spriteAspect;
    }
    // The pivot shares out the space left over: 0 puts the sprite at the minimum side, 1 at the
    // maximum side, 0.5 in the middle.
    r.min = rect.min + (size - fitted) * pivot;
    r.max = r.min + fitted;
  }
  mesh.Quad(r, sprite ? sprite->uv : Rect{{0, 0}, {1, 1}}, color);
}

void Sliced(Mesh& mesh, const Rect& rect, const Sprite& sprite, float borderScale, bool fillCenter, Color color) {
  // border: left, bottom, right, top in sprite pixels.
  float left = sprite.border.x * borderScale, right = sprite.border.z * borderScale;
  float bottom = sprite.border.y * borderScale, top = sprite.border.w * borderScale;
  const glm::vec2 size = rect.Size();
  // An empty rectangle (a bar's fill at nothing) draws nothing rather than a sliver of inverted borders.
  if (size.x <= 0 || size.y <= 0) return;
  // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and keep their
  // proportion. The middle column then has no width and is skipped below.
  if (left + right > size.x && left + right > 0) {
    const float k = size.x / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > size.y && bottom + top > 0) {
    const float k = size.y / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {rect.min.x, rect.min.x + left, rect.max.x - right, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + bottom, rect.max.y - top, rect.max.y};
  // Borders that overlap inside the sprite itself meet in the middle of it.
  const glm::vec2 ps = glm::max(sprite.pixelSize, glm::vec2(1e-6f));
  // Borders of 6 and 6 on a sprite 8 pixels wide give ku = 8 / 12, and both inner u fractions land
  // on 6 * ku / 8 = 0.5. Without this the two cuts would cross and the sampled areas would
  // overlap.
  const float ku = std::min(1.f, ps.x / std::max(sprite.border.x + sprite.border.z, 1e-6f));
  const float kv = std::min(1.f, ps.y / std::max(sprite.border.y + sprite.border.w, 1e-6f));
  const float us[4] = {0, sprite.border.x * ku / ps.x, 1 - sprite.border.z * ku / ps.x, 1};
  const float vs[4] = {0, sprite.border.y * kv / ps.y, 1 - sprite.border.w * kv / ps.y, 1};
  // Sixteen grid vertices go in row by row from the bottom, so the one at column i, row j is base
  // + j * 4 + i. All are added even when some cells are left out, which keeps that formula valid.
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) mesh.vertices.push_back({{xs[i], ys[j]}, color, UvAt(sprite.uv, us[i], vs[j])});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // A zero border, or borders shrunk until they meet, leave cells without area. Testing with
      // <= also drops a cell that rounding has turned slightly inside out.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      // From the cell's bottom-left corner a, b is above, c diagonally opposite and d to the
      // right, the same winding as Quad.
      const uint32_t a = base + j * 4 + i, b = a + 4, c = a + 5, d = a + 1;
      for (uint32_t k : {a, b, c, a, c, d}) mesh.indices.push_back(k);
    }
}

void Tiled(Mesh& mesh, const Rect& rect, const Sprite& sprite, float tileScale, Color color) {
  const glm::vec2 tile = sprite.pixelSize * tileScale;
  const glm::vec2 size = rect.Size();
  if (tile.x <= 0 || tile.y <= 0 || size.x <= 0 || size.y <= 0) return;
  // A runaway tile count (a tiny sprite on a huge rectangle) stretches the last tile instead.
  constexpr float kMaxTiles = 4096;
  // Unit tiles on a 64x64 rectangle make exactly 4096 and are still tiled; on 65x64 they make
  // 4160, and a single quad covers the whole rectangle.
  if ((size.x / tile.x) * (size.y / tile.y) > kMaxTiles) {
    mesh.Quad(rect, sprite.uv, color);
    return;
  }
  // The small tolerance stops rounding in the repeated additions from starting one more, hair-thin
  // row or column at the far edge.
  for (float y = rect.min.y; y < rect.max.y - 1e-4f; y += tile.y) {
    const float y1 = std::min(y + tile.y, rect.max.y);
    for (float x = rect.min.x; x < rect.max.x - 1e-4f; x += tile.x) {
      const float x1 = std::min(x + tile.x, rect.max.x);
      // The shares of the tile that fit: tiles 10 wide on a width of 25 end with a column from 20
      // to 25, where tx = 0.5 shows the sprite's left half at its normal scale.
      const float tx = (x1 - x) / tile.x, ty = (y1 - y) / tile.y;
      const glm::vec2 uvTopLeft = UvAt(sprite.uv, 0, ty), uvBottomRight = UvAt(sprite.uv, tx, 0);
      mesh.Quad({{x, y}, {x1, y1}}, {uvTopLeft, uvBottomRight}, color);
    }
  }
}

void FillBar(Mesh& mesh, const Rect& rect, const Rect& uv, int axis, int origin, float amount, Color color) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0) return;
  Rect r = rect;
  float t0 = 0, t1 = 1;
  // The sprite is uncovered rather than squeezed. With amount 0.25 on a bar from x = 0 to 200
  // filled from the maximum side, the quad runs from 150 to 200 and shows u fractions 0.75 to 1.
  const float length = rect.Size()[axis] * amount;
  if (origin == 0) {
    r.max[axis] = rect.min[axis] + length;
    t1 = amount;
  } else {
    r.min[axis] = rect.max[axis] - length;
    t0 = 1 - amount;
  }
  // lo is the top-left uv and hi the bottom-right, as Quad expects, so for a vertical bar the
  // upper fraction t1 goes into lo.
  const glm::vec2 lo = axis == 0 ? UvAt(uv, t0, 1) : UvAt(uv, 0, t1);
  const glm::vec2 hi = axis == 0 ? UvAt(uv, t1, 0) : UvAt(uv, 1, t0);
  mesh.Quad(r, {lo, hi}, color);
}

void FillRadial(Mesh& mesh, const Rect& rect, const Rect& uv, int origin, bool clockwise, float amount, Color color) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0) return;
  constexpr float kPi = 3.14159265358979f;
  // Degrees turn counter-clockwise from +x with y up, which makes bottom -90 and top 90.
  static constexpr float kOriginDegrees[4] = {-90, 0, 90, 180};
  const float start = kOriginDegrees[std::clamp(origin, 0, 3)];
  const float span = 360 * amount * (clockwise ? -1.f : 1.f);
  // Angles are measured in the unit square the rectangle maps onto, so corners sit at odd multiples of 45.
  std::vector<float> angles{start};
  const float lo = std::min(start, start + span), hi = std::max(start, start + span);
  std::vector<float> corners;
  // Finds the square's corners strictly between the two ends, since a fan without them would cut
  // straight across. Half a turn counter-clockwise from the bottom covers -90 to 90: the loop
  // begins at -135, skips it, keeps -45 and 45, and stops at 135.
  for (float c = std::floor((lo - 45) / 90) * 90 + 45; c < hi; c += 90)
    if (c > lo) corners.push_back(c);
  // Corners were gathered in rising order, but a clockwise fill walks from start towards smaller
  // angles.
  if (clockwise) std::reverse(corners.begin(), corners.end());
  angles.insert(angles.end(), corners.begin(), corners.end());
  angles.push_back(start + span);

  const glm::vec2 center = rect.Center(), half = rect.Size() * 0.5f;
  auto vertexAt = [&](glm::vec2 s) {
    return Vertex{center + s * half, color, UvAt(uv, (s.x + 1) * 0.5f, (s.y + 1) * 0.5f)};
  };
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back(vertexAt({0, 0}));
  for (float degrees : angles) {
    const float radians = degrees * kPi / 180;
    glm::vec2 s{std::cos(radians), std::sin(radians)};
    // Dividing by the larger component pushes a point of the unit circle out to the square's edge:
    // at 45 degrees (0.707, 0.707) becomes (1, 1).
    s /= std::max(std::abs(s.x), std::abs(s.y));
    // Snap rounding noise so edge points land exactly on the square.
    s = glm::clamp(s, glm::vec2(-1), glm::vec2(1));
    mesh.vertices.push_back(vertexAt(s));
  }
  // A fan around the centre, vertex 0. A full turn has six rim points, start, four corners and
  // end, and so five triangles.
  for (uint32_t i = 1; i + 1 < mesh.vertices.size() - base; ++i)
    for (uint32_t k : {0u, i, i + 1}) mesh.indices.push_back(base + k);
}

namespace {
Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
  return {a.position + (b.position - a.position) * t, Color::Lerp(a.color, b.color, t), a.uv + (b.uv - a.uv) * t};
}
// A triangle cut by up to four half-planes, each adding at most one corner: fixed room, so clipping every frame
// allocates nothing.
struct Polygon {
  // Three corners plus one for each of four cuts come to 7, which fits.
  static constexpr size_t kCapacity = 8;
  Vertex corners[kCapacity];
  size_t size = 0;
  void Add(const Vertex& v) {
    if (size < kCapacity) corners[size++] = v;
  }
};
// t is an offset into the index list, not a triangle number. An index past the vertices throws
// from at().
Polygon Triangle(const Mesh& in, size_t t) {
  Polygon poly;
  for (size_t k = 0; k < 3; ++k) poly.Add(in.vertices.at(in.indices[t + k]));
  return poly;
}
// Keeps the part of a convex polygon where dot(p, normal) lies in [lo, hi].
void ClipSlab(Polygon& poly, glm::vec2 normal, float lo, float hi) {
  for (int side = 0; side < 2; ++side) {
    Polygon out;
    auto inside = [&](const Vertex& v) {
      const float d = glm::dot(v.position, normal);
      return side == 0 ? d >= lo : d <= hi;
    };
    for (size_t i = 0; i < poly.size; ++i) {
      const Vertex& a = poly.corners[i];
      const Vertex& b = poly.corners[(i + 1) % poly.size];
      // The tests include the boundary, so a corner lying exactly on an edge is kept.
      const bool ina = inside(a), inb = inside(b);
      if (ina) out.Add(a);
      if (ina != inb) {
        const float da = glm::dot(a.position, normal), db = glm::dot(b.position, normal);
        const float edge = side == 0 ? lo : hi;
        // One end is inside and the other outside, so da and db differ and the division is
        // defined. With da = 2, db = 10 and edge = 4, t is 0.25, and position, colour and uv are
        // all taken a quarter of the way from a to b.
        out.Add(Lerp(a, b, (edge - da) / (db - da)));
      }
    }
    poly = out;
    if (poly.size == 0) return;
  }
}
}  // namespace

// in and out must be different meshes, because the loop reads in's size while it appends to out.
void Band(const Mesh& in, Mesh& out, glm::vec2 normal, float center, float halfWidth, Color color) {
  if (halfWidth <= 0) return;
  const float len = glm::length(normal);
  if (len <= 0) return;
  // Only the normal is brought to length one. center and halfWidth are used as they are, as
  // distances in mesh units.
  normal /= len;
  for (size_t t = 0; t + 2 < in.indices.size() + 0; t += 3) {
    // Two halves, so the fade is linear on each side of the centre line.
    for (int half = 0; half < 2; ++half) {
      Polygon poly = Triangle(in, t);
      const float lo = half == 0 ? center - halfWidth : center;
      const float hi = half == 0 ? center : center + halfWidth;
      ClipSlab(poly, normal, lo, hi);
      if (poly.size < 3) continue;
      const auto base = static_cast<uint32_t>(out.vertices.size());
      for (size_t i = 0; i < poly.size; ++i) {
        Vertex& v = poly.corners[i];
        const float d = std::abs(glm::dot(v.position, normal) - center);
        // With halfWidth 10, a corner 4 from the centre line gets 0.6 of color's alpha. Clipping
        // at the centre line puts corners on it, so the peak is not lost between two edges.
        v.color = color.WithAlpha(color.a * std::clamp(1 - d / halfWidth, 0.f, 1.f));
        out.vertices.push_back(v);
      }
      for (uint32_t i = 1; i + 1 < poly.size; ++i)
        for (uint32_t k : {0u, i, i + 1}) out.indices.push_back(base + k);
    }
  }
}

void Clip(const Mesh& in, Mesh& out, const Rect& rect, Color color) {
  // Adding to t rather than subtracting from the size keeps an empty index list from wrapping
  // round, and leaves out an incomplete last triangle.
  for (size_t t = 0; t + 2 < in.indices.size(); t += 3) {
    Polygon poly = Triangle(in, t);
    ClipSlab(poly, {1, 0}, rect.min.x, rect.max.x);
    if (poly.size >= 3) ClipSlab(poly, {0, 1}, rect.min.y, rect.max.y);
    if (poly.size < 3) continue;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (size_t i = 0; i < poly.size; ++i) {
      poly.corners[i].color = color;
      out.vertices.push_back(poly.corners[i]);
    }
    for (uint32_t i = 1; i + 1 < poly.size; ++i)
      for (uint32_t k : {0u, i, i + 1}) out.indices.push_back(base + k);
  }
}

}  // namespace shapes
}  // namespace bw
