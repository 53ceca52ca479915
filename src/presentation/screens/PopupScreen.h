// PopupScreen: the open and close motion that popups share, written once with each screen's own timings: the
// panel springs open from a flat scale while the overlay fades in; once it has opened (and a screen's own delay
// has passed) its buttons pop in, a tap may close it and it counts as fully visible; closing shrinks it with the
// overlay fading out.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Graphic.h"
#include "engine/routines/Routine.h"
#include "presentation/screens/ScreenBehaviour.h"

namespace bw {

class PopupScreen : public ScreenBehaviour {
 public:
  void Describe(Fields& fields) override;
  bool IsVisible() const override { return _isVisible; }
  bool Show() override;
  void Hide() override;
  bool ShowAnimationCompleted() const { return _showAnimationCompleted; }
  // The window that springs open, with the content that rides on it.
  Object* Window() const { return _panel.Get(); }

 protected:
  void Awake() override;
  // Hooks around the motion for screens that do more.
  virtual void OnShowAnimationEnd() {}
  virtual void OnHideAnimationEnd() {}
  // The close sound; a confirmed purchase closes silently.
  virtual bool PlaysCloseSound() const { return _playSounds; }
  // The open sound; announcements play their own cheer in its place.
  virtual void PlayOpenSound();
  void SetButtonsActive(bool active);

  Ref<Graphic> _overlayImage;
  Ref<Object> _panel;
  Ref<Object> _closeTrigger;
  std::vector<Ref<Object>> _buttons;
  // Content authored beside a shared frame that rides on its window.
  std::vector<Ref<Object>> _panelContent;
  float _overlayAlpha = 0.8f;
  float _overlayShowDuration = 0.2f;
  float _overlayHideDuration = 0.3f;
  float _showDuration = 0.3f;
  float _hideDuration = 0.3f;
  float _buttonsShowDuration = 0.2f;
  // How long after the panel has opened a tap may close it; the tap-to-continue text shows from then on.
  float _closeDelay = 0;
  Ref<Object> _tapToContinueText;
  RoutineHandle _allowClose;
  bool _playSounds = true;
  bool _isVisible = false;
  bool _showAnimationCompleted = false;
};

}  // namespace bw
