// The runner's pause: a screen over the stopped road until the player resumes; off the screen stack like the title.
#pragma once
#include "presentation/screens/View.h"
#include "runner/EndlessRunnerPauseScreen.h"
#include "runner/EndlessRunnerSettings.h"

namespace bw {

class EndlessRunnerPauseView : public View<EndlessRunnerPauseScreen> {
 public:
  void Describe(Fields& fields) override {
    View::Describe(fields);
    fields("_viewKey", _viewKey);
  }
  std::string AssetKey() const override { return _viewKey; }
  void Initialize(EndlessRunnerSettings& settings);
  EndlessRunnerSettings* Settings() const { return _endlessRunnerSettings; }

 protected:
  void InitializeScreen(EndlessRunnerPauseScreen& screen) override;

 private:
  std::string _viewKey;
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;
};

}  // namespace bw
