// The boot screen's counter and popup.
#include "app/BootScreen.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/text/LocalizedText.h"

namespace bw {

// Keeps a tap count and shows it as a text and a wrapping bar. The named actions raise the count
// or switch the popup, and Start and Raise both go through ShowCount, so the display is worked out
// from _count alone.
BW_COMPONENT(BootScreen, "BootScreen");

void BootScreen::Describe(Fields& fields) {
  fields("_countText", _countText);
  fields("_bar", _bar);
  fields("_popup", _popup);
  fields.Action("Count", [this] { Raise(); });
  fields.Action("OpenPopup", [this] { SetPopup(true); });
  fields.Action("ClosePopup", [this] { SetPopup(false); });
}

void BootScreen::Start() {
  ShowCount();
  Log::Notice("BootScreen", "ready");
}

void BootScreen::Update() {
  // The back key closes the popup first, as it will on every screen.
  if (GetEngine().Service<Input>().BackPressed() && _popup && _popup->ActiveSelf()) SetPopup(false);
}

void BootScreen::Raise() {
  ++_count;
  ShowCount();
  Log::Notice("BootScreen", "tapped " + std::to_string(_count));
}

void BootScreen::ShowCount() {
  if (_countText) _countText->SetArguments({std::to_string(_count)});
  if (!_bar) return;
  // The remainder wraps the bar: 7 taps give 0.7, 10 give 0, which hides it, and 13 give 0.3. The
  // cast keeps this from being an integer division.
  const float amount = static_cast<float>(_count % kBarSteps) / kBarSteps;
  _bar->SetAnchors({0, 0}, {amount, 1});
  _bar->SetActive(amount > 0);
}

void BootScreen::SetPopup(bool open) {
  if (_popup) _popup->SetActive(open);
}

}  // namespace bw
