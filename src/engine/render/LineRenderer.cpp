// Line strips with mitred joins; a sharp corner's mitre is capped at twice the width.
#include "engine/render/LineRenderer.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/scene/Object.h"

namespace bw {

// Turns the points into a strip with two vertices per point, set on either side along the corner's
// mitre. Draw rebuilds the mesh on each call, so the setters have nothing to mark as changed. The
// mesh stays in the points' own space until Transform is applied as it is emitted. DrawBounds
// relies on the mitre cap in BuildMesh, so the two must change together.
BW_COMPONENT(LineRenderer, "LineRenderer");

namespace {
glm::vec2 Perp(glm::vec2 v) { return {-v.y, v.x}; }
glm::vec2 Direction(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 d = to - from;
  const float len = glm::length(d);
  // Coinciding points have no direction; the x axis stands in, which avoids dividing by zero.
  return len > 0 ? d / len : glm::vec2(1, 0);
}
}  // namespace

Affine LineRenderer::Transform() const { return _worldSpace ? Affine{} : GetObject().LocalToWorld(); }

void LineRenderer::BuildMesh(Mesh& mesh) const {
  mesh.Clear();
  const size_t n = _points.size();
  if (n < 2 || _width <= 0) return;
  // Two points cannot form a loop: the closing segment would only retrace the first.
  const bool closed = _loop && n > 2;
  const float half = _width / 2;
  for (size_t i = 0; i < n; ++i) {
    const bool first = i == 0, last = i + 1 == n;
    const glm::vec2 p = _points[i];
    const glm::vec2 in = (!first || closed) ? Direction(_points[first ? n - 1 : i - 1], p) : glm::vec2(0);
    const glm::vec2 out = (!last || closed) ? Direction(p, _points[last ? 0 : i + 1]) : glm::vec2(0);
    // An open end has one segment, whose normal serves for both sides, so the end is cut square.
    const glm::vec2 inN = Perp(first && !closed ? out : in), outN = Perp(last && !closed ? in : out);
    glm::vec2 normal = inN + outN;
    const float len = glm::length(normal);
    // Where the line doubles back, the two normals cancel out and the incoming one is used.
    normal = len > 1e-6f ? normal / len : inN;
    const float cosine = glm::dot(normal, inN);
    // Dividing by the cosine keeps the strip's width even through a corner: at a right angle with
    // width 2, 1 / 0.707 gives 1.41. The cap takes over once the cosine falls below 0.25.
    const float miter = std::min(half / std::max(cosine, 1e-3f), _width * 2);
    mesh.vertices.push_back({p + normal * miter, {}, {0, 0}});
    mesh.vertices.push_back({p - normal * miter, {}, {0, 1}});
  }
  const size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    // The modulo ties a closed line's last pair to its first; on an open line i + 1 stays below n.
    const auto a = static_cast<uint32_t>(2 * i), b = static_cast<uint32_t>(2 * ((i + 1) % n));
    for (uint32_t k : {a, a + 1, b + 1, a, b + 1, b}) mesh.indices.push_back(k);
  }
}

void LineRenderer::Draw(DrawContext& context) {
  BuildMesh(_mesh);
  _mesh.Emit(context.list, Transform(), 0, BlendMode::Alpha, _color.WithAlpha(_color.a * context.alpha));
}

bool LineRenderer::DrawBounds(Rect& out) const {
  if (_points.empty()) return false;
  const Affine t = Transform();
  out = {t.Apply(_points[0]), t.Apply(_points[0])};
  for (auto p : _points) {
    const glm::vec2 w = t.Apply(p);
    out.min = glm::min(out.min, w);
    out.max = glm::max(out.max, w);
  }
  // The mitres reach at most twice the width beyond the points (scaled like the points).
  const float reach = _width * 2 * std::max(glm::length(glm::vec2(t.a, t.b)), glm::length(glm::vec2(t.c, t.d)));
  out.min -= glm::vec2(reach);
  out.max += glm::vec2(reach);
  return true;
}

}  // namespace bw
