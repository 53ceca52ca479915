// A building as authored (unlock condition, prices, duration, rewards, skip and ad values) and its state at run
// time: unlocking, buying an upgrade, the upgrade timer, ending it, and cutting it short with currency or ads.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/holders/Blocks.h"

namespace bw {

class BuildingController;
class BuildingsController;
class Engine;
struct BuildingData;

// One currency of an upgrade price, with its amount as an equation of the current level.
struct BuildingPrice : Describable {
  AssetRef<CurrencyController> _currency;
  std::unique_ptr<IEquation> _equation;
  void Describe(Fields& f) override {
    f.Required("_currency", _currency);
    f("_equation", _equation);
  }
};

using BuildingPriceAmounts = std::vector<std::pair<CurrencyController*, double>>;

class BuildingModel : public Asset {
 public:
  ~BuildingModel() override;
  void Describe(Fields& f) override;
  // The asset's name: save records, styles and panels find the building under it.
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }

  // Made on first use and shared by every feature that reaches the building through its model.
  BuildingController& Controller();
  BuildingController* ExistingController() const { return _controller.get(); }
  void Dispose();

  // The price of a level, coloured per currency by whether it can be paid; "Modal_Free" when nothing is due.
  std::string GetCostText(Engine& engine, int level, Color canBuyColor, Color cannotBuyColor) const;

  ICondition* UnlockCondition() const { return _unlockCondition.get(); }
  const std::vector<BuildingPrice>& UpgradePrices() const { return _upgradePrices; }
  IEquation* UpgradeDuration() const { return _upgradeDuration.get(); }
  IReward* UpgradeReward() const { return _upgradeReward.get(); }
  bool DistinctBuildMechanic() const { return _distinctBuildMechanic; }
  IReward* BuildReward() const { return _buildReward.get(); }
  CurrencyController* ReduceTimeCurrency() const { return _reduceTimeCurrency.Get(); }
  double ReduceTimeCostPerMinute() const { return _reduceTimeCostPerMinute; }
  float AdTimeReduction() const { return _adTimeReduction; }
  float AdSkipTime() const { return _adSkipTime; }
  IEquation* MaxVideosAllowedEquation() const { return _maxVideosAllowedEquation.get(); }

  std::unique_ptr<ICondition> _unlockCondition;
  std::vector<BuildingPrice> _upgradePrices;
  std::unique_ptr<IEquation> _upgradeDuration;
  std::unique_ptr<IReward> _upgradeReward;
  bool _distinctBuildMechanic = false;
  std::unique_ptr<IReward> _buildReward;
  AssetRef<CurrencyController> _reduceTimeCurrency;
  double _reduceTimeCostPerMinute = 0;
  float _adTimeReduction = 0;
  float _adSkipTime = 0;
  std::unique_ptr<IEquation> _maxVideosAllowedEquation;

 private:
  std::string _key;
  std::unique_ptr<BuildingController> _controller;
};

class BuildingController : public Owner {
 public:
  // Far beyond any authored ladder, and far enough below the integer's end that an upgrade cannot overflow it.
  static constexpr int kMostLevel = 1000000;

  explicit BuildingController(BuildingModel& model) : _model(&model) {}
  ~BuildingController() override { Dispose(); }

  Event<BuildingController&> OnUnlock;
  Event<BuildingController&, int> OnLevelChange;
  Event<BuildingController&> OnCanEndUpgrade;
  Event<BuildingController&> OnPurchaseUpgrade;

  // Restores from the saved record when there is one, and starts watching the unlock condition. What no play
  // could have saved (a negative level, a timer longer than the upgrade) is mended and named in `mended`.
  void Setup(BuildingsController& context, const BuildingData* data, std::string* mended = nullptr);

  BuildingModel& Model() const { return *_model; }
  BuildingsController* Context() const { return _context.Get(); }
  bool Unlocked() const { return _unlocked; }
  int Level() const { return _level; }
  bool Upgrading() const { return _upgrading; }
  float RemainingUpgradeTime() const { return _remainingUpgradeTime; }
  float CurrentUpgradeTime() const { return _currentUpgradeTime; }
  int TimesWatchedVideo() const { return _timesWatchedVideo; }
  IEquation* MaxVideosAllowedEquation() const { return _maxVideosAllowedEquation; }
  // The debug commands lift the ad limit with an equation of their own and put the model's back.
  void SetMaxVideosAllowedEquation(IEquation* equation) { _maxVideosAllowedEquation = equation; }

  bool CanEndUpgrade() const { return _upgrading && _remainingUpgradeTime <= 0; }
  bool CanPurchaseUpgrade() const { return !_upgrading && CanPay(GetPrice()); }
  BuildingPriceAmounts GetPrice() const;
  static bool CanPay(const BuildingPriceAmounts& price);
  // Per started minute of what is left; time that ran below zero costs nothing.
  double GetSkipCost() const;
  bool CanAffordSkipTime() const;
  bool CanWatchReduceUnlockTimeVideo() const;

  bool Purchase();
  bool EndUpgrade();
  void PurchaseSkipTime();
  // Always false: the panel reads the new state instead.
  bool VideoReduceUnlockTime();
  void ReduceRemainingUpgradeTime(float seconds);
  void Dispose();

 private:
  float Duration() const;
  void TakeReward(IReward* reward);
  Engine* ModuleEngine() const;  // for the change that a purchase saves

  BuildingModel* _model;
  Handle<BuildingsController> _context;
  bool _unlocked = false;
  int _level = 0;
  float _remainingUpgradeTime = 0;
  bool _upgrading = false;
  float _currentUpgradeTime = 0;
  int _timesWatchedVideo = 0;
  std::unique_ptr<IConditionController> _unlockConditionController;
  IEquation* _maxVideosAllowedEquation = nullptr;
};

}  // namespace bw
