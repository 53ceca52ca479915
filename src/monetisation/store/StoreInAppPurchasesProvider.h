// StoreInAppPurchasesProvider: the provider over the device's store service. It registers the catalogue, sells
// one product at a time and turns the store's answers into results a frame later. A purchase the store delivers
// outside the flow that asked for it (left unfinished in an earlier run, or of another product) waits on the
// pending list, and asking for that product again hands it over without a new payment. The store hears that a
// payment is finished only once its grant is written, with a note of its transaction in the purchases' save: a
// stop in between leaves it open, and the store's next delivery of a noted transaction grants nothing again.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"
#include "monetisation/store/IInAppPurchasesProvider.h"
#include "platform/StoreService.h"
#include "platform/desktop/SandboxStore.h"

namespace bw {

// Where the game finds its store; on the desktop the sandbox, advanced on real time every frame.
class StoreServiceHost : public EngineService {
 public:
  static constexpr bool kMadeOnFirstUse = true;
  explicit StoreServiceHost(Engine& engine);
  StoreServiceHost(Engine& engine, std::unique_ptr<StoreService> service)
      : _service(std::move(service)), _engine(&engine) {}
  StoreService& Service() const { return *_service; }
  SandboxStore* Sandbox() const { return dynamic_cast<SandboxStore*>(_service.get()); }
  void Frame(FramePhase phase) override;

 private:
  std::unique_ptr<StoreService> _service;
  Engine* _engine;
  double _last = -1;
};

// A price the sandbox sells a product at.
struct SandboxPrice : Describable {
  std::string _productId;
  double _price = 0;
  std::string _currency = "USD";
  void Describe(Fields& f) override {
    f("_productId", _productId);
    f("_price", _price);
    f("_currency", _currency);
  }
};

class StoreInAppPurchasesProvider : public IInAppPurchasesProvider {
 public:
  static constexpr float kRetrySeconds = 15;
  StoreInAppPurchasesProvider();
  ~StoreInAppPurchasesProvider() override;
  void Describe(Fields& fields) override;

  bool IsConnected() const override { return _isConnected; }
  const std::vector<std::shared_ptr<IPurchase>>& PendingPurchases() const override { return _pendingPurchases; }
  bool InAppPurchasing() const { return _inAppPurchasing; }
  StoreService* Store() const { return _isConnected ? _store : nullptr; }

  void Setup(InAppPurchasesModule& module) override;
  void Init() override;
  void Dispose() override;
  void PurchaseProduct(ProductData& productData, PurchaseEnd onEnd) override;
  void CompletePurchase(IPurchase& purchase) override;
  bool IsProductPurchased(const std::string& productId) const override;
  std::unique_ptr<IProductDataBridge> GetProductDataBridge(const std::string& productId) override;

  // The store's answers.
  void OnInitialized();
  void OnInitializeFailed(const std::string& reason);
  bool ProcessPurchase(const StoreProduct& product);
  void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason);

  static InAppPurchaseResult ResultOf(const StoreProduct& product, InAppPurchaseFailureReason reason);

 private:
  void Connect();
  void ScheduleConnect();
  bool Reachable() const;
  bool AutoComplete() const;
  // Ends the flow a frame later; a paid purchase is granted and noted first, and finished at the store once
  // both are written.
  void EndFlowNextFrame(InAppPurchaseResult result, std::shared_ptr<IPurchase> paid = nullptr);
  bool Granted(const std::string& transactionId) const;
  void FinishGrantedThenPurchase(const StoreProduct& product);
  void AddPending(std::shared_ptr<IPurchase> purchase);
  void ConfigureSandbox();

  // The store hears this provider through it, and nothing once the provider has gone.
  std::shared_ptr<StoreListener> _listener;
  Handle<InAppPurchasesModule> _context;
  Engine* _engine = nullptr;
  StoreService* _store = nullptr;  // the service, kept from the first set-up
  bool _isConnected = false;
  bool _connecting = false;
  RoutineHandle _connectRoutine;
  bool _inAppPurchasing = false;
  std::string _flowProductId;
  PurchaseEnd _flowEnd;
  std::vector<std::shared_ptr<IPurchase>> _pendingPurchases;

  // The sandbox: its payment sheet, its prices and its delays.
  std::string _sandboxSheetTemplate;
  std::vector<SandboxPrice> _sandboxPrices;
  float _sandboxInitDelay = 0.5f;
  float _sandboxAnswerDelay = 1.0f;
};

// A purchase the store delivered, finished later through the store.
class StorePurchase : public IPurchase {
 public:
  StorePurchase(StoreService& store, StoreProduct product) : _store(&store), _product(std::move(product)) {}
  std::string ProductId() const override { return _product.id; }
  InAppPurchaseResult Process() const override {
    return StoreInAppPurchasesProvider::ResultOf(_product, InAppPurchaseFailureReason::None);
  }
  void Complete() override { _store->ConfirmPendingPurchase(_product.id, _product.transactionId); }

 private:
  StoreService* _store;
  StoreProduct _product;
};

class StoreProductDataBridge : public IProductDataBridge {
 public:
  StoreProductDataBridge(StoreService& store, std::string productId)
      : _store(&store), _productId(std::move(productId)) {}
  std::string LocalizedPriceString() const override;
  float LocalizedPrice() const override;

 private:
  StoreService* _store;
  std::string _productId;
};

}  // namespace bw
