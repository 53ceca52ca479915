// A timed discount: its definition (a calendar range, or a begin condition and an end timer; the products it
// covers) and the controller that runs one discount, raising its begin and end.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "primitives/conditions/MultipleConditions.h"
#include "primitives/timers/Timer.h"

namespace bw {

class InAppPurchaseProduct;
class InAppPurchasesModule;

enum class EActivationMode { None = 0, DateTimeRange = 1, BeginsWithCondition = 2 };
BW_ENUM_NAMES(EActivationMode, "None", "DateTimeRange", "BeginsWithCondition")

class Discount : public Describable {
 public:
  void Describe(Fields& fields) override;
  const std::string& Key() const { return _key; }
  bool DefineCoveredProducts() const { return _defineCoveredProducts; }
  const std::vector<AssetRef<InAppPurchaseProduct>>& CoveredProducts() const { return _coveredProducts; }
  EActivationMode ActivationMode() const { return _activationMode; }
  // A calendar range (a DateRangeCondition, or any condition that completes and ends on its own).
  ICondition* DateRangeCondition() const { return _dateRangeCondition.get(); }
  ICondition* BeginCondition() const { return _beginCondition.get(); }
  Timer* EndTimer() const { return _endTimer.get(); }

  std::string _key;
  bool _defineCoveredProducts = false;
  std::vector<AssetRef<InAppPurchaseProduct>> _coveredProducts;
  EActivationMode _activationMode = EActivationMode::None;
  std::unique_ptr<ICondition> _dateRangeCondition;
  std::unique_ptr<ICondition> _beginCondition;
  std::unique_ptr<Timer> _endTimer;
};

class DiscountController : public Owner {
 public:
  DiscountController(InAppPurchasesModule& context, Discount& model);
  ~DiscountController() override;
  Discount& Model() const { return _model; }
  bool IsActive() const { return _isActive; }
  IConditionController* ActivationConditionController() const { return _activationConditionController.get(); }
  Event<DiscountController&> OnDiscountBegin;
  Event<DiscountController&> OnDiscountEnd;

  // True only when a condition discount began at once, so the caller saves.
  bool Init();
  // Resumes a condition discount whose saved end is endTime on the real-time clock.
  bool Init(float endTime);
  void Dispose();

 private:
  void OnBeginConditionComplete();
  void OnDateRangeProgress();
  void StartRun(std::optional<float> endTime);
  void OnEndTimer();
  void DropCondition();
  void SaveModule();

  Handle<InAppPurchasesModule> _context;
  Discount& _model;
  bool _isActive = false;
  std::unique_ptr<IConditionController> _activationConditionController;
  Subscription _timerEnd;
  bool _disposed = false;
};

}  // namespace bw
