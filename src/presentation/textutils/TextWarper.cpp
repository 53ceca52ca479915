// Each character turns about the middle of its baseline to the curve's slope and rises by the curve's height
// there. A rebuilt layout loses the bend, so a changed text is bent again as well as a resized rectangle.
#include "presentation/textutils/TextWarper.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/scene/Object.h"

namespace bw {

BW_COMPONENT(TextWarper, "TextWarper");

void TextWarper::Awake() { _text.Reset(GetObject().GetComponent<Text>()); }

void TextWarper::OnEnable() {
  Warp();
  if (!_check.Running()) _check = GetEngine().Service<Routines>().Start(*this, Check(), "TextWarper");
}

Routine TextWarper::Check() {
  while (true) {
    co_await NextFrame();
    Text* text = _text.Get();
    if (!text || text->HasPendingChanges()) continue;
    const Rect rect = GetObject().LocalRect();
    if (rect.min == _oldTextRect.min && rect.max == _oldTextRect.max && text->MeshVersion() == _warpedVersion) continue;
    Warp();
  }
}

void TextWarper::Warp() {
  Text* text = _text.Get();
  if (!text) return;
  text->ForceMeshUpdate();
  _oldTextRect = GetObject().LocalRect();
  _warpedVersion = text->MeshVersion();
  const auto& characters = text->Characters();
  if (characters.empty()) return;
  const float minX = _oldTextRect.min.x, width = _oldTextRect.Size().x;
  if (width <= 0) return;
  auto& vertices = text->Vertices();
  for (const auto& c : characters) {
    if (!c.visible || c.vertexIndex + 3 >= static_cast<int>(vertices.size())) continue;
    TextVertex* quad = &vertices[static_cast<size_t>(c.vertexIndex)];
    const glm::vec2 mid{(quad[0].position.x + quad[2].position.x) / 2, c.origin.y};
    const float x0 = (mid.x - minX) / width;
    const float y0 = VertexCurve.Evaluate(x0) * CurveScale;
    const float x1 = x0 + 0.0001f;
    const float y1 = VertexCurve.Evaluate(x1) * CurveScale;
    const glm::vec2 tangent = glm::normalize(glm::vec2(x1 * width + minX - mid.x, y1 - y0));
    float angle = std::acos(std::clamp(tangent.x, -1.f, 1.f));
    if (tangent.y < 0) angle = -angle;  // below the horizontal: turned clockwise
    const float cs = std::cos(angle), sn = std::sin(angle);
    for (int k = 0; k < 4; ++k) {
      const glm::vec2 p = quad[k].position - mid;
      quad[k].position = glm::vec2(p.x * cs - p.y * sn, p.x * sn + p.y * cs) + glm::vec2(0, y0) + mid;
    }
  }
}

}  // namespace bw
