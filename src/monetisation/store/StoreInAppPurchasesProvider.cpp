// The store provider's connection, its one purchase flow at a time and the pending list.
#include "monetisation/store/StoreInAppPurchasesProvider.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "framework/context/FrameworkContext.h"
#include "framework/persistence/SavedTogether.h"
#include "monetisation/store/InAppPurchasesModule.h"
#include "monetisation/store/TestStoreSheet.h"

namespace bw {

// Connects to the store service and carries one purchase at a time from request to grant. Setup
// must supply the module and the store before Init can connect, and purchases are refused until
// OnInitialized marks the connection. PurchaseProduct opens a flow, held in _inAppPurchasing,
// _flowProductId and _flowEnd; the store's answer comes back through Relay to ProcessPurchase or
// OnPurchaseFailed, and EndFlowNextFrame closes the flow, informs the caller and arranges the
// finish at the store. Payments that match no open flow wait in _pendingPurchases, which
// PurchaseProduct searches before it asks for a new payment.
BW_REGISTER_TYPE(Asset, StoreInAppPurchasesProvider, "StoreInAppPurchasesProvider");

StoreServiceHost::StoreServiceHost(Engine& engine)
    : _service(std::make_unique<SandboxStore>(engine.Service<FrameworkContext>().Files())), _engine(&engine) {}

void StoreServiceHost::Frame(FramePhase phase) {
  if (phase != FramePhase::Begin || !_engine) return;
  const double now = _engine->GetTime().realtimeSinceStartup;
  // _last starts at -1, so the first frame just records the time. With frames at 10.0 and 10.5 s,
  // the second advances the sandbox by 0.5 s.
  if (_last >= 0)
    if (auto* sandbox = Sandbox()) sandbox->Advance(now - _last);
  _last = now;
}

namespace {
// The coroutine takes the function by value, so the callable and what it captured live in the
// coroutine's own frame across the wait.
Routine NextFrameThen(std::function<void()> then) {
  co_await NextFrame();
  then();
}
}  // namespace

namespace {
struct Relay final : StoreListener {
  explicit Relay(StoreInAppPurchasesProvider& provider) : provider(provider) {}
  void OnInitialized() override { provider.OnInitialized(); }
  void OnInitializeFailed(const std::string& reason) override { provider.OnInitializeFailed(reason); }
  bool ProcessPurchase(const StoreProduct& product) override { return provider.ProcessPurchase(product); }
  void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) override {
    provider.OnPurchaseFailed(product, reason);
  }
  // A plain reference: it does not keep the provider alive, so the relay must not be called after
  // the provider is destroyed.
  StoreInAppPurchasesProvider& provider;
};
}  // namespace

StoreInAppPurchasesProvider::StoreInAppPurchasesProvider() : _listener(std::make_shared<Relay>(*this)) {}

StoreInAppPurchasesProvider::~StoreInAppPurchasesProvider() = default;

void StoreInAppPurchasesProvider::Describe(Fields& fields) {
  fields("_sandboxSheetTemplate", _sandboxSheetTemplate);
  fields("_sandboxPrices", _sandboxPrices);
  fields("_sandboxInitDelay", _sandboxInitDelay);
  fields("_sandboxAnswerDelay", _sandboxAnswerDelay);
}

void StoreInAppPurchasesProvider::Setup(InAppPurchasesModule& module) {
  _context.Reset(&module);
  // A later call swaps the module but keeps the first store and engine, and does not configure the
  // sandbox again.
  if (_store || !module.GetEngine()) return;
  _engine = module.GetEngine();
  _store = &_engine->Service<StoreServiceHost>().Service();
  ConfigureSandbox();
}

