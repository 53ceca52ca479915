// StoreService: the device's store purchasing service as the game uses it: register the catalogue, look products
// up, start a purchase and confirm one as finished. Answers come through the listener on the main thread.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bw {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// One product as the store knows it.
struct StoreProduct {
  std::string id;               // the definition's identifier
  std::string storeSpecificId;  // the identifier on this store
  std::string localizedPriceString;
  double localizedPrice = 0;
  std::string isoCurrencyCode;
  std::string transactionId;  // of a transaction the store still holds open for it, or empty
  bool hasReceipt = false;
  StoreProductType type = StoreProductType::Consumable;
};

enum class StorePurchaseFailure { UserCancelled, PaymentDeclined, ProductUnavailable, DuplicateTransaction, Unknown };

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(const std::string& reason) = 0;
  // A paid purchase; true answers that it is finished, false that it stays pending until confirmed.
  virtual bool ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) = 0;
};

class StoreService {
 public:
  virtual ~StoreService() = default;
  // Registers the products with their types; answers once through the listener, later. The listener may go at
  // any time: one that has gone hears nothing more.
  virtual void Initialize(const std::vector<std::pair<std::string, StoreProductType>>& products,
                          std::weak_ptr<StoreListener> listener) = 0;
  // Null for an identifier the store does not know or before initialisation.
  virtual const StoreProduct* Product(const std::string& id) const = 0;
  virtual void InitiatePurchase(const std::string& id) = 0;
  // Finishes the product's open transaction; given a transaction, only that one (a later payment stays open).
  virtual void ConfirmPendingPurchase(const std::string& id, const std::string& transactionId = {}) = 0;
};

}  // namespace bw
