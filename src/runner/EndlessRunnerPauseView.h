// The runner's pause: a screen over the stopped road until the player resumes; off the screen stack like the title.
#pragma once
#include "runner/EndlessRunnerPauseScreen.h"
#include "runner/EndlessRunnerScreen.h"
#include "runner/EndlessRunnerSettings.h"

namespace bw {

class EndlessRunnerPauseView : public EndlessRunnerView<EndlessRunnerPauseScreen> {
 public:
  void Initialize(EndlessRunnerSettings& settings);
  EndlessRunnerSettings* Settings() const { return _endlessRunnerSettings; }

 protected:
  void InitializeScreen(EndlessRunnerPauseScreen& screen) override;

 private:
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;
};

}  // namespace bw
