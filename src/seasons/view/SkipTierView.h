// The skip-tier popup: the price of the next season level on its purchase button; buying pays, gains the level and
// closes; short of the currency it stays open and says so. It opens over the season popup, which holds the camera.
#pragma once
#include <memory>

#include "engine/text/Text.h"
#include "presentation/buttons/Button.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "presentation/tooltip/ActionFailedTooltip.h"

namespace bw {

class SeasonEvent;
class SkipTierView;

class SkipTierScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(SkipTierView& view) { _view.Reset(&view); }
  bool Show(std::shared_ptr<SeasonEvent> season);
  void Purchase();
  SeasonEvent* Season() const { return _season.get(); }

 protected:
  bool PlaysCloseSound() const override { return !_purchased && PopupScreen::PlaysCloseSound(); }
  void OnHideAnimationEnd() override { _season.reset(); }

 private:
  bool Show() override { return false; }
  Ref<Text> _purchaseButtonText;
  Ref<presentation::Button> _purchaseButton;
  Handle<SkipTierView> _view;
  std::shared_ptr<SeasonEvent> _season;
  bool _purchased = false;
};

class SkipTierView : public View<SkipTierScreen> {
 public:
  void Describe(Fields& f) override;
  void Show(std::shared_ptr<SeasonEvent> season);
  void HideIfVisible();
  ActionFailedTooltip* GetActionFailedTooltip() const { return _actionFailedTooltip.Get(); }

 protected:
  void InitializeScreen(SkipTierScreen& screen) override;

 private:
  Ref<ActionFailedTooltip> _actionFailedTooltip;
};

}  // namespace bw
