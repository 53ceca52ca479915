// The season popup's scene-side view: it opens the season's own screen for a season, hides the HUD parts that
// would crowd it, shows the wheel tickets counter, and opens by itself when the player comes back from an event
// game of the running season.
#pragma once
#include <memory>
#include <vector>

#include "liveops/spinwheel/SpinWheelModule.h"
#include "presentation/reward/RewardView.h"
#include "presentation/screens/View.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "seasons/view/SeasonEventScreen.h"
#include "seasons/view/SeasonEventsStylesheet.h"

namespace bw {

class EventGameEnterView;
class SeasonPassView;
class SkipTierView;

class SeasonEventView : public View<SeasonEventScreen> {
 public:
  void Describe(Fields& f) override;
  std::string AssetKey() const override { return _assetKey; }
  void Show(std::shared_ptr<SeasonEvent> season, const SeasonEventViewModel& skin);
  // The running season with its skin; nothing without one.
  void ShowCurrent();
  void HideStart() override;
  void HideEnd() override;

  SeasonEventsModule* GetSeasonEventsModule() const { return _seasonEventsModule.Get(); }
  SeasonEventsStylesheet* Stylesheet() const { return _seasonEventsStylesheet.Get(); }
  RewardView* GetRewardView() const { return _rewardView.Get(); }
  SeasonPassView* GetSeasonPassView() const;
  SkipTierView* GetSkipTierView() const;
  EventGameEnterView* GetEventGameEnterView() const;
  ActionFailedTooltip* GetActionFailedTooltip() const { return _actionFailedTooltip.Get(); }
  const std::vector<Ref<Object>>& ObjectsToDisable() const { return _objectsToDisable; }
  const std::vector<bool>& PreviousObjectsToDisableActive() const { return _previousObjectsToDisableActive; }

 protected:
  void Start() override;
  void InitializeScreen(SeasonEventScreen& screen) override;

 private:
  void OpenCurrentEventAfterEventGame();
  void ShowTickets();
  void RideTicketsInScreen(SeasonEventScreen& screen);
  void ShowTicketsLate();

  AssetRef<SeasonEventsModule> _seasonEventsModule;
  AssetRef<SeasonEventsStylesheet> _seasonEventsStylesheet;
  AssetRef<SpinWheelModule> _spinWheelModule;
  Ref<RewardView> _rewardView;
  Ref<Component> _seasonPassView;
  Ref<Component> _skipTierView;
  Ref<Component> _eventGameEnterView;
  Ref<ActionFailedTooltip> _actionFailedTooltip;
  std::vector<Ref<Object>> _objectsToDisable;
  Ref<Object> _spinWheelTicketsPanel;
  std::vector<bool> _previousObjectsToDisableActive;
  bool _previousSpinWheelTicketPanelActive = false;
  bool _ticketsShown = false;
  // The tickets counter rides in the season screen while it is open, so it is lit with the screen and dimmed under
  // the popups over it; it goes back to its own place at the hide.
  Handle<Object> _ticketsParent;
  size_t _ticketsSiblingIndex = 0;
  Subscription _moduleReady;
  Subscription _wheelReady;
};

}  // namespace bw