void StoreInAppPurchasesProvider::ConfigureSandbox() {
  auto* sandbox = _engine->Service<StoreServiceHost>().Sandbox();
  if (!sandbox) return;
  for (const auto& price : _sandboxPrices) sandbox->SetPrice(price._productId, price._price, price._currency);
  sandbox->SetInitDelay(_sandboxInitDelay);
  sandbox->SetAnswerDelay(_sandboxAnswerDelay);
  // The sandbox asks the player on its own sheet, over everything.
  sandbox->OnAsk = [this, sandbox, watch = Watch()](const StoreProduct& product) {
    if (!watch.Alive() || !_engine) return;
    Object* sheet = _sandboxSheetTemplate.empty()
                        ? nullptr
                        : _engine->Service<Assets>().InstantiateNow(_sandboxSheetTemplate, nullptr);
    auto* panel = sheet ? sheet->GetComponent<TestStoreSheet>() : nullptr;
    // Without a sheet to ask on, the sandbox is answered at once with a cancel, so the purchase
    // does not wait for a reply nobody can give.
    if (!panel) return sandbox->Reply(SandboxStore::Answer::Cancel);
    auto* module = _context.Get();
    auto* item = module && module->Settings() ? module->Settings()->GetProductByProductId(product.id) : nullptr;
    panel->Show(*sandbox, item ? item->Key() : product.id, product.localizedPriceString);
  };
}

bool StoreInAppPurchasesProvider::Reachable() const {
  auto* context = _engine ? _engine->TryService<FrameworkContext>() : nullptr;
  return !context || context->InternetReachable();
}

bool StoreInAppPurchasesProvider::AutoComplete() const {
  auto* module = _context.Get();
  return !module || !module->Settings() || module->Settings()->AutoCompletePurchase();
}

void StoreInAppPurchasesProvider::Init() {
  if (!_isConnected) Connect();
}

void StoreInAppPurchasesProvider::Connect() {
  if (_isConnected || _connecting || !_store) return;
  if (!Reachable()) return ScheduleConnect();
  auto* module = _context.Get();
  if (!module || !module->Settings()) return;
  std::vector<std::pair<std::string, StoreProductType>> products;
  for (const auto& ref : module->Settings()->ProductsCatalog()) {
    InAppPurchaseProduct* product = ref.Get();
    if (!product) continue;
    const auto type = static_cast<StoreProductType>(product->Type());
    products.emplace_back(product->MainProductData().Id(), type);
    // A discounted variant is a store product of its own under the same type, so a catalogue entry
    // that has one registers two ids.
    if (product->HasDiscountProduct()) products.emplace_back(product->DiscountProductData().Id(), type);
    product->Setup(*module);
  }
  // Raised before the call, so an answer given inside Initialize can lower it again and is not
  // overwritten afterwards.
  _connecting = true;
  _store->Initialize(products, _listener);
}

void StoreInAppPurchasesProvider::ScheduleConnect() {
  if (!_engine) return;
  _connectRoutine.Stop();
  _connectRoutine = _engine->Service<Routines>().Delay(
      *this, kRetrySeconds, [this] { Connect(); }, TimeKind::Real);
}

void StoreInAppPurchasesProvider::Dispose() { _connectRoutine.Stop(); }

void StoreInAppPurchasesProvider::OnInitialized() {
  _connecting = false;
  // Set before the products and listeners are told, because Store() returns null until then and
  // their calls to PurchaseProduct or IsProductPurchased would be turned away.
  _isConnected = true;
  if (auto* module = _context.Get(); module && module->Settings())
    for (const auto& product : module->Settings()->ProductsCatalog())
      if (product) product->Init();
  OnConnect.Raise();
}

void StoreInAppPurchasesProvider::OnInitializeFailed(const std::string& reason) {
  _connecting = false;
  Log::Notice("Store", "the store did not connect (" + reason + "); trying again in 15 s");
  ScheduleConnect();
}

InAppPurchaseResult StoreInAppPurchasesProvider::ResultOf(const StoreProduct& product,
                                                          InAppPurchaseFailureReason reason) {
  return InAppPurchaseResult(product.id, product.transactionId, "GOOGLE", "IAP", product.storeSpecificId,
                             product.isoCurrencyCode, product.localizedPrice, reason);
}

