// CloseApplicationView: the device back key for the whole game: it closes the top popup through its Back,
// warns when the popup refuses, and with no popup open offers the quit confirmation.
#pragma once
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"

namespace bw {

class ActionFailedTooltip;
class CloseApplicationView;

// The quit confirmation: the shared popup motion; its confirm button ends the game.
class CloseApplicationScreen : public PopupScreen {
 public:
  void Describe(Fields& fields) override;
  void Setup(CloseApplicationView& context);
  void CloseApplication();
};

class CloseApplicationView : public View<CloseApplicationScreen> {
 public:
  void Describe(Fields& fields) override;
  void Show();
  void SetActionFailedTooltip(ActionFailedTooltip* tooltip) { _actionFailedTooltip.Set(tooltip); }

 protected:
  void InitializeScreen(CloseApplicationScreen& screen) override;
  void Update() override;

 private:
  void OnScreenShow();
  Ref<ActionFailedTooltip> _actionFailedTooltip;
};

}  // namespace bw
