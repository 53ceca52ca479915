// Fitting a world row beside the HUD's side column.
#include "production/world/SideStripFit.h"

#include <algorithm>
#include <bit>
#include <glm/common.hpp>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "production/world/SideColumnPlacer.h"

namespace bw {

BW_COMPONENT(SideStripFit, "SideStripFit");

void SideStripFit::Describe(Fields& fields) {
  fields("_column", _column);
  fields("_margin", _margin);
  fields("_above", _above);
  fields("_beside", _beside);
  fields("_followers", _followers);
}

SideStripFit::Placement SideStripFit::Fit(float width, float centre, float left, float right) {
  const float room = right - left;
  if (width <= 0 || room <= 0) return {1, centre};
  if (width > room) return {room / width, (left + right) / 2};
  if (centre + width / 2 > right) return {1, right - width / 2};
  if (centre - width / 2 < left) return {1, left + width / 2};
  return {1, centre};
}

namespace {
// A panel's or part's extent: its rectangle, or what its sprite draws.
bool Extent(const Object& o, Rect& out) {
  if (o.IsRect()) {
    out = o.WorldBounds();
    return true;
  }
  const auto* sprite = o.GetComponent<SpriteRenderer>();
  return sprite && sprite->DrawBounds(out);
}
}  // namespace

bool SideStripFit::MeasureRow() {
  bool any = false;
  Rect row;
  const auto add = [&](const Object& o) {
    Rect r;
    if (!Extent(o, r)) return;
    row = any ? Rect{glm::min(row.min, r.min), glm::max(row.max, r.max)} : r;
    any = true;
  };
  for (const auto& panel : GetObject().Children()) {
    if (!panel->IsRect()) add(*panel);
    for (const auto& part : panel->Children()) add(*part);
  }
  if (!any || row.Size().x <= 0) return false;
  _scale = GetObject().LocalScale();
  _position = GetObject().LocalPosition();
  _width = row.Size().x;
  _centre = row.Center().x;
  _top = row.max.y;
  for (const auto& follower : _followers)
    if (follower) _authored.push_back({follower, follower->Position(), follower->LocalScale()});
  return true;
}

void SideStripFit::LateUpdate() {
  Camera* camera = Camera::Main(GetEngine());
  if (!camera) return;
  // Measured once, as authored, before the fit has changed anything.
  if (!_measured && !(_measured = MeasureRow())) return;
  const Rect view = camera->ViewRect();
  const auto* scaler = _column.empty() || !_column[0] ? nullptr : _column[0]->GetComponentInParent<CanvasScaler>();
  if (!scaler) return;
  const Rect canvas = scaler->GetObject().WorldBounds();
  if (canvas.Size().y <= 0) return;
  // How wide the strip is from the nearer edge, and how far down the screen the column reaches (from its top).
  float strip = 0, reach = 0;
  for (const auto& entry : _column) {
    if (!entry || !entry->IsRect()) continue;
    const Rect b = SideColumnPlacer::OverView(entry->WorldBounds(), canvas, view);
    strip = std::max(strip, std::min(b.min.x - view.min.x, view.max.x - b.max.x) + b.Size().x);
    reach = std::max(reach, (view.max.y - b.min.y) / view.Size().y);
  }
  uint64_t digest = 0;
  for (const float f : {view.Size().x, view.Size().y, strip, reach})
    digest = digest * 1000003u ^ std::bit_cast<uint32_t>(f);
  if (digest == _digest) return;
  _digest = digest;
  // Where the row's top stands on the screen with the camera as low as it goes, the row at its highest.
  const auto* drag = camera->GetObject().GetComponent<VerticalDraggableCamera>();
  const float lowest = drag ? drag->MinPosition() : view.min.y;
  const float topFromTop = (lowest + view.Size().y - _top - _above) / view.Size().y;
  Placement fit{1, _centre};
  float left = view.min.x + _margin;
  if (_beside) left = std::max(left, _beside->WorldBounds().max.x + _margin);
  if (topFromTop < reach) fit = Fit(_width, _centre, left, view.max.x - strip - _margin);
  // Scaled about its own origin, which then moves so the middle lands where the fit puts it; the parent is
  // unscaled, so world units are its units.
  Object& o = GetObject();
  const float origin = o.Parent() ? o.Parent()->Position().x + _position.x : _position.x;
  o.SetLocalScale(_scale * fit.scale);
  const float shift = fit.centre - (origin + (_centre - origin) * fit.scale);
  o.SetLocalPosition(_position + glm::vec3(shift, 0, 0));
  // The followers keep where they stood from the row's origin in the world, shrunk alike.
  const glm::vec3 from = o.Parent() ? o.Parent()->Position() + _position : _position;
  for (const Follower& f : _authored)
    if (f.object) {
      f.object->SetLocalScale(f.scale * fit.scale);
      f.object->SetPosition(from + glm::vec3(shift, 0, 0) + (f.position - from) * glm::vec3(fit.scale, fit.scale, 1));
    }
}

}  // namespace bw
