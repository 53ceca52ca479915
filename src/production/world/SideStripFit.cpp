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
  fields("_left", _left);
  fields("_right", _right);
  fields("_under", _under);
  fields("_headroom", _headroom);
  fields("_beside", _beside);
  fields("_followers", _followers);
}

SideStripFit::Placement SideStripFit::Fit(float width, float centre, float left, float right, float most) {
  const float room = right - left;
  if (width <= 0 || room <= 0) return {1, centre};
  const float scale = std::min(most, room / width), half = width * scale / 2;
  // A row shrunk to the room has no play left, and rounding must not leave the bounds crossed.
  if (left + half >= right - half) return {scale, (left + right) / 2};
  return {scale, std::clamp(centre, left + half, right - half)};
}

bool SideStripFit::Extent(const Object& o, Rect& out) {
  if (o.IsRect()) {
    out = o.WorldBounds();
    return true;
  }
  const auto* sprite = o.GetComponent<SpriteRenderer>();
  return sprite && sprite->DrawBounds(out);
}

bool SideStripFit::MeasureRow() {
  for (const auto& panel : GetObject().Children()) {
    SideColumnPlacer::Bounds extent;
    const auto add = [&extent](const Object& o) {
      Rect r;
      if (Extent(o, r)) extent.Add(r);
    };
    if (!panel->IsRect()) add(*panel);
    for (const auto& part : panel->Children()) add(*part);
    if (extent.any) _panels.push_back({panel.get(), extent.rect});
  }
  if (_panels.empty()) return false;
  _scale = GetObject().LocalScale();
  _position = GetObject().LocalPosition();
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
  // The panels that are on: a line switched off leaves its room to the rest.
  SideColumnPlacer::Bounds shown;
  uint64_t on = 0;
  for (size_t i = 0; i < _panels.size(); ++i) {
    const Object* panel = _panels[i].object.Get();
    if (!panel || !panel->ActiveSelf()) continue;
    shown.Add(_panels[i].extent);
    on |= uint64_t{1} << (i % 64);
  }
  const Rect& row = shown.rect;
  if (!shown.any || row.Size().x <= 0) return;
  uint64_t digest = on;
  for (const float f : {view.Size().x, view.Size().y, strip, reach})
    digest = digest * 1000003u ^ std::bit_cast<uint32_t>(f);
  if (digest == _digest) return;
  _digest = digest;
  const float width = row.Size().x + _left + _right, centre = row.Center().x + (_right - _left) / 2, top = row.max.y;
  // Where the row's top stands on the screen with the camera as low as it goes, the row at its highest.
  const auto* drag = camera->GetObject().GetComponent<VerticalDraggableCamera>();
  const float lowest = drag ? drag->MinPosition() : view.min.y;
  const float topFromTop = (lowest + view.Size().y - top - _above) / view.Size().y;
  // Scaled about its own origin, which then moves so the middle lands where the fit puts it; the parent is
  // unscaled, so world units are its units.
  Object& o = GetObject();
  const glm::vec3 from = o.Parent() ? o.Parent()->Position() + _position : _position;
  const float origin = from.x;
  Placement fit{1, centre};
  float left = view.min.x + _margin;
  if (_beside) left = std::max(left, _beside->WorldBounds().max.x + _margin);
  if (topFromTop < reach) {
    float most = 1;
    Rect above;
    if (_under && Extent(*_under, above) && top + _above > from.y)
      most = std::clamp((above.min.y - _margin - _headroom - from.y) / (top + _above - from.y), 0.f, 1.f);
    fit = Fit(width, origin + (centre - origin) * most, left, view.max.x - strip - _margin, most);
  }
  o.SetLocalScale(_scale * fit.scale);
  const float shift = fit.centre - (origin + (centre - origin) * fit.scale);
  o.SetLocalPosition(_position + glm::vec3(shift, 0, 0));
  // The followers keep where they stood from the row's origin in the world, shrunk alike.
  for (const Follower& f : _authored)
    if (f.object) {
      f.object->SetLocalScale(f.scale * fit.scale);
      f.object->SetPosition(from + glm::vec3(shift, 0, 0) + (f.position - from) * glm::vec3(fit.scale, fit.scale, 1));
    }
}

}  // namespace bw
