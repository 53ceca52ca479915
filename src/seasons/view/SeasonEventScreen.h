// The season popup: the season's level with its experience bar, the time left, the track of tiers built from the
// season's own tier panel, a few a frame from the top, with the skip-tier bar riding at the last tier reached, the
// pass button, and a slot for the event games' panels. Tiers reached since the track last showed them light up one
// by one as the bar slides over them. It holds the season it shows, so a season that ends under it stays readable
// while it closes.
#pragma once
#include <memory>
#include <vector>

#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/ScrollView.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/assets/RequestPacer.h"
#include "presentation/buttons/Button.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"
#include "seasons/view/NonUnlockedSeasonRewardTierTooltip.h"
#include "seasons/view/SeasonEventsStylesheet.h"
#include "seasons/view/SeasonPassButton.h"
#include "seasons/view/SkipTierPanel.h"

namespace bw {

class SeasonEvent;
class SeasonEventView;
class SeasonRewardTierPanel;

class SeasonEventScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(SeasonEventView& view);
  // False, changing nothing, while the screen is visible or hiding.
  bool Show(std::shared_ptr<SeasonEvent> season, const SeasonEventViewModel& skin);
  void Hide() override;
  void Dispose();
  void ShowSeasonPass();

  SeasonEventView* GetView() const { return _view.Get(); }
  RewardViewModelStylesheet* RewardViewModels() const { return _rewardViewModelStylesheet.Get(); }
  const SeasonEventViewModel& Skin() const { return _skin; }
  SeasonEvent* Season() const { return _season.get(); }
  const std::vector<Handle<SeasonRewardTierPanel>>& TierPanels() const { return _tierPanels; }
  // Where the event games' panels go.
  Object* EventGamesSlot() const { return _eventGamesSlot.Get(); }
  bool PanelsReady() const { return _panelsReady; }
  // How many tiers, from the first, the track shows as reached; the bar sits on the last of them.
  int LastAnimatedTierAmount() const { return _lastAnimatedTierAmount; }
  bool BarMoving() const { return _skipTierPanelTween.IsActive(); }
  SkipTierPanel* GetSkipTierPanel() const { return _skipTierPanel.Get(); }

 protected:
  void OnShowAnimationEnd() override;
  void OnDestroy() override { Dispose(); }

 private:
  bool Show() override { return false; }
  void BuildTiers();
  void RequestTier(size_t i);
  void OnTierArrived(size_t i, SeasonRewardTierPanel* panel);
  void OnTiersArrived();
  void RefreshTiers();
  void RefreshTier(size_t i);
  void RefreshProgress();
  void RefreshPass();
  void RefreshTimes();
  float ContentTargetY(int tier) const;
  void InitialScrollAnimation();
  void StopScrollAnimation();
  bool NeedsPanelAnimation() const;
  void TryStartPanelAnimation();
  void PanelAnimationStep();
  void EndPanelAnimation();
  void PlaceSkipTierPanel();
  void HideSkipTierPanel();
  void TryUpdateSkipTierButton();
  void OnSeasonEnd();

  Ref<Object> _tiersParent;
  Ref<ScrollView> _scrollView;
  AssetRef<RewardViewModelStylesheet> _rewardViewModelStylesheet;
  Ref<Text> _progressText;
  Ref<Text> _levelText;
  // The experience bar's fill, whose right anchor is the share of the level reached.
  Ref<Object> _progressFill;
  Ref<Object> _nextLevelPanel;
  Ref<LocalizedText> _remainingTimeText;
  Ref<SkipTierPanel> _skipTierPanel;
  Ref<NonUnlockedSeasonRewardTierTooltip> _nonUnlockedSeasonRewardTierTooltip;
  Ref<Object> _raycastBlocker;
  float _skipTierPanelMovementTimePerTierPanel = 0.3f;
  Ref<SeasonPassButton> _seasonPassButton;
  Ref<Object> _seasonPassOwned;
  Ref<Object> _eventGamesSlot;
  float _tierPanelSpacing = 16;

  Handle<SeasonEventView> _view;
  std::shared_ptr<SeasonEvent> _season;
  SeasonEventViewModel _skin;
  std::vector<Handle<SeasonRewardTierPanel>> _tierPanels;
  std::vector<OperationPtr> _tierLoads;
  RequestPacer _pacer;
  int _tiersArrived = 0;
  // How far down the ladder the tiers arrived so far reach, and the first one's step, which the rest take.
  float _ladderHeight = 0;
  float _tierStep = 0;
  bool _panelsReady = false;
  bool _animationEnded = false;
  int _lastAnimatedTierAmount = 1;
  // Where the bar sits on its tier, as authored on its follower.
  glm::vec2 _skipTierPanelOffset{0, 0};
  TweenHandle _skipTierPanelTween;
  TweenHandle _scrollTween;
  bool _scrollAnimationKilled = false;
  std::vector<Subscription> _subscriptions;
  RoutineHandle _clock;
};

}  // namespace bw
