// The in-app purchases facility: the catalogue of store products, the timed discounts and the provider that
// talks to the store, with the save file of the running discounts. The provider lives in the settings asset,
// so a connection made once stays made for the run, across restaurants.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/gamestate/GameStateModule.h"
#include "framework/modules/FeatureModule.h"
#include "framework/persistence/PersistenceManager.h"
#include "monetisation/store/Discount.h"
#include "monetisation/store/IInAppPurchasesProvider.h"
#include "monetisation/store/InAppPurchaseProduct.h"
#include "monetisation/store/InAppPurchasesDiscountsController.h"

namespace bw {

class InAppPurchasesModule;

class InAppPurchasesSettings : public PersistenceSettings {
 public:
  void Describe(Fields& fields) override;
  const std::vector<AssetRef<InAppPurchaseProduct>>& ProductsCatalog() const { return _productsCatalog; }
  std::vector<Discount>& Discounts() { return _discounts; }
  IInAppPurchasesProvider* Provider() const { return _provider.Get(); }
  void SetProvider(IInAppPurchasesProvider* provider) { _provider.Set(provider); }
  bool AutoCompletePurchase() const { return _autoCompletePurchase; }
  void SetAutoCompletePurchase(bool value) { _autoCompletePurchase = value; }
  void AddProduct(InAppPurchaseProduct* product) { _productsCatalog.emplace_back().Set(product); }
  InAppPurchaseProduct* GetProductByKey(const std::string& key) const;
  // By the main store identifier, or by a discount product's.
  InAppPurchaseProduct* GetProductByProductId(const std::string& productId) const;

 private:
  std::vector<AssetRef<InAppPurchaseProduct>> _productsCatalog;
  std::vector<Discount> _discounts;
  AssetRef<IInAppPurchasesProvider> _provider;
  bool _autoCompletePurchase = true;
};

struct DiscountData : Describable {
  std::string _key;
  double _endTimestamp = 0;
  const std::string& Key() const { return _key; }
  double EndTimestamp() const { return _endTimestamp; }
  void Describe(Fields& f) override {
    f("_key", _key);
    f("_endTimestamp", _endTimestamp);
  }
};

struct InAppPurchasesSaveData : ISaveData<InAppPurchasesModule> {
  std::vector<DiscountData> _activeDiscounts;
  // The store's transactions whose grant this save holds, newest last; Fill leaves them as they are.
  std::vector<std::string> _grantedTransactions;
  const std::vector<DiscountData>& ActiveDiscounts() const { return _activeDiscounts; }
  const DiscountData* GetDiscountByKey(const std::string& key) const;
  void Fill(InAppPurchasesModule& context) override;
  void Describe(Fields& f) override {
    f("_activeDiscounts", _activeDiscounts);
    f("_grantedTransactions", _grantedTransactions);
  }
};

class InAppPurchasesPersistenceManager : public PersistenceManager<InAppPurchasesModule, InAppPurchasesSaveData> {
 public:
  using PersistenceManager::PersistenceManager;
};

// Also the game state's source of purchase results: the provider's end event, relayed for the whole run.
class InAppPurchasesModule : public FeatureModule<InAppPurchasesModule, InAppPurchasesSettings,
                                                  InAppPurchasesPersistenceManager, InAppPurchasesDiscountsController>,
                             public IPurchaseResultSource {
 public:
  IInAppPurchasesProvider* Controller() const { return Settings() ? Settings()->Provider() : nullptr; }
  InAppPurchasesDiscountsController* DiscountsController() const { return Part<InAppPurchasesDiscountsController>(); }
  // A restaurant change sets it up again over the same provider, whose connection stays.
  EModuleUnloadMode UnloadModeWhenModuleNotExists() const override { return EModuleUnloadMode::None; }
  ICondition* InitCondition() const override { return nullptr; }

  // A store that delivers a transaction again (its finish was lost to a stop) is only told it is finished when
  // the game's files already hold its grant. Kept for the last few transactions: a store redelivers only those.
  static constexpr size_t kGrantedKept = 32;
  bool IsGranted(const std::string& transactionId);
  // Notes the grant in the record, saved with the open change of the grant itself.
  void NoteGranted(const std::string& transactionId);

 protected:
  void SetupParts(InAppPurchasesSettings& settings) override;
  void InitParts() override;
  void DisposeParts() override;

 private:
  Subscription _purchaseEnd;
};

}  // namespace bw
