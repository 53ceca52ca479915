// The pause screen: it scales in over the stopped road and, when it has hidden, the run goes on.
#pragma once
#include "runner/EndlessRunnerScreen.h"

namespace bw {

class EndlessRunnerPauseView;
class EndlessRunnerSettings;

class EndlessRunnerPauseScreen : public EndlessRunnerScreen {
 public:
  void Describe(Fields& fields) override {
    EndlessRunnerScreen::Describe(fields);
    fields.Action("Hide", [this] { Hide(); });
  }
  void Setup(EndlessRunnerPauseView& context);
  void Hide() override;

 private:
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;
};

}  // namespace bw
