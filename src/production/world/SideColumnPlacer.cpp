// Choosing the side of the screen for a HUD column by the boards that scroll beneath it.
#include "production/world/SideColumnPlacer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/common.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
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

uint64_t SideColumnPlacer::Digest(const Rect& view) const {
  // What moves a board or a button without a layout: the camera, a board's own transform, and what is switched
  // on or off; everything else passes through a layout.
  uint64_t h = GetEngine().Service<Layouts>().Rebuilds();
  Mix(h, view);
  if (const auto* scaler = GetObject().GetComponentInParent<CanvasScaler>()) Mix(h, scaler->GetObject().WorldBounds());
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
  for (const auto& child : content->Children()) Mix(h, IsShown(*child));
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
        r = {glm::min(r.min, p.min), glm::max(r.max, p.max)};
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
  const auto* scaler = GetObject().GetComponentInParent<CanvasScaler>();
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
  // What the column holds: with nothing in it there is nothing to cover.
  bool any = false;
  Rect column;
  const Object* content = _content ? _content.Get() : &GetObject();
  for (const auto& child : content->Children()) {
    if (!IsShown(*child)) continue;
    const Rect r = child->WorldBounds();
    column = any ? Rect{glm::min(column.min, r.min), glm::max(column.max, r.max)} : r;
    any = true;
  }
  if (any) place(GetObject(), column);
}

void SideColumnPlacer::Mirror(Object& o, bool right) {
  RectData data = o.RectSettings();
  const float side = right ? 1.f : 0.f;
  data.anchorMin.x = data.anchorMax.x = data.pivot.x = side;
  data.anchoredPosition.x = right ? -std::abs(data.anchoredPosition.x) : std::abs(data.anchoredPosition.x);
  o.SetRectSettings(data);
}

}  // namespace bw
