// The runner's two screens off the screen stack, the title and the pause: a panel that scales in with the open
// sound and out with the close sound, and what each hide is for runs once the panel is gone. Their views share the
// screen's address and the show on request.
#pragma once
#include <functional>
#include <string>

#include "engine/assets/Asset.h"
#include "presentation/screens/ScreenBehaviour.h"
#include "presentation/screens/View.h"

namespace bw {

class EndlessRunnerScreen : public ScreenBehaviour {
 public:
  void Describe(Fields& fields) override { fields.Required("_panel", _panel); }
  bool IsVisible() const override { return _isVisible; }
  bool Show() override;
  // Off the stack, the back key never reaches it; should it, it would start or resume nothing.
  bool Back() override { return false; }

 protected:
  // Scales the panel out; once it is hidden and the view told, runs hidden.
  void HideThen(std::function<void()> hidden);
  Ref<Object> _panel;
  bool _isVisible = false;
};

template <class TScreen>
class EndlessRunnerView : public View<TScreen> {
 public:
  void Describe(Fields& fields) override {
    View<TScreen>::Describe(fields);
    fields("_viewKey", _viewKey);
  }
  std::string AssetKey() const override { return _viewKey; }

 protected:
  // The screen hides itself and hands over to the run, so the stack keeps no entry for it.
  void InitializeOffStack() { this->SetSendHideEnd(false); }
  void ShowScreen() {
    this->ExecuteWhenScreenIsCreate([this] {
      if (auto* screen = this->Screen()) screen->Show();
    });
  }

 private:
  std::string _viewKey;
};

}  // namespace bw
