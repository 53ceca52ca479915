// Completes on a successful store purchase (of anything, or of one store product), or at a check when the store
// already holds a receipt for that product.
#pragma once
#include <string>

#include "monetisation/store/InAppPurchasesModule.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

class PurchaseCondition : public ICondition {
 public:
  PurchaseCondition() = default;
  explicit PurchaseCondition(InAppPurchasesModule* module) { _inAppPurchasesModule.Set(module); }
  InAppPurchasesModule* Module() const { return _inAppPurchasesModule.Get(); }
  bool UseProductId() const { return _useProductId; }
  const std::string& ProductId() const { return _productId; }
  void SetProduct(std::string productId) {
    _useProductId = true;
    _productId = std::move(productId);
  }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double, double) override { throw NotImplemented(kNoProgress); }
  // The config carries the module only, so a condition read from it counts any purchase.
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_inAppPurchasesModule", "inAppPurchasesModule", _inAppPurchasesModule, ConfigRule::Required);
    f("_useProductId", _useProductId);
    f("_productId", _productId);
  }

 private:
  AssetRef<InAppPurchasesModule> _inAppPurchasesModule;
  bool _useProductId = false;
  std::string _productId;
};

class PurchaseConditionController : public ConditionControllerBase {
 public:
  explicit PurchaseConditionController(PurchaseCondition& condition) : _condition(condition) {}
  ~PurchaseConditionController() override { Dispose(); }
  double Progress() const override { return _completed ? 1 : 0; }
  double CompleteValue() const override { return 1; }
  bool Check() override;
  bool Start() override;
  void Stop() override;
  void Reset() override {}
  void Dispose() override;

 private:
  void Listen();
  void OnEnd(const InAppPurchaseResult* result);
  PurchaseCondition& _condition;
  bool _completed = false;
  Subscription _initWatch;
  Subscription _endWatch;
};

}  // namespace bw
