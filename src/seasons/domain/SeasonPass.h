// A season's pass: a store product that opens the premium track and every tier. A store result that arrives
// once its season has ended is not applied to it.
#pragma once
#include <functional>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "monetisation/store/InAppPurchaseResult.h"

namespace bw {

class InAppPurchaseProduct;
class InAppPurchasesModule;

class SeasonPass : public Owner {
 public:
  SeasonPass(bool obtained, InAppPurchaseProduct* product, InAppPurchasesModule* module);
  Event<> OnObtain;

  bool Obtained() const { return _obtained; }
  InAppPurchaseProduct* GetInAppPurchaseProduct() const { return _inAppPurchaseProduct.Get(); }
  void Obtain();
  // Asks the store for the pass; onCompletePurchase hears the result once (null when refused or when the season
  // ended meanwhile), after a success has obtained the pass.
  void Purchase(std::function<void(const InAppPurchaseResult*)> onCompletePurchase);
  // The season ended: later purchases are refused and results in flight are dropped.
  void Close() { _closed = true; }
  bool Closed() const { return _closed; }
  void Dispose();

 private:
  bool _obtained = false;
  bool _closed = false;
  Handle<InAppPurchaseProduct> _inAppPurchaseProduct;
  Handle<InAppPurchasesModule> _inAppPurchasesModule;
};

}  // namespace bw
