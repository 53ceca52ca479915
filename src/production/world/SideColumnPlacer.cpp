// Choosing the side of the screen for a HUD column by the boards that scroll beneath it.
#include "production/world/SideColumnPlacer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/common.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Layouts.h"

namespace bw {

BW_COMPONENT(SideColumnPlacer, "SideColumnPlacer");

namespace {
float Covered(const Rect& a, const std::vector<Rect>& boards) {
  float area = 0;
  for (const Rect& b : boards) {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    if (w > 0 && h > 0) area += w * h;
  }
  return area;
}

void Mix(uint64_t& h, uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
void Mix(uint64_t& h, const Rect& r) {
  for (const float f : {r.min.x, r.min.y, r.max.x, r.max.y}) Mix(h, std::bit_cast<uint32_t>(f));
}
bool IsShown(const Object& o) { return o.ActiveInHierarchy() && o.IsRect(); }
}  // namespace

void SideColumnPlacer::Describe(Fields& fields) {
  fields.Required("_boards", _boards);
  fields("_content", _content);
  fields("_buttons", _buttons);
  fields("_moreBoards", _moreBoards);
}

bool SideColumnPlacer::PickRight(const Rect& column, bool onRight, const Rect& view, const std::vector<Rect>& boards,
                                 const std::vector<Rect>& buttons) {
  // The same column mirrored about the middle of the view, as far in from the other edge.
  Rect mirrored = column;
  const float centre = view.Center().x * 2;
  mirrored.min.x = centre - column.max.x;
  mirrored.max.x = centre - column.min.x;
  // A board's own buttons weigh four times their area: grazing a tab beats hiding a buy button.
  const float here = Covered(column, boards) + 4 * Covered(column, buttons);
  const float there = Covered(mirrored, boards) + 4 * Covered(mirrored, buttons);
  return there < here ? !onRight : onRight;
}

Rect SideColumnPlacer::OverView(const Rect& hud, const Rect& canvas, const Rect& view) {
  const glm::vec2 size = canvas.Size();
  if (size.x <= 0 || size.y <= 0) return hud;
  const glm::vec2 scale = view.Size() / size;
  return {view.min + (hud.min - canvas.min) * scale, view.min + (hud.max - canvas.min) * scale};
}

const CanvasScaler* SideColumnPlacer::Canvas() const {
  if (!_canvas) _canvas.Reset(GetObject().GetComponentInParent<CanvasScaler>());
  return _canvas.Get();
}

uint64_t SideColumnPlacer::Digest(const Rect& view) const {
  // What moves a board or a button without a layout: the camera, a board's own transform, and what is switched
  // on or off; everything else passes through a layout.
  uint64_t h = GetEngine().Service<Layouts>().Rebuilds();
  Mix(h, view);
  if (const auto* scaler = Canvas()) Mix(h, scaler->GetObject().WorldBounds());
  const auto boards = [&](const Object& parent) {
    for (const auto& board : parent.Children()) {
      Mix(h, IsShown(*board));
      if (!IsShown(*board)) continue;
      Mix(h, board->WorldBounds());
      for (const auto& part : board->Children()) {
        Mix(h, IsShown(*part));
        for (const auto& inner : part->Children()) Mix(h, inner->ActiveInHierarchy());
      }
    }
  };
  boards(*_boards);
  for (const auto& more : _moreBoards)
    if (more) boards(*more);
  for (const auto& button : _buttons)
    if (button) Mix(h, (IsShown(*button) ? 2u : 0u) + (button->RectSettings().anchorMin.x > 0.5f ? 1u : 0u));
  const Object* content = _content ? _content.Get() : &GetObject();
  Mix(h, GetObject().RectSettings().anchorMin.x > 0.5f);
  for (const auto& child : content->Children()) {
    Mix(h, IsShown(*child));
    const Rect r = child->WorldBounds();
    for (const float f : {r.min.y, r.max.y}) Mix(h, std::bit_cast<uint32_t>(f));
  }
  return h;
}

void SideColumnPlacer::Measure() {
  _rects.clear();
  _buttonRects.clear();
  const auto isButton = [](const Object& o) { return IsShown(o) && o.GetComponent<Button>(); };
  const auto addBoards = [&](const Object& parent) {
    for (const auto& board : parent.Children()) {
      if (!IsShown(*board)) continue;
      // With what sticks out of it, as the tab with the line's name over its top edge.
      Rect r = board->WorldBounds();
      for (const auto& part : board->Children()) {
        if (!IsShown(*part)) continue;
        const Rect p = part->WorldBounds();
        r = Union(r, p);
        if (isButton(*part)) _buttonRects.push_back(p);
        for (const auto& inner : part->Children())
          if (isButton(*inner)) _buttonRects.push_back(inner->WorldBounds());
      }
      _rects.push_back(r);
    }
  };
  addBoards(*_boards);
  for (const auto& more : _moreBoards)
    if (more) addBoards(*more);
}

void SideColumnPlacer::LateUpdate() {
  Camera* camera = Camera::Main(GetEngine());
  if (!camera || !_boards) return;
  const Rect view = camera->ViewRect();
  const uint64_t digest = Digest(view);
  if (digest == _digest) return;
  _digest = digest;
  Measure();
  const auto* scaler = Canvas();
  const Rect canvas = scaler ? scaler->GetObject().WorldBounds() : view;
  const auto place = [&](Object& o, const Rect& hud) {
    const Rect bounds = OverView(hud, canvas, view);
    const bool right = o.RectSettings().anchorMin.x > 0.5f;
    // Just moved: the bounds follow at the next layout, and judging by the old ones would move it back.
    if ((bounds.Center().x > view.Center().x) != right) {
      _digest = 0;
      return;
    }
    if (PickRight(bounds, right, view, _rects, _buttonRects) != right) Mirror(o, !right);
  };
  // Side buttons each keep clear of the board level with them, so a tall column never straddles two rooms.
  if (!_buttons.empty()) {
    for (const auto& button : _buttons)
      if (button && IsShown(*button)) place(*button, button->WorldBounds());
    return;
  }
  PlaceColumn(canvas, view);
}

bool SideColumnPlacer::Clear(const Rect& r) const {
  // A sliver of a board's frame is fine, as in the gap between two rooms; a board's own button never is.
  const glm::vec2 size = r.Size();
  return Covered(r, _buttonRects) <= 0 && Covered(r, _rects) <= size.x * size.y / 4;
}

void SideColumnPlacer::PlaceColumn(const Rect& canvas, const Rect& view) {
  Object& panel = GetObject();
  Object* content = _content ? _content.Get() : &panel;
  Rect home = OverView(panel.WorldBounds(), canvas, view);
  bool right = panel.RectSettings().anchorMin.x > 0.5f;
  if ((home.Center().x > view.Center().x) != right) {
    _digest = 0;
    return;
  }
  // The column as tall as what it holds; with nothing in it there is nothing to cover.
  bool any = false;
  Rect column = home;
  for (const auto& child : content->Children()) {
    if (!IsShown(*child)) continue;
    const Rect r = OverView(child->WorldBounds(), canvas, view);
    column.min.y = any ? std::min(column.min.y, r.min.y) : r.min.y;
    column.max.y = any ? std::max(column.max.y, r.max.y) : r.max.y;
    any = true;
  }
  if (!any) return;
  const float centre = view.Center().x * 2;
  const auto mirrored = [&](Rect r) {
    const float minX = centre - r.max.x;
    r.max.x = centre - r.min.x;
    r.min.x = minX;
    return r;
  };
  if (PickRight(column, right, view, _rects, _buttonRects) != right) {
    right = !right;
    Mirror(panel, right);
    home = mirrored(home);
  }
  // How far a deal moves to stand at the other edge, as far in: in the units of the panel's parent.
  const RectData& data = panel.RectSettings();
  const float room = panel.Parent() ? panel.Parent()->Size().x : 0;
  const float across = (right ? -1.f : 1.f) * (room - 2 * std::abs(data.anchoredPosition.x) - panel.Size().x);
  // Each deal on its own: where the column stands, else at the other edge, else out of sight until one is clear.
  for (const auto& child : content->Children()) {
    if (!IsShown(*child)) continue;
    const Rect r = OverView(child->WorldBounds(), canvas, view);
    const Rect here{{home.min.x, r.min.y}, {home.max.x, r.max.y}};
    const bool stay = Clear(here), cross = !stay && Clear(mirrored(here));
    RectData d = child->RectSettings();
    const float x = cross ? across : 0.f;
    if (d.anchoredPosition.x != x) {
      d.anchoredPosition.x = x;
      child->SetRectSettings(d);
    }
    if (auto* group = child->GetComponent<CanvasGroup>()) {
      const bool shown = stay || cross;
      group->SetAlpha(shown ? 1.f : 0.f);
      group->SetBlocksRaycasts(shown);
    }
  }
}

void SideColumnPlacer::Mirror(Object& o, bool right) {
  RectData data = o.RectSettings();
  const float side = right ? 1.f : 0.f;
  data.anchorMin.x = data.anchorMax.x = data.pivot.x = side;
  data.anchoredPosition.x = right ? -std::abs(data.anchoredPosition.x) : std::abs(data.anchoredPosition.x);
  o.SetRectSettings(data);
}

}  // namespace bw
