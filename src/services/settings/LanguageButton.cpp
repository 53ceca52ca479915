// One choice of the language popup.
#include "services/settings/LanguageButton.h"

#include "presentation/audio/GameAudioController.h"
#include "services/settings/LanguageView.h"

namespace bw {

// Shows one of two faces by comparing its own language name with the current one, and passes a
// press to the language screen, which then calls Set on its buttons.
BW_COMPONENT(LanguageButton, "LanguageButton");

void LanguageButton::Describe(Fields& f) {
  f("_language", _language);
  f("_onButton", _onButton);
  f("_offButton", _offButton);
  f.Action("SetLanguage", [this] { SetLanguage(); });
}

void LanguageButton::Setup(LanguageScreen& screen) { _screen.Reset(&screen); }

void LanguageButton::Set(const std::string& language) {
  const bool current = language == _language;
  if (_onButton) _onButton->SetActive(current);
  if (_offButton) _offButton->SetActive(!current);
}

void LanguageButton::SetLanguage() {
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayClickSfx();
  // The handle is empty before Setup and once the screen is gone; a press then only clicks.
  if (auto* screen = _screen.Get()) screen->SetLanguage(_language);
}

}  // namespace bw
