// The support forms' shared behaviour.
#include "services/support/SupportFormScreen.h"

#include <regex>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "presentation/audio/GameAudioController.h"
#include "services/support/SupportView.h"

namespace bw {

// Holds what the support forms share: the gate on the send button, the sending overlay and the
// handling of the result. Typing runs the length check; a derived form calls StartSending, sends,
// and passes the outcome to OnSent. A failure leaves the form open under the failure panel, while
// a success hides the hub's screen and then the form.
void SupportFormScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_minCharAmount", _minCharAmount);
  f.Required("_sendButton", _sendButton);
  f.Required("_contentInputField", _contentInputField);
  f.Required("_emailInputField", _emailInputField);
  f.Required("_sendingEmailPanel", _sendingEmailPanel);
  f("_closeButton", _closeButton);
  f.Action("InputField_OnValueChange", [this] { InputField_OnValueChange(_contentInputField->Value()); });
}

bool SupportFormScreen::Show() {
  if (IsVisible()) return false;
  _sendButton->SetInteractable(false);
  return PopupScreen::Show();
}

void SupportFormScreen::InputField_OnValueChange(const std::string& value) {
  static const std::regex kWhitespace("\\s+");
  const std::string letters = std::regex_replace(value, kWhitespace, "");
  // Whitespace doesn't count: with a minimum of 5, "a b c d" has 4 characters and keeps the button
  // off. A negative minimum becomes 0, since the cast to size_t would make it huge.
  _sendButton->SetInteractable(CharacterCount(letters) >= static_cast<size_t>(std::max(_minCharAmount, 0)));
}

void SupportFormScreen::HideSupportMenu() {
  if (_closeButton) _closeButton->SetActive(false);
}

void SupportFormScreen::ShowSupportMenu() {
  if (!_closeButton) return;
  _closeButton->SetLocalScale({0, 0});
  _closeButton->SetActive(true);
  GetEngine().Service<Tweens>().Scale(*_closeButton, 1.f, 0.2f).SetEase(Ease::OutBack);
}

void SupportFormScreen::StartSending() {
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayClickSfx();
  // Neither field takes the keyboard while the overlay covers them.
  _contentInputField->Blur();
  _emailInputField->Blur();
  _sendingEmailPanel->Show();
}

void SupportFormScreen::OnSent(bool ok) {
  if (!ok) {
    _sendingEmailPanel->ShowRequestFail();
    return;
  }
  if (SupportView* hub = Hub(); hub && hub->Screen()) hub->Screen()->Hide();
  // A handle, because the form may be gone by the time the shrink completes.
  Handle<SupportFormScreen> self(this);
  _sendingEmailPanel->Hide([self] {
    if (self) self->Hide();
  });
}

}  // namespace bw
