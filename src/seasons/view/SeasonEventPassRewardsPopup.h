// SeasonEventPassRewardsPopup: what the season's premium row holds, over the pass offer: one panel for each kind
// of reward with the amounts of that kind added up, the season's exclusive manager first. A premium reward of a
// kind it does not list is logged and left out.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerTrigger.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "managers/ManagerInfoView.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class Localization;
class SeasonEventPassRewardPanel;
class SeasonRewardTier;

// One kind of premium reward as the popup lists it.
class ISeasonEventPassRewardData {
 public:
  virtual ~ISeasonEventPassRewardData() = default;
  // The first premium reward of this kind, which stands for all of them.
  virtual IRewardController& Controller() const = 0;
  virtual IRewardViewModel& ViewModel() const = 0;
  virtual void AddQuantity(int quantity) = 0;
  virtual int Quantity() const = 0;
  virtual std::string Text(const Localization& terms) const = 0;
};

class SeasonEventPassRewardData : public ISeasonEventPassRewardData {
 public:
  SeasonEventPassRewardData(IRewardController& controller, IRewardViewModel& viewModel, int quantity)
      : _quantity(quantity), _controller(controller), _viewModel(viewModel) {}
  IRewardController& Controller() const override { return _controller; }
  IRewardViewModel& ViewModel() const override { return _viewModel; }
  void AddQuantity(int quantity) override { _quantity += quantity; }
  int Quantity() const override { return _quantity; }
  // "x30 Wheel tickets", the count in the strong style.
  std::string Text(const Localization& terms) const override;

 private:
  int _quantity;
  IRewardController& _controller;
  IRewardViewModel& _viewModel;
};

// The season's own manager: named, not counted, however many tokens the tiers give.
class ManagerSeasonEventPassRewardData : public ISeasonEventPassRewardData {
 public:
  ManagerSeasonEventPassRewardData(IRewardController& controller, IRewardViewModel& viewModel)
      : _controller(controller), _viewModel(viewModel) {}
  IRewardController& Controller() const override { return _controller; }
  IRewardViewModel& ViewModel() const override { return _viewModel; }
  void AddQuantity(int) override {}
  int Quantity() const override { return _quantity; }
  std::string Text(const Localization& terms) const override;

 private:
  int _quantity = 0;
  IRewardController& _controller;
  IRewardViewModel& _viewModel;
};

class SeasonEventPassRewardsPopup : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  // Once per popup: gathers the tiers' premium rewards, makes their panels, then calls back.
  void Setup(const std::vector<SeasonRewardTier*>& seasonRewardTiers, std::function<void()> callback,
             ManagerInfoView* managerInfoView);
  void Show();
  void Hide();
  bool IsVisible() const { return _isVisible; }
  int Count() const { return _count; }
  // The filled slots in the order the panels show them.
  std::vector<ISeasonEventPassRewardData*> Rewards() const;
  const std::vector<Handle<SeasonEventPassRewardPanel>>& Panels() const { return _seasonEventPassRewardPanels; }
  // Raised when the closing motion has ended and the popup is about to be released.
  std::function<void()> onHidden;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void GatherRewards(const std::vector<SeasonRewardTier*>& tiers);
  void CreatePanels(std::function<void()> callback);
  void Fill(std::unique_ptr<ISeasonEventPassRewardData>& slot, IRewardController& controller,
            IRewardViewModel& viewModel, int amount);

  Ref<Object> _content;
  AssetRef<RewardViewModelStylesheet> _rewardViewModelStylesheet;
  Ref<Object> _popUpPanel;
  Ref<Image> _overlayImage;
  Ref<PointerTrigger> _closeEventTrigger;
  Subscription _closeClick;
  std::string _seasonEventPassRewardPanelTemplate;
  std::string _seasonEventPassManagerRewardPanelTemplate;

  std::unique_ptr<ISeasonEventPassRewardData> _exclusiveLegendaryChefReward;
  std::unique_ptr<ISeasonEventPassRewardData> _legendaryChefPacksReward;
  std::unique_ptr<ISeasonEventPassRewardData> _epicChefPacksReward;
  std::unique_ptr<ISeasonEventPassRewardData> _rareChefPacksReward;
  std::unique_ptr<ISeasonEventPassRewardData> _legendaryChefTokensReward;
  std::unique_ptr<ISeasonEventPassRewardData> _epicChefTokensReward;
  std::unique_ptr<ISeasonEventPassRewardData> _rareChefTokensReward;
  std::unique_ptr<ISeasonEventPassRewardData> _spinWheelTicketsReward;

  Handle<ManagerInfoView> _managerInfoView;
  std::vector<Handle<SeasonEventPassRewardPanel>> _seasonEventPassRewardPanels;
  std::vector<OperationPtr> _panelLoads;
  // The season's premium controllers as the panels read them, held while the popup lives.
  std::vector<std::shared_ptr<IRewardController>> _controllers;
  bool _isVisible = false;
  bool _isSetup = false;
  int _count = 0;
  TweenHandle _scaleTween;
};

}  // namespace bw
