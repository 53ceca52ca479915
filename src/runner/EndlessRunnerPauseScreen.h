// The pause screen: it scales in over the stopped road and, when it has hidden, the run goes on.
#pragma once
#include "engine/assets/Asset.h"
#include "presentation/screens/ScreenBehaviour.h"

namespace bw {

class EndlessRunnerPauseView;
class EndlessRunnerSettings;

class EndlessRunnerPauseScreen : public ScreenBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields.Required("_panel", _panel);
    fields.Action("Hide", [this] { Hide(); });
  }
  void Setup(EndlessRunnerPauseView& context);
  bool IsVisible() const override { return _isVisible; }
  bool Show() override;
  void Hide() override;
  bool Back() override { return false; }

 private:
  Ref<Object> _panel;
  bool _isVisible = false;
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;
};

}  // namespace bw