void StoreInAppPurchasesProvider::PurchaseProduct(ProductData& productData, PurchaseEnd onEnd) {
  // A refusal is this caller's alone: a flow already running still hears its own answer.
  if (!Store() || _inAppPurchasing || !Reachable()) {
    if (onEnd) onEnd(nullptr);
    return;
  }
  // The flow's state is in place before the store is asked, since ProcessPurchase and
  // OnPurchaseFailed recognise the answer by the flag and the product id.
  _inAppPurchasing = true;
  _flowProductId = productData.Id();
  _flowEnd = std::move(onEnd);
  // Paid already and never granted: it is this flow's answer, without a second payment.
  for (auto it = _pendingPurchases.begin(); it != _pendingPurchases.end(); ++it) {
    if ((*it)->ProductId() != _flowProductId) continue;
    // The copied pointer keeps the purchase alive once erase drops the list's own and invalidates
    // the iterator.
    auto purchase = *it;
    _pendingPurchases.erase(it);
    return EndFlowNextFrame(purchase->Process(), purchase);
  }
  // A transaction id on the product marks a payment still open at the store. Not yet noted as
  // granted, it is handed over as this flow's result; already noted, it must be finished before a
  // new payment is requested.
  if (const StoreProduct* product = _store->Product(_flowProductId); product && !product->transactionId.empty()) {
    auto open = std::make_shared<StorePurchase>(*_store, *product);
    if (!Granted(product->transactionId)) return EndFlowNextFrame(open->Process(), open);
    return FinishGrantedThenPurchase(*product);
  }
  _store->InitiatePurchase(_flowProductId);
}

void StoreInAppPurchasesProvider::FinishGrantedThenPurchase(const StoreProduct& product) {
  // Granted, its finish lost to a stop or still waiting for the grant's write. The record that notes the grant is
  // written again, behind that write; once it has landed the store hears of the finish, and then of the player's
  // new request. A write that fails leaves the payment open and buys nothing.
  auto then = [this, watch = Watch(), product](bool landed) {
    // The write may land after the provider has gone or the flow has ended; then there is no
    // request left to carry on.
    if (!watch.Alive() || !_inAppPurchasing) return;
    if (!landed) return EndFlowNextFrame(ResultOf(product, InAppPurchaseFailureReason::Other));
    StorePurchase(*_store, product).Complete();
    _store->InitiatePurchase(_flowProductId);
  };
  auto* module = _context.Get();
  auto* record = module ? module->Persistence() : nullptr;
  if (!record || !_engine) return then(true);
  SavedTogether note(*_engine);
  record->Save();
  note.AfterWrite(std::move(then));
}

bool StoreInAppPurchasesProvider::Granted(const std::string& transactionId) const {
  auto* module = _context.Get();
  return module && module->IsGranted(transactionId);
}

void StoreInAppPurchasesProvider::EndFlowNextFrame(InAppPurchaseResult result, std::shared_ptr<IPurchase> paid) {
  if (!_engine) return;
  _engine->Service<Routines>().Start(*this, NextFrameThen([this, result, paid] {
    // The flow is cleared before anyone is told, so a handler can call PurchaseProduct again from
    // inside its callback. Exchanging _flowEnd out keeps that new request's callback apart from
    // the one being answered here.
    _inAppPurchasing = false;
    _flowProductId.clear();
    PurchaseEnd end = std::exchange(_flowEnd, {});
    // Without a caller nothing grants it: the payment stays open, for the store to deliver again.
    const std::shared_ptr<IPurchase> granted = end ? paid : nullptr;
    {
      // The grant, and the note that it was made, land in one change; only then is the store told it is
      // finished, so a stop at any moment leaves the payment either granted or still open at the store.
      const SavedTogether grant(*_engine);
      auto* module = _context.Get();
      // The note is made for a paid result that has a caller. A failed one, or one with nobody to
      // grant it, leaves no note, so a later delivery is not mistaken for a granted payment.
      if (granted && module) module->NoteGranted(result.TransactionId());
      OnInAppPurchaseEnd.Raise(&result);
      if (end) end(&result);
      if (granted && AutoComplete()) {
        // The lambda shares ownership of the purchase until the write reports back. If the write
        // fails, Complete is not called and the payment stays open.
        auto finish = [granted](bool landed) {
          if (landed) granted->Complete();
        };
        if (SavedTogether* change = SavedTogether::Open(*_engine)) {
          change->AfterWrite(std::move(finish));
        } else {
          finish(true);
        }
      }
    }
  }));
}

