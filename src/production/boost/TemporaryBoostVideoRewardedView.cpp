// The boost popup's view: the popup set up with this view's parts, and shown once it exists.
#include "production/boost/TemporaryBoostVideoRewardedView.h"

namespace bw {

BW_COMPONENT(TemporaryBoostVideoRewardedView, "TemporaryBoostVideoRewardedView");

void TemporaryBoostVideoRewardedView::Describe(Fields& f) {
  View<TemporaryBoostVideoRewardedScreen>::Describe(f);
  f.Required("_videosRewardedModule", _videosRewardedModule);
  f.Required("_temporaryBoostModule", _temporaryBoostModule);
  f.Required("_adView", _adView);
  f.Action("Show", [this] { Show(); });
}

void TemporaryBoostVideoRewardedView::InitializeScreen(TemporaryBoostVideoRewardedScreen& screen) {
  View<TemporaryBoostVideoRewardedScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void TemporaryBoostVideoRewardedView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    if (auto* screen = Screen(); screen && screen->Show()) OnScreenShown(ViewManager::EScreen::TemporaryBoost);
  });
}

}  // namespace bw
