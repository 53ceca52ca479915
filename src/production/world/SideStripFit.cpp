// Fitting a world row beside the HUD's side column.
#include "production/world/SideStripFit.h"

#include <algorithm>
#include <bit>
#include <glm/common.hpp>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasScaler.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "production/world/SideColumnPlacer.h"

namespace bw {

BW_COMPONENT(SideStripFit, "SideStripFit");

namespace {
constexpr double kSettling = 1;       // seconds after the first fit
constexpr float kWornShrink = 0.75f;  // the least share of its size the row keeps to make room for what is worn

// How wide a strip is from the view's nearer edge, and how far down the screen it reaches (a share of the view, from
// its top), taking in one more of its rectangles over the view.
struct Strip {
  float width = 0, reach = 0;
  void Add(const Rect& b, const Rect& view) {
    width = std::max(width, std::min(b.min.x - view.min.x, view.max.x - b.max.x) + b.Size().x);
    reach = std::max(reach, (view.max.y - b.min.y) / view.Size().y);
  }
};
}  // namespace

void SideStripFit::Describe(Fields& fields) {
  fields("_column", _column);
  fields("_worn", _worn);
  fields("_margin", _margin);
  fields("_above", _above);
  fields("_left", _left);
  fields("_right", _right);
  fields("_under", _under);
  fields("_headroom", _headroom);
  fields("_floors", _floors);
  fields("_glide", _glide);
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

float SideStripFit::Tallest(float foot, float head, float floor, float ceiling) {
  if (head <= foot) return 1;
  return std::clamp((ceiling - floor) / (head - foot), 0.f, 1.f);
}

float SideStripFit::Sink(float scale, float origin, float foot, float head, float floor, float ceiling) {
  const float top = origin + (head - origin) * scale, bottom = origin + (foot - origin) * scale;
  // Down only, and only as far as the head must; a floor already over the foot holds it where it is.
  return std::min(0.f, std::max(ceiling - top, floor - bottom));
}

bool SideStripFit::Extent(const Object& o, Rect& out) {
  if (o.IsRect()) {
    out = o.WorldBounds();
    return true;
  }
  const auto* sprite = o.GetComponent<SpriteRenderer>();
  return sprite && sprite->DrawBounds(out);
}

void SideStripFit::Worn(Object& o, const Rect& button, SideColumnPlacer::Bounds& out) {
  for (auto& child : o.Children()) {
    if (!child->ActiveInHierarchy() || child->GroupAlpha() <= 0 || !child->IsRect()) continue;
    // Its pictures: a word beside them finds its own room over what the row leaves.
    const Image* image = child->GetComponent<Image>();
    const bool draws = image && image->IsActiveAndEnabled() && image->GetSprite() && image->GetColor().a > 0;
    const Rect drawn = draws ? child->WorldBounds() : Rect{};
    // A badge on the button's corner stands mostly on it; an arrow beside it stands off it.
    if (draws && !button.Contains(drawn.Center())) out.Add(drawn);
    Worn(*child, button, out);
  }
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
  if (!_canvas && !_column.empty() && _column[0]) _canvas.Reset(_column[0]->GetComponentInParent<CanvasScaler>());
  const CanvasScaler* scaler = _canvas.Get();
  if (!scaler) return;
  const Rect canvas = scaler->GetObject().WorldBounds();
  if (canvas.Size().y <= 0) return;
  Strip column;
  for (const auto& entry : _column)
    if (entry && entry->IsRect()) column.Add(SideColumnPlacer::OverView(entry->WorldBounds(), canvas, view), view);
  const float strip = column.width, reach = column.reach;
  {
    Strip wearing;
    for (const auto& entry : _worn) {
      if (!entry || !entry->IsRect() || !entry->ActiveInHierarchy()) continue;
      const Rect own = entry->WorldBounds();
      SideColumnPlacer::Bounds worn;
      Worn(*entry, own, worn);
      if (worn.any)
        wearing.Add(SideColumnPlacer::OverView(SideColumnPlacer::Union(own, worn.rect), canvas, view), view);
    }
    const bool worn = wearing.width > 0;
    _wornStrip = worn ? std::max(_wornStrip, wearing.width) : 0;
    _wornReach = worn ? std::max(_wornReach, wearing.reach) : 0;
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
  // The first floor that stands, as the manager's corner once it shows, else the next.
  float floor = -std::numeric_limits<float>::infinity();
  for (const auto& under : _floors) {
    Rect r;
    if (!under || !under->ActiveInHierarchy() || !Extent(*under, r)) continue;
    floor = r.max.y + _margin;
    break;
  }
  uint64_t digest = on;
  for (const float f : {view.Size().x, view.Size().y, strip, reach, _wornStrip, _wornReach, floor})
    digest = digest * 1000003u ^ std::bit_cast<uint32_t>(f);
  if (digest == _digest) {
    Glide();
    return;
  }
  _digest = digest;
  // Where the row's top stands on the screen with the camera as low as it goes, the row at its highest.
  const auto* drag = camera->GetObject().GetComponent<VerticalDraggableCamera>();
  const float lowest = drag ? drag->MinPosition() : view.min.y;
  const float width = row.Size().x + _left + _right, centre = row.Center().x + (_right - _left) / 2;
  const float foot = row.min.y, head = row.max.y + _above;
  const float topFromTop = (lowest + view.Size().y - head) / view.Size().y;
  // Scaled about its own origin, which then moves so the middle lands where the fit puts it; the parent is
  // unscaled, so world units are its units.
  Object& o = GetObject();
  const glm::vec3 from = o.Parent() ? o.Parent()->Position() + _position : _position;
  const float origin = from.x;
  float left = view.min.x + _margin;
  if (_beside) left = std::max(left, _beside->WorldBounds().max.x + _margin);
  // The row's place and size beside a strip that wide, reaching that far down.
  const auto place = [&](float strip, float reach, float& sink) {
    Placement fit{1, centre};
    sink = 0;
    if (topFromTop >= reach) return fit;
    float most = 1, ceiling = std::numeric_limits<float>::infinity();
    Rect above;
    if (_under && Extent(*_under, above)) {
      ceiling = above.min.y - _margin - _headroom;
      if (head > from.y) most = std::clamp((ceiling - from.y) / (head - from.y), 0.f, 1.f);
      // With a floor to sink toward, the row's whole height counts, not only what stands over its origin.
      if (floor > -std::numeric_limits<float>::infinity())
        most = std::max(most, Tallest(foot, head, std::min(floor, foot), ceiling));
    }
    fit = Fit(width, origin + (centre - origin) * most, left, view.max.x - strip - _margin, most);
    if (floor > -std::numeric_limits<float>::infinity())
      sink = Sink(fit.scale, from.y, foot, head, std::min(floor, foot), ceiling);
    return fit;
  };
  float sink = 0;
  Placement fit = place(strip, reach, sink);
  if (_wornStrip > 0) {
    // Room for what a button wears moves the row and shrinks it a little, never so far that the cooks look another
    // size: where it would, the row stays and the arrow finds its room elsewhere.
    float wornSink = 0;
    const Placement worn = place(std::max(strip, _wornStrip), std::max(reach, _wornReach), wornSink);
    if (worn.scale >= fit.scale * kWornShrink) {
      fit = worn;
      sink = wornSink;
    }
  }
  const Shown target{fit.scale, {fit.centre - (origin + (centre - origin) * fit.scale), sink}};
  // While the scene is still being put together (the stoves switched, the corners shown) a fit lands at once;
  // later ones glide from wherever the row stands now.
  const double now = GetEngine().GetTime().realtimeSinceStartup;
  if (!_fitted) _settled = now + kSettling;
  _fitted = _gliding = true;
  _from = now < _settled ? target : _shown;
  _to = target;
  _elapsed = now < _settled ? _glide : 0.f;
  Glide();
}

void SideStripFit::Glide() {
  if (!_gliding) return;
  _elapsed += GetEngine().GetTime().unscaledDeltaTime;
  if (_elapsed >= _glide) {
    _shown = _to;
    _gliding = false;
  } else {
    const float t = Evaluate(Ease::OutQuad, _elapsed / _glide);
    _shown = {_from.scale + (_to.scale - _from.scale) * t, _from.shift + (_to.shift - _from.shift) * t};
  }
  Apply(_shown);
}

void SideStripFit::Apply(const Shown& shown) {
  Object& o = GetObject();
  const glm::vec3 from = o.Parent() ? o.Parent()->Position() + _position : _position;
  const glm::vec3 shift(shown.shift, 0);
  o.SetLocalScale(_scale * shown.scale);
  o.SetLocalPosition(_position + shift);
  // The followers keep where they stood from the row's origin in the world, shrunk alike.
  for (const Follower& f : _authored)
    if (f.object) {
      f.object->SetLocalScale(f.scale * shown.scale);
      f.object->SetPosition(from + shift + (f.position - from) * glm::vec3(shown.scale, shown.scale, 1));
    }
}

}  // namespace bw
