// The credits popup.
#include "services/settings/CreditsView.h"

namespace bw {

// Opens the credits popup once its screen exists, and reports it as shown only if the screen's
// Show succeeds.
BW_COMPONENT(CreditsScreen, "CreditsScreen");
BW_COMPONENT(CreditsView, "CreditsView");

void CreditsView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    if (auto* screen = Screen(); screen && screen->Show()) OnScreenShown(ViewManager::EScreen::Settings_Credits, false);
  });
}

}  // namespace bw
