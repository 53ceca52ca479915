// The settings popup.
#include "services/settings/SettingsView.h"

#include <fmt/format.h>

#include "engine/text/Localization.h"
#include "framework/context/FrameworkContext.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/textutils/TextVisibleCharacters.h"
#include "primitives/random/RandomHelper.h"

namespace bw {

// Drives the settings popup. The view shows the screen and calls Setup on it, which fills in the
// version line, follows language changes and sets the switch faces from the audio controller.
// Presses arrive as named actions: those that open other popups go back through the handle to the
// view, while the switches act on the audio controller and the web pages on the link service.
BW_COMPONENT(SettingsScreen, "SettingsScreen");
BW_COMPONENT(SettingsView, "SettingsView");

namespace {

// This installation's lasting identifier, made on first need: sixteen hex digits kept in the preferences.
std::string InstallationId(Preferences& prefs) {
  // The id is found again only under this name; with another one, the next call would make a new
  // id.
  static constexpr const char* kKey = "InstallationId";
  std::string id = prefs.GetString(kKey);
  if (!id.empty()) return id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[RandomHelper::Source().Range(0, 16)];
  prefs.SetString(kKey, id);
  // Stored right away, so later calls and later runs take the early return above and see the same
  // id.
  prefs.Save();
  return id;
}

}  // namespace

void SettingsScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_musicButton_On", _musicButton_On);
  f("_musicButton_Off", _musicButton_Off);
  f("_soundButton_On", _soundButton_On);
  f("_soundButton_Off", _soundButton_Off);
  f("_versionText", _versionText);
  f.Action("SetMusicOn", [this] { SetMusicOn(); });
  f.Action("SetMusicOff", [this] { SetMusicOff(); });
  f.Action("SetSoundOn", [this] { SetSoundOn(); });
  f.Action("SetSoundOff", [this] { SetSoundOff(); });
  f.Action("ShowLanguageSettings", [this] { ShowLanguageSettings(); });
  f.Action("ShowCredits", [this] { ShowCredits(); });
  f.Action("ShowSupport", [this] { ShowSupport(); });
  f.Action("ShowPrivacyPolicy", [this] { ShowPrivacyPolicy(); });
  f.Action("ShowTermsOfService", [this] { ShowTermsOfService(); });
  f.Action("ShowRateUs", [this] { ShowRateUs(); });
}

void SettingsScreen::Setup(SettingsView& context) {
  _context.Reset(&context);
  RefreshVersion();
  // The language popup opens over this one: the version line follows its choice.
  if (auto* terms = GetEngine().TryService<Localization>())
    _languageChanged = terms->OnLanguageChanged.Subscribe(*this, [this](const std::string&) { RefreshVersion(); });
  RefreshSwitches();
}

void SettingsScreen::RefreshVersion() {
  if (!_versionText) return;
  auto* terms = GetEngine().TryService<Localization>();
  auto* context = GetEngine().TryService<FrameworkContext>();
  // Without a framework context there are no preferences to read or write, so the id is left blank
  // rather than made up for one showing.
  const std::string id = context ? InstallationId(context->Prefs()) : std::string();
  TermParameters parameters;
  // The version comes first and the id second, the same order as in the plain fallback text used
  // when there is no localization service.
  parameters.arguments = {BRASSWICK_VERSION, id};
  _versionText->SetText(terms ? terms->Translate("Settings_Version", parameters)
                              : fmt::format("version {} - {}", BRASSWICK_VERSION, id));
}

void SettingsScreen::RefreshSwitches() {
  auto* audio = GameAudioController::Instance(GetEngine());
  // With no audio controller both switches read as on, and a press can't change that.
  const bool music = !audio || audio->IsMusicOn();
  const bool sound = !audio || audio->IsSoundOn();
  // One face of each pair is active at a time: with music off, the Off object shows and the On
  // object is hidden.
  if (_musicButton_On) _musicButton_On->SetActive(music);
  if (_musicButton_Off) _musicButton_Off->SetActive(!music);
  if (_soundButton_On) _soundButton_On->SetActive(sound);
  if (_soundButton_Off) _soundButton_Off->SetActive(!sound);
}

// The switch goes first and the click after it, so turning the sound off is silent.
void SettingsScreen::SetMusic(bool on) {
  auto* audio = GameAudioController::Instance(GetEngine());
  if (audio) {
    audio->SetMusicOn(on);
    audio->PlayClickSfx();
  }
  // The faces are read back from the controller instead of being set from the argument, so they
  // show the state it really holds.
  RefreshSwitches();
}

void SettingsScreen::SetSound(bool on) {
  auto* audio = GameAudioController::Instance(GetEngine());
  if (audio) {
    audio->SetSoundOn(on);
    audio->PlayClickSfx();
  }
  RefreshSwitches();
}

void SettingsScreen::ShowLanguageSettings() {
  // The handle gives null once the view is gone, and the press then does nothing; the credits and
  // support buttons follow the same rule.
  if (auto* view = _context.Get()) view->ShowLanguageSettings();
}

void SettingsScreen::ShowCredits() {
  if (auto* view = _context.Get()) view->ShowCredits();
}

void SettingsScreen::ShowSupport() {
  if (auto* view = _context.Get()) view->ShowSupportScreen();
}

void SettingsScreen::ShowPrivacyPolicy() { OpenPage(kPrivacyPolicyPath); }
void SettingsScreen::ShowTermsOfService() { OpenPage(kTermsOfServicePath); }

// Asked from the settings, a review goes straight to the store's flow, or its page once the player has rated.
void SettingsScreen::ShowRateUs() {
  auto* view = _context.Get();
  // The view, its module and the module's controller may each be absent, and a gap at any step
  // ends the press without a review.
  auto* module = view ? view->GetRateUsModule() : nullptr;
  if (auto* controller = module ? module->Controller() : nullptr) controller->RateUs(false);
}

void SettingsScreen::OpenPage(const char* path) {
  auto* view = _context.Get();
  auto* links = GetEngine().TryService<LinkOpenerService>();
  // With an empty site only a bare path such as "/privacy-policy/" would be left to open, so
  // nothing is opened.
  if (!view || !links || view->WebSite().empty()) return;
  // Plain joining: the path brings the leading slash, and a site ending in one would put two in a
  // row.
  links->Open(view->WebSite() + path);
}

void SettingsView::Describe(Fields& f) {
  View<SettingsScreen>::Describe(f);
  f("_languageView", _languageView);
  f("_creditsView", _creditsView);
  f("_supportView", _supportView);
  f("_rateUsModule", _rateUsModule);
  f("_webSite", _webSite);
  f.Action("Show", [this] { Show(); });
}

void SettingsView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    // Only a screen that did open is reported. The language and credits popups pass false as a
    // second argument here; this call leaves it at its default.
    if (auto* screen = Screen(); screen && screen->Show()) OnScreenShown(ViewManager::EScreen::Settings);
  });
}

void SettingsView::ShowLanguageSettings() {
  if (auto* view = _languageView.Get()) view->Show();
}

void SettingsView::ShowCredits() {
  if (auto* view = _creditsView.Get()) view->Show();
}

void SettingsView::ShowSupportScreen() {
  if (auto* view = _supportView.Get()) view->Show();
}

void SettingsView::InitializeScreen(SettingsScreen& screen) {
  // The base goes first, then Setup hands the screen this view, without which its popup, review
  // and web page buttons have nothing to act through.
  View<SettingsScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

}  // namespace bw
