// The item stats bubble: placed once per opening from the slot's top edge, pushed left of the right margin, and
// held there while the world scrolls under it.
#include "production/popups/MergeableGeneratorItemInfoTooltip.h"

#include "engine/input/Input.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasScaler.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "production/board/MergeableGeneratorSlotPanel.h"
#include "production/popups/MergeableGeneratorItemBaseLevelUpgradeView.h"
#include "production/popups/MergeableGeneratorStatIconsSheet.h"

namespace bw {

BW_COMPONENT(MergeableGeneratorItemInfoTooltip, "MergeableGeneratorItemInfoTooltip");

void MergeableGeneratorItemInfoTooltip::Describe(Fields& f) {
  f("_panel", _panel);
  f("_tooltipArrow", _tooltipArrow);
  f("_itemName", _itemName);
  f("_panels", _panels);
  f("_mergeableGeneratorStatIconsSheet", _mergeableGeneratorStatIconsSheet);
  f("_topMargin", _topMargin);
  f("_margin", _margin);
  f("_timeToHide", _timeToHide);
  f("_yOffset", _yOffset);
  f("_panelYOffset", _panelYOffset);
}

void MergeableGeneratorItemInfoTooltip::Start() { Hide(); }

void MergeableGeneratorItemInfoTooltip::ShowItemInfo(MergeableGeneratorSlotPanel& slot) {
  auto* item = slot.GetItem();
  auto* line = item ? item->GeneratorController() : nullptr;
  if (!item || !line || !_panel) return;
  _panel->SetActive(true);
  if (_tooltipArrow) _tooltipArrow->SetActive(true);
  _currentItem.Reset(item);
  _timer.Stop();
  _timer = GetEngine().Service<Routines>().Delay(*this, _timeToHide, [this] { Hide(); });
  Object& slotRect = slot.GetObject();
  glm::vec2 corners[4];
  slotRect.WorldCorners(corners);
  // The arrow sits over the middle of the slot's top edge; the bubble above it, kept inside the right margin.
  const glm::vec3 top{(corners[1].x + corners[2].x) / 2, corners[1].y, 0};
  // The HUD canvas hangs before the camera at its reference scale.
  const float unit = 1 / kReferencePixelsPerUnit;
  glm::vec3 arrow = top + glm::vec3(0, _yOffset * unit, 0);
  if (_tooltipArrow) {
    arrow.y += _tooltipArrow->Size().y * unit / 2;
    _tooltipArrow->SetPosition(arrow);
  }
  const glm::vec2 size = _panel->Size();
  glm::vec3 panel =
      arrow + glm::vec3(0, (_panelYOffset + size.y / 2 + (_tooltipArrow ? _tooltipArrow->Size().y / 2 : 0)) * unit, 0);
  _panel->SetPosition(panel);
  Rect bounds = _panel->WorldBounds();
  Rect own = GetObject().WorldBounds();
  // The board's tab names the line: a bubble over it hides what the player is looking at.
  bool coversTab = false;
  if (MergeableGeneratorPanel* board = slot.Board())
    if (Object* tab = board->TitleObject(); tab && tab->ActiveInHierarchy()) {
      const Rect t = tab->WorldBounds();
      coversTab = bounds.min.x < t.max.x && t.min.x < bounds.max.x && bounds.min.y < t.max.y && t.min.y < bounds.max.y;
    }
  // No room above (a slot just under the HUD's top bar, or the tab): the bubble hangs below the slot, its arrow
  // turned up.
  const bool below = coversTab || bounds.max.y > own.max.y - _topMargin * unit;
  if (below) {
    const float arrowHeight = _tooltipArrow ? _tooltipArrow->Size().y : 0;
    arrow = glm::vec3((corners[0].x + corners[3].x) / 2, corners[0].y, 0) -
            glm::vec3(0, (_yOffset + arrowHeight / 2) * unit, 0);
    panel = arrow - glm::vec3(0, (_panelYOffset + size.y / 2 + arrowHeight / 2) * unit, 0);
    panel.x = bounds.min.x + (bounds.max.x - bounds.min.x) / 2;
    if (_tooltipArrow) _tooltipArrow->SetPosition(arrow);
    _panel->SetPosition(panel);
    bounds = _panel->WorldBounds();
  }
  if (_tooltipArrow) _tooltipArrow->SetLocalScale({1, below ? -1.f : 1.f});
  const float right = own.max.x - _margin * unit;
  if (bounds.max.x > right) panel.x -= bounds.max.x - right;
  const float left = own.min.x + _margin * unit;
  if (bounds.min.x < left) panel.x += left - bounds.min.x;
  _panel->SetPosition(panel);
  _panelTargetPosition = panel;
  _arrowTargetPosition = arrow;
  for (auto& row : _panels)
    if (row) row->Initialize(*line, item->Level(), _mergeableGeneratorStatIconsSheet.Get());
  MergeableGeneratorPanel* board = slot.Board();
  const MergeableGeneratorStyle* style = board ? board->GetStyle() : nullptr;
  if (Text* name = _itemName.Get()) name->SetText(style ? style->GetItemName(GetEngine(), item->Level()) : "");
  _wasTouching = true;
}

void MergeableGeneratorItemInfoTooltip::Update() {
  if (!Shown()) return;
  _panel->SetPosition(_panelTargetPosition);
  if (_tooltipArrow) _tooltipArrow->SetPosition(_arrowTargetPosition);
  // A finger going down anywhere closes the bubble; the tap that opened it has to lift first.
  const bool touching = !GetEngine().Service<Input>().Touches().empty();
  if (touching && !_wasTouching) Hide();
  _wasTouching = touching;
}

void MergeableGeneratorItemInfoTooltip::Hide() {
  _timer.Stop();
  if (_panel) _panel->SetActive(false);
  if (_tooltipArrow) _tooltipArrow->SetActive(false);
  _currentItem.Reset();
}

}  // namespace bw
