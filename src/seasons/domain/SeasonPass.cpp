// The pass's purchase through the store and the grant on success.
#include "seasons/domain/SeasonPass.h"

#include "engine/core/Log.h"
#include "monetisation/store/InAppPurchaseProduct.h"
#include "monetisation/store/InAppPurchasesModule.h"

namespace bw {

SeasonPass::SeasonPass(bool obtained, InAppPurchaseProduct* product, InAppPurchasesModule* module)
    : _obtained(obtained), _inAppPurchaseProduct(product), _inAppPurchasesModule(module) {}

void SeasonPass::Obtain() {
  _obtained = true;
  OnObtain.Raise();
}

void SeasonPass::Purchase(std::function<void(const InAppPurchaseResult*)> onCompletePurchase) {
  auto* product = _inAppPurchaseProduct.Get();
  if (_closed || !product) {
    if (onCompletePurchase) onCompletePurchase(nullptr);
    return;
  }
  product->Purchase([this, watch = Watch(), done = std::move(onCompletePurchase)](const InAppPurchaseResult* result) {
    if (!watch.Alive() || _closed) {
      Log::Warn("SeasonPass", "A pass purchase ended after its season had ended; it is not applied");
      if (done) done(nullptr);
      return;
    }
    if (result && result->IsSuccess()) Obtain();
    if (done) done(result);
  });
}

void SeasonPass::Dispose() {
  OnObtain.Clear();
  _inAppPurchaseProduct.Reset();
  _inAppPurchasesModule.Reset();
}

}  // namespace bw
