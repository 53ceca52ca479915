// The language popup.
#include "services/settings/LanguageView.h"

#include "engine/text/Localization.h"
#include "framework/context/FrameworkContext.h"

namespace bw {

// Ties the language buttons to the localization service: a press reaches the screen's SetLanguage,
// which changes the language, stores the result and repaints the buttons. The view calls Setup
// when its screen is initialised; until then the buttons have no screen to report to.
BW_COMPONENT(LanguageScreen, "LanguageScreen");
BW_COMPONENT(LanguageView, "LanguageView");

void LanguageScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_languageButtons", _languageButtons);
}

void LanguageScreen::Setup(LanguageView& context) {
  _context.Reset(&context);
  for (auto& button : _languageButtons)
    if (button) button->Setup(*this);
  RefreshButtons();
}

void LanguageScreen::SetLanguage(const std::string& language) {
  auto& terms = GetEngine().Service<Localization>();
  terms.SetLanguage(language);
  // What the terms report after the change: an unknown name leaves the language, and the record, as they were.
  if (auto* context = GetEngine().TryService<FrameworkContext>()) {
    context->Prefs().SetString(kPreferenceKey, terms.Language());
    context->Prefs().Save();
  }
  // Comes after the switch because the buttons are painted from the service's language, not from
  // the argument: an unknown name leaves the old choice pressed.
  RefreshButtons();
}

void LanguageScreen::RefreshButtons() {
  const std::string& current = GetEngine().Service<Localization>().Language();
  for (auto& button : _languageButtons)
    if (button) button->Set(current);
}

void LanguageView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    if (auto* screen = Screen(); screen && screen->Show())
      OnScreenShown(ViewManager::EScreen::Settings_Language, false);
  });
}

void LanguageView::InitializeScreen(LanguageScreen& screen) {
  View<LanguageScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

}  // namespace bw
