// The contract between the in-app purchases module and the object that talks to the store: connect, sell one
// product at a time, and report the end of each purchase to the one caller that asked and to every listener.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "monetisation/store/InAppPurchaseResult.h"

namespace bw {

class InAppPurchasesModule;
class ProductData;

// A purchase the store delivered and nobody has finished yet.
class IPurchase {
 public:
  virtual ~IPurchase() = default;
  virtual std::string ProductId() const = 0;
  virtual InAppPurchaseResult Process() const = 0;
  // Tells the store that the purchase has been granted.
  virtual void Complete() = 0;
};

// The store's price of one product.
class IProductDataBridge {
 public:
  virtual ~IProductDataBridge() = default;
  virtual std::string LocalizedPriceString() const = 0;
  virtual float LocalizedPrice() const = 0;
};

// Null for a purchase that did not start.
using PurchaseEnd = std::function<void(const InAppPurchaseResult*)>;

class IInAppPurchasesProvider : public Asset {
 public:
  virtual bool IsConnected() const = 0;
  bool HasPendingPurchases() const { return !PendingPurchases().empty(); }
  virtual const std::vector<std::shared_ptr<IPurchase>>& PendingPurchases() const = 0;
  Event<> OnConnect;
  Event<IPurchase&> OnInAppPurchaseReceive;
  // The end of every purchase flow, for listeners (the counters, conditions); a refusal is told only to its
  // caller, so a flow already running keeps its own answer.
  Event<const InAppPurchaseResult*> OnInAppPurchaseEnd;

  virtual void Setup(InAppPurchasesModule& module) = 0;
  virtual void Init() = 0;
  virtual void Dispose() = 0;
  // Starts a purchase of the product data, or refuses at once by calling onEnd with null before returning.
  virtual void PurchaseProduct(ProductData& productData, PurchaseEnd onEnd) = 0;
  virtual void CompletePurchase(IPurchase& purchase) = 0;
  virtual bool IsProductPurchased(const std::string& productId) const = 0;
  virtual std::unique_ptr<IProductDataBridge> GetProductDataBridge(const std::string& productId) = 0;
};

}  // namespace bw
