// Item pictures: a look changes only when the active flag flips or an active item changes level, so every
// closed box of a line looks alike and keeps its sprite when its level moves.
#include "production/board/MergeableGeneratorItemPanel.h"

#include <algorithm>

#include "engine/render/Image.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "framework/format/BigNumbersHelper.h"
#include "presentation/audio/GameAudioController.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/lines/MergeableGeneratorController.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

// Draws one item of a line and the small readouts bound to it. The picture is filled either from
// an item, whose level and active flag Sync reads, or from a bare level and flag, and it remembers
// the last pair to decide whether a redraw is needed. The progress display polls its item each
// frame. The carrier amount display shows or hides itself on state changes and, while shown,
// rewrites its number each frame.
BW_COMPONENT(MergeableGeneratorItemPanel, "MergeableGeneratorItemPanel");
BW_COMPONENT(MergeableGeneratorItemPanelPool, "MergeableGeneratorItemPanelPool");
BW_COMPONENT(MergeableGeneratorItemProgressDisplay, "MergeableGeneratorItemProgressDisplay");

void MergeableGeneratorItemPanel::Describe(Fields& f) {
  f.Required("_image", _image);
  f.Required("_levelText", _levelText);
  f.Required("_levelBadge", _levelBadge);
  f("_regularColor", _regularColor);
  f("_nonInteractableColor", _nonInteractableColor);
  f.Required("_outlineMaterial", _outlineMaterial);
  f("_popupAnimationTime", _popupAnimationTime);
}

void MergeableGeneratorItemPanel::SetParts(Image* image, Text* levelText) {
  _image.Set(image);
  _levelText.Set(levelText);
}

// Tweens are looked up by the image's object, the same target that SpawnAnimation gives its own.
void MergeableGeneratorItemPanel::CompleteTweens() { GetEngine().Service<Tweens>().Complete(&_image->GetObject()); }

void MergeableGeneratorItemPanel::SetItem(Item* item, const MergeableGeneratorStyle* style) {
  _item.Reset(item);
  CompleteTweens();
  // The style is copied on the first call only and outlives Terminate, so a reused picture keeps
  // the look it was first given.
  if (!_initialized) {
    if (style) _style = *style;
    _level = -1;
    _active = false;
    _initialized = true;
  }
  if (item) {
    Sync();
  } else {
    // No item is drawn as level 0, which hides the image, the number and the badge.
    SetItem(0, true);
  }
}

// The picture's state is the pair of level and active flag, and level -1 with the flag off means
// that nothing has been drawn yet. The old pair is kept aside because the new one is stored before
// the two are compared.
void MergeableGeneratorItemPanel::SetItem(int level, bool active) {
  const int previousLevel = _level;
  const bool previousActive = _active;
  _level = level;
  _active = active;
  CompleteTweens();
  // An active item going from 2 to 3 counts as changed, and so does a box that opens at level 3; a
  // closed box going from 2 to 3 doesn't.
  const bool changed = previousActive != active || (active && previousLevel != level);
  if (changed && previousLevel != -1) ReleaseSprite();
  // A closed box as the very first picture flips no flag and would count as unchanged, so the
  // undrawn state is checked for separately.
  const bool first = previousLevel == -1 && !previousActive;
  if (!changed && !first) {
    _levelText->SetText(std::to_string(level));
    return;
  }
  Image* image = _image.Get();
  if (level <= 0) {
    if (image) image->SetEnabled(false);
    _levelText->SetEnabled(false);
    _levelBadge->SetActive(false);
  } else {
    if (image) {
      // The image may have been switched off by an earlier empty level, so it is enabled again
      // before the style fills it.
      image->SetEnabled(true);
      _style.SetItem(level, active, *image, true);
    }
    _levelText->SetEnabled(active);
    _levelBadge->SetActive(active);
  }
  _levelText->SetText(std::to_string(level));
}

void MergeableGeneratorItemPanel::Sync() {
  if (Item* item = _item.Get()) SetItem(item->Level(), item->Active());
}

// Pops the picture up from nothing to full size. Running tweens are completed before the scale is
// set to zero, so that an older one can't put its end value over the new start.
void MergeableGeneratorItemPanel::SpawnAnimation() {
  Object& target = _image->GetObject();
  CompleteTweens();
  target.SetLocalScale({0, 0});
  GetEngine()
      .Service<Tweens>()
      .Scale(target, 1.f, _popupAnimationTime)
      .SetEase(Ease::OutBack)
      .SetTarget(&target)
      .SetLink(*this);
  // Only a closed box makes the drop sound here.
  if (!_active)
    if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayBoxDropSfx();
}

void MergeableGeneratorItemPanel::SetRegularColor() { _image->SetColor(_regularColor); }
void MergeableGeneratorItemPanel::SetNonInteractableColor() { _image->SetColor(_nonInteractableColor); }

void MergeableGeneratorItemPanel::Highlight(bool value) {
  // Null takes the outline material off again.
  _image->SetMaterial(value ? _outlineMaterial.Get() : nullptr);
}

void MergeableGeneratorItemPanel::ReleaseSprite() {
  // Choosing no sprite also drops a load still on its way, so a late sprite never lands on a changed picture.
  if (_image) _image->SetSprite(nullptr);
}

