// The wheel popup's scene-side view: it makes the popup, hands it the scene's reward popup, ads, header and
// tooltip, hides parts of the HUD and shows the tickets counter while it is open, and restores them after.
#pragma once
#include <vector>

#include "liveops/spinwheel/SpinWheelModule.h"
#include "liveops/spinwheel/SpinWheelScreen.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "presentation/reward/RewardView.h"
#include "presentation/screens/View.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "presentation/tooltip/Header.h"

namespace bw {

class SpinWheelView : public View<SpinWheelScreen> {
 public:
  void Describe(Fields& f) override;
  void Show();
  void HideStart() override;
  void HideEnd() override;

  SpinWheelModule* GetSpinWheelModule() const { return _spinWheelModule.Get(); }
  RewardView* GetRewardView() const { return _rewardView.Get(); }
  AdView* GetAdView() const { return _adView.Get(); }
  Header* GetHeader() const { return _header.Get(); }
  ActionFailedTooltip* CannotBuyTooltip() const { return _notEnoughCurrencyTooltip.Get(); }
  const std::vector<Ref<Object>>& ObjectsToDisable() const { return _objectsToDisable; }
  const std::vector<bool>& PreviousObjectsToDisableActive() const { return _previousObjectsToDisableActive; }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  Event<> OnEnableChange;

 protected:
  void Start() override;
  void InitializeScreen(SpinWheelScreen& screen) override;

 private:
  AssetRef<SpinWheelModule> _spinWheelModule;
  Ref<RewardView> _rewardView;
  Ref<AdView> _adView;
  Ref<Header> _header;
  std::vector<Ref<Object>> _objectsToDisable;
  Ref<Object> _spinWheelTicketsPanel;
  Ref<ActionFailedTooltip> _notEnoughCurrencyTooltip;
  bool _enabled = true;
  std::vector<bool> _previousObjectsToDisableActive;
  bool _previousSpinWheelTicketPanelActive = false;
  Subscription _initialize, _setChange;

  void NameSectors();
};

}  // namespace bw
