// The runner's title screen: the level, its three missions with their claims, the season's level and progress,
// the game's energy and time left, and start (or retry), next level and leave.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "presentation/screens/ScreenBehaviour.h"

namespace bw {

class EndlessRunnerGameTitleView;
class EndlessRunnerGameMissionPanel;
class EndlessRunnerGameTittleBackground;
class EndlessRunnerController;

class EndlessRunnerGameTitleScreen : public ScreenBehaviour {
 public:
  void Describe(Fields& fields) override;
  void Setup(EndlessRunnerGameTitleView& context);
  bool IsVisible() const override { return _isVisible; }
  bool Show() override;
  void Hide() override;
  // Off the stack, the back key never reaches it; should it, it would not start a free run.
  bool Back() override { return false; }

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
  void StopBackground();
  void FlushClaims();

  Ref<Text> _eventEnergyText;
  Ref<Slider> _seasonProgressSlider;
  Ref<Text> _seasonProgressText;
  Ref<Object> _seasonNextLevelPanel;
  Ref<Text> _seasonNextLevelText;
  Ref<Object> _backgroundParent;
  Ref<LocalizedText> _levelText;
  Ref<Object> _panel;
  std::vector<Ref<EndlessRunnerGameMissionPanel>> _endlessRunnerGameMissionPanels;
  Ref<Button> _startButton;
  Ref<Text> _startCost;
  Ref<Button> _retryButton;
  Ref<Text> _retryCost;
  Ref<Button> _nextButton;
  float _duration = 0.35f;
  float _offset = 0.1f;
  float _distance = 14;
  bool _isVisible = false;
  // Set by start, retry and leave: a second tap during the hide or the scene change does nothing.
  bool _actionTaken = false;
  EndlessRunnerGameTitleView* _context = nullptr;
  Handle<Component> _contextOwner;
  Handle<EndlessRunnerGameTittleBackground> _background;
};

}  // namespace bw