// Puts back the undrawn pair of -1 and inactive, so the next SetItem draws in full even if it
// brings the same level and flag as before.
void MergeableGeneratorItemPanel::Terminate() {
  ReleaseSprite();
  _item.Reset();
  _active = false;
  _level = -1;
}

void MergeableGeneratorItemProgressDisplay::Describe(Fields& f) {
  f.Required("_slider", _slider);
  f.Required("_panel", _panel);
  f("_statesToDisplay", _statesToDisplay);
}

void MergeableGeneratorItemProgressDisplay::Initialize(MergeableGeneratorItemController* item) {
  _controller.Reset(item);
  CheckActive();
}

// Works out visibility and fill from scratch on each call, so the display needs no subscription
// and its Sync and UnSync do nothing.
void MergeableGeneratorItemProgressDisplay::CheckActive() {
  auto* item = _controller.Get();
  auto* line = item ? item->GeneratorController() : nullptr;
  const bool listed = item && std::find(_statesToDisplay.begin(), _statesToDisplay.end(),
                                        static_cast<int32_t>(item->State())) != _statesToDisplay.end();
  // On a line with a minimum load time, an item that carries nothing shows no progress even in a
  // listed state.
  const bool shown = line && line->HasModel() && item->Level() > 0 && item->Active() && listed &&
                     (!line->Model().HasMinLoadTime() || item->CurrentAmount() != 0);
  // This runs every frame, so the panel is switched only when its state differs.
  if (_panel->ActiveSelf() != shown) _panel->SetActive(shown);
  if (!shown || !_slider) return;
  // A locked line, full storage or a phase without length shows an empty bar; the last of these
  // also keeps the division below from a zero divisor.
  const bool blocked = !line->Unlocked() || line->RemainingStorage() <= 0 || item->CurrentMaxTime() <= 0;
  // The fill is the share still to go: 3 remaining of 4 gives 0.75, and it falls to 0 as the phase
  // ends.
  _slider->SetFillAmount(blocked ? 0.f : static_cast<float>(item->RemainingTime() / item->CurrentMaxTime()));
}

BW_COMPONENT(MergeableGeneratorCarrierAmountDisplay, "MergeableGeneratorCarrierAmountDisplay");

void MergeableGeneratorCarrierAmountDisplay::Describe(Fields& f) {
  f.Required("_panel", _panel);
  f.Required("_text", _text);
  f("_showCurrencyIcon", _showCurrencyIcon);
  f("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
  f("_statesToDisplay", _statesToDisplay);
}

void MergeableGeneratorCarrierAmountDisplay::SetParts(Object* panel, Text* text, std::vector<int32_t> states) {
  _panel.Set(panel);
  _text.Set(text);
  _statesToDisplay = std::move(states);
}

void MergeableGeneratorCarrierAmountDisplay::Initialize(MergeableGeneratorItemController* item) {
  // The old item's subscription must go before the handle changes, because Sync does nothing while
  // one is active. Binding the same item again keeps it.
  if (_controller.Get() != item) UnSync();
  _controller.Reset(item);
  Sync();
  // The subscription tells only of later changes, so the present state is shown at once.
  Refresh();
}

void MergeableGeneratorCarrierAmountDisplay::Sync() {
  auto* item = _controller.Get();
  // At most one subscription is held, so a repeated Sync adds nothing.
  if (!item || _stateChange.Active()) return;
  _stateChange =
      item->OnStateChange.Subscribe(*this, [this](MergeableGeneratorItemController::EItemState) { Refresh(); });
}

void MergeableGeneratorCarrierAmountDisplay::UnSync() { _stateChange.Remove(); }

// Decides whether the amount is seen at all: the item needs a level above 0, a listed state and
// something to carry.
void MergeableGeneratorCarrierAmountDisplay::Refresh() {
  auto* item = _controller.Get();
  const bool listed = item && std::find(_statesToDisplay.begin(), _statesToDisplay.end(),
                                        static_cast<int32_t>(item->State())) != _statesToDisplay.end();
  const bool shown = item && item->Level() > 0 && listed && item->CurrentAmount() != 0;
  if (_panel->ActiveSelf() != shown) _panel->SetActive(shown);
  if (shown) ShowAmount();
}

// Only follows the number while the panel is up; showing and hiding are left to Refresh.
void MergeableGeneratorCarrierAmountDisplay::Update() {
  auto* item = _controller.Get();
  if (item && item->Level() > 0 && Shown()) ShowAmount();
}

void MergeableGeneratorCarrierAmountDisplay::ShowAmount() {
  auto* item = _controller.Get();
  if (!item || !_text) return;
  const double amount = item->CurrentAmount();
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  CurrencyController* collect = module && module->Settings() ? module->Settings()->CollectCurrency() : nullptr;
  CurrencyStyle* style = collect && collect->Model() ? collect->Model()->GetCurrencyStyle() : nullptr;
  // The currency's format needs both the flag and a style; if the module, its settings or the
  // currency is missing, the plain number with its suffix is shown.
  _text->SetText(_showCurrencyIcon && style ? style->FormatCurrency(amount)
                                            : BigNumbersHelper::FormatWithSuffix(amount, false));
}

}  // namespace bw
