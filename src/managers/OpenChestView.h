// The chest opening: a chest drops in, opens, and deals its manager cards one at a time, each card counting its
// tokens into the manager's bar; a summary of the chest's cards follows, then the next chest of the opening.
// The tokens were added before the screen opened: it only presents them. Chests asked for while it is open wait
// their turn after the ones already queued.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Graphic.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "managers/ManagerContentPackOffer.h"
#include "managers/ManagerTokensReward.h"
#include "presentation/screens/View.h"
#include "presentation/screens/WelcomeBackStepAside.h"

namespace bw {

class AudioClip;
class Chest;
class GeneratorManagerController;
class ManagerLevelUpView;
class ManagerPanel;
class OpenChestView;
class RewardTokenPanel;

class OpenChestScreen : public ScreenBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(OpenChestView& context) { _context.Reset(&context); }
  bool IsVisible() const override { return _isVisible; }
  // The chests of one opening, in order. While the screen is visible they join the queue instead, and the
  // answer is false.
  bool Show(ManagerContentPack& pack, std::vector<std::shared_ptr<IRewardController>> rewards);
  bool Show() override;
  void Hide() override;
  // Refused until the summary of the last chest is complete.
  bool Back() override;
  // A tap: completes the running animation, or goes on to the next card, the summary, the next chest or the end.
  void Next();

  const std::vector<ManagerTokensRewardAmount>& Cards() const { return _tokens; }
  int CurrentRewardIndex() const { return _currentRewardIndex; }
  bool OnSummary() const { return _nextChestOnNext && !_instantiatingResumePanels; }
  size_t QueuedChests() const { return contentPackRewardsToShow.size(); }
  bool Animating() const { return _chestTween.IsActive(); }
  Chest* GetChest() const { return _chest.Get(); }
  ManagerPanel* Card() const { return _managerPanel.Get(); }
  std::vector<RewardTokenPanel*> SummaryPanels() const;

 protected:
  void OnDestroy() override;

 private:
  struct QueuedChest {
    std::string viewKey;
    std::shared_ptr<IRewardController> reward;
  };
  struct KeptPanel {
    Handle<RewardTokenPanel> panel;
    std::string rarity;
  };

  void Queue(ManagerContentPack& pack, std::vector<std::shared_ptr<IRewardController>>& rewards);
  void TakeNextChest();
  void SetCurrentCards();
  void ChestFirstState();
  void UpdateRewardCounterPanel(size_t n);
  void PlayShow(std::function<void()> then);
  void WaitForChest();
  void DropChest();
  void ChestLanded();
  void ShowCurrentReward();
  Tween& DOTokensValue(double progress, int level, int amount, GeneratorManagerController& manager, float duration);
  void EmptyChest();
  void SetRewardResume();
  void ShowTapHint();
  void HideTapHint();
  void SetBackdropActive(bool active);
  float Heights(float y) const;
  GeneratorManagerController* ManagerOf(const ManagerTokensRewardAmount& card) const;
  int QueuedTokensOf(const GeneratorManagerController& manager) const;

  Ref<Graphic> _background, _foreground, _pattern;
  Ref<Object> _panel;
  Ref<Object> _nextTrigger;
  Ref<Object> _tapToContinueText;
  Ref<Object> _chestContainer;
  Ref<Object> _shadowTransform;
  Ref<Graphic> _shadowImage;
  Ref<ManagerPanel> _managerPanel;
  Ref<Graphic> _rewardOverlay;
  Ref<ParticleSystem> rewardParticles;
  Ref<Object> _rewardCounterPanel;
  Ref<Text> _rewardCounterText;
  Ref<Object> _rewardResumePanel;
  Ref<Object> _rewardResumeContainer;
  std::string _tokenPanelPrefix = "ManagerTokenRewardPanel_";

  Handle<Chest> _chest;
  std::string _chestKey;
  OperationPtr _chestLoad;
  TweenHandle _chestTween;
  Subscription _celebration;  // while a manager's celebration over the card is on its way or open
  bool _hintDue = false;
  int _currentRewardIndex = 0;
  bool _nextChestOnNext = false;
  bool _instantiatingResumePanels = false;
  bool _currentPanelVisible = false;
  std::vector<ManagerTokensRewardAmount> _tokens;
  Handle<OpenChestView> _context;
  bool _isVisible = false;
  glm::vec2 _panelEndScale{1, 1};
  QueuedChest _current;
  std::deque<QueuedChest> contentPackRewardsToShow;
  std::vector<KeptPanel> _rewardTokenPanels;
  std::vector<AudioClip*> _cardsSfx;
  bool _waitingForChest = false;
  bool _chestOpened = false;
  // Bumped for every summary, so a panel arriving for an older one is not counted in.
  int _summary = 0;
};

class OpenChestView : public View<OpenChestScreen>, public IManagerChestOpener {
 public:
  void Describe(Fields& f) override;
  // onHide runs once the screen that took these chests has hidden.
  void Show(ManagerContentPack& pack, std::vector<std::shared_ptr<IRewardController>> rewards,
            std::function<void()> onHide = {});
  void OpenChests(ManagerContentPack& pack, std::vector<std::unique_ptr<IRewardController>> rewards,
                  std::function<void()> onHide) override;
  GeneratorManagersModule* GetGeneratorManagersModule() const { return _generatorManagersModule.Get(); }
  ManagerLevelUpView* GetManagerLevelUpView() const { return _managerLevelUpView.Get(); }
  void HideEnd() override;

 protected:
  void Start() override;
  void InitializeScreen(OpenChestScreen& screen) override;

 private:
  AssetRef<GeneratorManagersModule> _generatorManagersModule;
  Ref<ManagerLevelUpView> _managerLevelUpView;
  std::vector<std::function<void()>> _onHideOnce;
  // The welcome-back screen takes the stage: the chest steps aside until it has gone.
  WelcomeBackStepAside _stepAside;
};

}  // namespace bw
