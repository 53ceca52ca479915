// The language popup: one button per language of the terms, the current one shown pressed; a choice switches
// every text at once and is remembered for the next start.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "services/settings/LanguageButton.h"

namespace bw {

class LanguageView;

class LanguageScreen : public PopupScreen {
 public:
  // Written on every choice; the start-up restores the language from it.
  static constexpr const char* kPreferenceKey = "Language";

  void Describe(Fields& f) override;
  void Setup(LanguageView& context);
  void SetLanguage(const std::string& language);

 private:
  void RefreshButtons();

  std::vector<Ref<LanguageButton>> _languageButtons;
  Handle<LanguageView> _context;
};

class LanguageView : public View<LanguageScreen> {
 public:
  void Show();

 protected:
  void InitializeScreen(LanguageScreen& screen) override;
};

}  // namespace bw
