// The runner's title screen: the level, its three missions with their claims, the season's level and progress,
// the game's energy, the wait for the next when it is short of a ride, and time left, and start (or retry), next
// level and leave.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "runner/EndlessRunnerScreen.h"

namespace bw {

class EndlessRunnerGameTitleView;
class EndlessRunnerGameMissionPanel;
class EndlessRunnerGameTittleBackground;
class EndlessRunnerController;

class EndlessRunnerGameTitleScreen : public EndlessRunnerScreen {
 public:
  void Describe(Fields& fields) override;
  void Setup(EndlessRunnerGameTitleView& context);
  bool Show() override;
  void Hide() override;

  void StartGame();
  void NextGameLevel();
  void CloseEventGameScene();
  void UpdatePanel();
  bool ActionsTaken() const { return _actionTaken; }

 protected:
  void OnDestroy() override;

 private:
  EndlessRunnerController* Controller() const;
  void UpdateButtons();
  void UpdateLevelText();
  void UpdateExperienceAmount();
  void UpdateEnergyText();
  void RefreshNextEnergy();
  void StopBackground();
  void FlushClaims();

  Ref<Text> _eventEnergyText;
  Ref<LocalizedText> _nextEnergyText;
  Ref<Slider> _seasonProgressSlider;
  Ref<Text> _seasonProgressText;
  Ref<Object> _seasonNextLevelPanel;
  Ref<Text> _seasonNextLevelText;
  Ref<Object> _backgroundParent;
  Ref<LocalizedText> _levelText;
  std::vector<Ref<EndlessRunnerGameMissionPanel>> _endlessRunnerGameMissionPanels;
  Ref<Button> _startButton;
  Ref<Text> _startCost;
  Ref<Button> _retryButton;
  Ref<Text> _retryCost;
  Ref<Button> _nextButton;
  float _duration = 0.35f;
  float _offset = 0.1f;
  float _distance = 14;
  // Set by start, retry and leave: a second tap during the hide or the scene change does nothing.
  bool _actionTaken = false;
  // Shown while the energy is short of a ride; its end enables the ride again.
  bool _waitingForEnergy = false;
  EndlessRunnerGameTitleView* _context = nullptr;
  Handle<Component> _contextOwner;
  Handle<EndlessRunnerGameTittleBackground> _background;
};

}  // namespace bw