// Returns true just for a payment already noted as granted, with automatic completion on.
// Otherwise false leaves it open, to be finished later through StorePurchase::Complete.
bool StoreInAppPurchasesProvider::ProcessPurchase(const StoreProduct& product) {
  // Its grant is saved already (a stop came before the store heard it was finished): never granted again.
  if (Granted(product.transactionId)) return AutoComplete();
  if (_inAppPurchasing && product.id == _flowProductId) {
    EndFlowNextFrame(ResultOf(product, InAppPurchaseFailureReason::None),
                     std::make_shared<StorePurchase>(*_store, product));
    return false;
  }
  // Outside the flow that asked for it: kept, unfinished, for the next time the player asks for it.
  AddPending(std::make_shared<StorePurchase>(*_store, product));
  return false;
}

void StoreInAppPurchasesProvider::AddPending(std::shared_ptr<IPurchase> purchase) {
  // One pending purchase per product id: a second delivery of the same product is dropped here,
  // neither listed nor announced again.
  for (const auto& pending : _pendingPurchases)
    if (pending->ProductId() == purchase->ProductId()) return;
  _pendingPurchases.push_back(purchase);
  if (!_engine) return;
  _engine->Service<Routines>().Start(*this,
                                     NextFrameThen([this, purchase] { OnInAppPurchaseReceive.Raise(*purchase); }));
}

void StoreInAppPurchasesProvider::OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) {
  // A failure of another product must not end the running flow: with A in progress, a failure of B
  // is logged and A still waits for its answer.
  if (!_inAppPurchasing || product.id != _flowProductId) {
    Log::Notice("Store", "a failure of " + product.id + " outside its purchase");
    return;
  }
  EndFlowNextFrame(ResultOf(product, reason == StorePurchaseFailure::UserCancelled
                                         ? InAppPurchaseFailureReason::UserCancelled
                                         : InAppPurchaseFailureReason::Other));
}

void StoreInAppPurchasesProvider::CompletePurchase(IPurchase& purchase) {
  purchase.Complete();
  // Erased last and matched by address: the list may hold the last owner of the purchase, and
  // erasing earlier would leave the reference dangling.
  std::erase_if(_pendingPurchases, [&](const auto& p) { return p.get() == &purchase; });
}

bool StoreInAppPurchasesProvider::IsProductPurchased(const std::string& productId) const {
  const StoreProduct* product = Store() ? _store->Product(productId) : nullptr;
  return product && product->hasReceipt;
}

std::unique_ptr<IProductDataBridge> StoreInAppPurchasesProvider::GetProductDataBridge(const std::string& productId) {
  // This tests _store rather than Store(), so a bridge can be made before the connection stands;
  // it looks its product up on each call.
  if (!_store) return nullptr;
  return std::make_unique<StoreProductDataBridge>(*_store, productId);
}

std::string StoreProductDataBridge::LocalizedPriceString() const {
  const StoreProduct* product = _store->Product(_productId);
  return product ? product->localizedPriceString : "";
}

float StoreProductDataBridge::LocalizedPrice() const {
  const StoreProduct* product = _store->Product(_productId);
  return product ? static_cast<float>(product->localizedPrice) : 0;
}

}  // namespace bw
