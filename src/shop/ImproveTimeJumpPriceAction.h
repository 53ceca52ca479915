// An action that makes one of the shop's time jumps cheaper by a step. Each execution is one step, whatever
// levels it is given, and the price keeps it only for the run, so it belongs on a one-off event, never on an
// improvement that is replayed at each scene load.
#pragma once
#include <memory>

#include "primitives/holders/ConfigHolder.h"
#include "shop/ShopModule.h"

namespace bw {

class ImproveTimeJumpPriceAction : public IAction {
 public:
  ImproveTimeJumpPriceAction() = default;
  ImproveTimeJumpPriceAction(ShopModule* shopModule, TimeJump* timeJump, float improveFactorSubstract)
      : _improveFactorSubstract(improveFactorSubstract) {
    _shopModule.Set(shopModule);
    _timeJump.Set(timeJump);
  }
  ShopModule* GetShopModule() const { return _shopModule.Get(); }
  TimeJump* GetTimeJump() const { return _timeJump.Get(); }
  float ImproveFactorSubstract() const { return _improveFactorSubstract; }
  std::unique_ptr<IActionController> GetController() override;
  void Describe(Fields& fields) override;

 private:
  AssetRef<ShopModule> _shopModule;
  AssetRef<TimeJump> _timeJump;
  float _improveFactorSubstract = 0;
};

class ImproveTimeJumpPriceActionController : public IActionController {
 public:
  explicit ImproveTimeJumpPriceActionController(ImproveTimeJumpPriceAction& action) : _action(action) {}
  // False without a time jump to make cheaper.
  bool Execute(const std::vector<double>& args) override;

 private:
  ImproveTimeJumpPriceAction& _action;
};

}  // namespace bw
