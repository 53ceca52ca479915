// The settings popup and its HUD-side opener: music and sound switches, the language and credits popups, the
// publisher's web pages, a store review and the version; the view holds the world camera while any of them is open.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/text/Text.h"
#include "monetisation/rateus/RateUsModule.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "services/settings/CreditsView.h"
#include "services/settings/LanguageView.h"
#include "services/support/SupportView.h"

namespace bw {

class SettingsView;

class SettingsScreen : public PopupScreen {
 public:
  static constexpr const char* kPrivacyPolicyPath = "/privacy-policy/";
  static constexpr const char* kTermsOfServicePath = "/terms-and-conditions/";

  void Describe(Fields& f) override;
  void Setup(SettingsView& context);
  void SetMusicOn() { SetMusic(true); }
  void SetMusicOff() { SetMusic(false); }
  void SetSoundOn() { SetSound(true); }
  void SetSoundOff() { SetSound(false); }
  void ShowLanguageSettings();
  void ShowCredits();
  void ShowSupport();
  void ShowPrivacyPolicy();
  void ShowTermsOfService();
  void ShowRateUs();

 private:
  void SetMusic(bool on);
  void SetSound(bool on);
  void RefreshSwitches();
  void RefreshVersion();
  void OpenPage(const char* path);

  Ref<Object> _musicButton_On, _musicButton_Off, _soundButton_On, _soundButton_Off;
  Ref<Text> _versionText;
  Handle<SettingsView> _context;
  Subscription _languageChanged;
};

class SettingsView : public View<SettingsScreen> {
 public:
  void Describe(Fields& f) override;
  void Show();
  void ShowLanguageSettings();
  void ShowCredits();
  void ShowSupportScreen();
  // The publisher's site that the privacy and terms pages hang under, without a trailing slash.
  const std::string& WebSite() const { return _webSite; }
  RateUsModule* GetRateUsModule() const { return _rateUsModule.Get(); }

 protected:
  void InitializeScreen(SettingsScreen& screen) override;

 private:
  Ref<LanguageView> _languageView;
  Ref<CreditsView> _creditsView;
  Ref<SupportView> _supportView;
  AssetRef<RateUsModule> _rateUsModule;
  std::string _webSite;
};

}  // namespace bw
