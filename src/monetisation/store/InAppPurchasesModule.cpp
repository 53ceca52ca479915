// The in-app purchases module's order of set-up, initialisation and stop, and its look-ups.
#include "monetisation/store/InAppPurchasesModule.h"

#include <algorithm>

#include "framework/time/TimeHelper.h"

namespace bw {

// Brings the provider and the module's parts up and down in a fixed order, and looks up products,
// saved discounts and granted transactions. Set-up gives the provider its module and relays its
// purchase ends; initialisation starts the provider before the parts, and disposal goes the other
// way round. The save data holds both the running discounts, rebuilt by Fill, and the granted
// transactions, changed by NoteGranted.
BW_REGISTER_TYPE(Asset, InAppPurchasesModule, "InAppPurchasesModule");
BW_REGISTER_TYPE(Asset, InAppPurchasesSettings, "InAppPurchasesSettings");

void InAppPurchasesSettings::Describe(Fields& fields) {
  PersistenceSettings::Describe(fields);
  fields("_productsCatalog", _productsCatalog);
  fields("_discounts", _discounts);
  fields("_provider", _provider);
  fields("_autoCompletePurchase", _autoCompletePurchase);
}

InAppPurchaseProduct* InAppPurchasesSettings::GetProductByKey(const std::string& key) const {
  for (const auto& product : _productsCatalog)
    if (product && product->Key() == key) return product.Get();
  return nullptr;
}

InAppPurchaseProduct* InAppPurchasesSettings::GetProductByProductId(const std::string& productId) const {
  for (const auto& product : _productsCatalog) {
    if (!product) continue;
    if (product->MainProductData().Id() == productId) return product.Get();
    // A discount identifier counts only while the product is marked as having a discount product.
    if (product->HasDiscountProduct() && product->DiscountProductData().Id() == productId) return product.Get();
  }
  return nullptr;
}

const DiscountData* InAppPurchasesSaveData::GetDiscountByKey(const std::string& key) const {
  for (const auto& entry : _activeDiscounts)
    if (entry._key == key) return &entry;
  return nullptr;
}

void InAppPurchasesSaveData::Fill(InAppPurchasesModule& context) {
  auto* discounts = context.DiscountsController();
  Engine* engine = context.GetEngine();
  // Leaves before the clear, so the entries already held survive when there is nothing to rebuild
  // them from.
  if (!discounts || !engine) return;
  _activeDiscounts.clear();
  auto& time = engine->Service<TimeHelper>();
  for (const auto& running : discounts->GetCurrentDiscountsWithPersistence()) {
    Timer* timer = running->Model().EndTimer();
    DiscountData entry;
    entry._key = running->Model().Key();
    // Real time counts from startup and means nothing in the next run, so the end is kept as a
    // timestamp; the discounts controller's Init converts it back.
    entry._endTimestamp = timer ? time.RealTimeToTimestamp(timer->EndTime()) : 0;
    _activeDiscounts.push_back(std::move(entry));
  }
}

bool InAppPurchasesModule::IsGranted(const std::string& transactionId) {
  auto* persistence = Persistence();
  if (!persistence || transactionId.empty()) return false;
  const auto& granted = persistence->Data()._grantedTransactions;
  return std::find(granted.begin(), granted.end(), transactionId) != granted.end();
}

void InAppPurchasesModule::NoteGranted(const std::string& transactionId) {
  auto* persistence = Persistence();
  // Noting a transaction twice changes nothing, so repeats cannot push older ones out of the list.
  if (!persistence || transactionId.empty() || IsGranted(transactionId)) return;
  auto& granted = persistence->Data()._grantedTransactions;
  granted.push_back(transactionId);
  // With 33 entries the range ends one past the first, so only the oldest goes.
  if (granted.size() > kGrantedKept) granted.erase(granted.begin(), granted.end() - kGrantedKept);
  persistence->Save();
}

void InAppPurchasesModule::SetupParts(InAppPurchasesSettings& settings) {
  if (auto* provider = settings.Provider()) {
    provider->Setup(*this);
    // Set-up can run again over the same provider; dropping the former watch keeps each purchase
    // end relayed once.
    _purchaseEnd.Remove();
    _purchaseEnd = provider->OnInAppPurchaseEnd.Subscribe(*this, [this](const InAppPurchaseResult* result) {
      // A null result is not relayed, while a cancelled purchase is, as false.
      if (result) IPurchaseResultSource::OnInAppPurchaseEnd.Raise(result->IsSuccess());
    });
  }
  SetupEachPart();
}

void InAppPurchasesModule::InitParts() {
  if (auto* provider = Controller()) provider->Init();
  InitEachPart();
}

void InAppPurchasesModule::DisposeParts() {
  DisposeEachPart();
  // Removed before the provider is disposed, so an end raised during its disposal is not relayed.
  _purchaseEnd.Remove();
  if (auto* provider = Controller()) provider->Dispose();
}

}  // namespace bw
