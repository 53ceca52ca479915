// The runner's title screen opener: a new title screen for every show, at the scene's start and after every run;
// it stands off the screen stack, so the back key never starts a run.
#pragma once
#include "presentation/flying/CurrencyExplossionEffect.h"
#include "runner/EndlessRunnerGameTitleScreen.h"
#include "runner/EndlessRunnerScreen.h"
#include "runner/EndlessRunnerSettings.h"

namespace bw {

class EndlessRunnerController;
class IEndlessRunnerHost;

class EndlessRunnerGameTitleView : public EndlessRunnerView<EndlessRunnerGameTitleScreen> {
 public:
  void Describe(Fields& fields) override {
    EndlessRunnerView::Describe(fields);
    fields("_progressBurst", _progressBurst);
  }
  // The stars a claim flies to the season's bar.
  CurrencyExplossionEffectPool* ProgressBurst() const { return _progressBurst.Get(); }
  void Initialize(EndlessRunnerSettings& settings, IEndlessRunnerHost& host);
  void Show();
  EndlessRunnerSettings* Settings() const { return _endlessRunnerSettings; }
  EndlessRunnerController* Controller() const;
  IEndlessRunnerHost* Host() const { return _host; }

 protected:
  void InitializeScreen(EndlessRunnerGameTitleScreen& screen) override;

 private:
  Ref<CurrencyExplossionEffectPool> _progressBurst;
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;
  IEndlessRunnerHost* _host = nullptr;
};

}  // namespace bw
