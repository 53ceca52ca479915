// The sandbox store: its clock, its answers and its small file of receipts and open transactions.
#include "platform/desktop/SandboxStore.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>

namespace bw {

namespace {
// Plays a store's purchase cycle on a clock that moves only when Advance is called. Connecting,
// failures and deliveries are queued with After and run from there. InitiatePurchase leaves one
// product waiting in _asked, Reply turns the answer into a queued failure or an open transaction,
// and Deliver offers that transaction to the listener until Finish closes it. Open transactions
// and receipts are written to the state file whenever they change, and the constructor reads them
// back before the first connection.
const char* Name(SandboxStore::Answer answer) {
  switch (answer) {
    case SandboxStore::Answer::Pay:
      return "pay";
    case SandboxStore::Answer::Cancel:
      return "cancel";
    case SandboxStore::Answer::Decline:
      return "decline";
  }
  return "?";
}
}  // namespace

SandboxStore::SandboxStore(FileSystem& files) : _files(files) {
  // Not the game's seeded source: a replayed run on the same folder must not make the same ids again.
  std::random_device device;
  // Two 32-bit draws make 64 bits, printed as 16 hex digits; the 17th byte of the buffer is for
  // the terminating zero.
  const uint64_t run = (uint64_t{device()} << 32) | device();
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(run));
  _run = hex;
  Load();
}

void SandboxStore::SetPrice(const std::string& id, double amount, const std::string& isoCode) {
  _prices[id] = {amount, isoCode};
}

// An amount of 4.99 gives "$4.99" for USD, and for a code without a case here the code follows the
// number, as in "4.99 CHF".
std::string SandboxStore::Format(double amount, const std::string& iso) {
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", amount);
  if (iso == "USD") return std::string("$") + number;
  if (iso == "EUR") return std::string(number) + " \u20ac";
  if (iso == "GBP") return std::string("\u00a3") + number;
  return std::string(number) + " " + iso;
}

void SandboxStore::Initialize(const std::vector<std::pair<std::string, StoreProductType>>& products,
                              std::weak_ptr<StoreListener> listener) {
  _listener = std::move(listener);
  Note("initialize " + std::to_string(products.size()) + " products");
  // The list is captured by value because Connect runs in a later Advance, when the caller's
  // vector may be gone.
  After(_initDelay, [this, products] { Connect(products); });
}

// A product without a price gets no entry in _products, so a later purchase of it fails as
// ProductUnavailable. Receipts and open transactions read at the start are copied into the entries
// here.
void SandboxStore::Connect(std::vector<std::pair<std::string, StoreProductType>> products) {
  auto listener = _listener.lock();
  if (!listener) return;
  if (_initFails) {
    Note("initialize failed");
    listener->OnInitializeFailed("the sandbox was told to fail");
    return;
  }
  for (const auto& [id, type] : products) {
    auto price = _prices.find(id);
    if (price == _prices.end()) {
      Note("unknown product " + id);
      continue;
    }
    StoreProduct& product = _products[id];
    product.id = id;
    product.storeSpecificId = id;
    product.type = type;
    product.localizedPrice = price->second.amount;
    product.isoCurrencyCode = price->second.iso;
    product.localizedPriceString = Format(price->second.amount, price->second.iso);
    product.hasReceipt = std::find(_receipts.begin(), _receipts.end(), id) != _receipts.end();
    auto open = _open.find(id);
    product.transactionId = open == _open.end() ? "" : open->second;
  }
  // Set before OnInitialized, since Product returns null until then and the listener may look
  // products up inside that call.
  _connected = true;
  Note("initialized");
  listener->OnInitialized();
  // A paid purchase nobody finished comes again, as it would from a real store.
  for (const auto& id : OpenTransactions())
    if (_products.count(id)) Deliver(id);
}

const StoreProduct* SandboxStore::Product(const std::string& id) const {
  auto it = _products.find(id);
  return _connected && it != _products.end() ? &it->second : nullptr;
}

void SandboxStore::InitiatePurchase(const std::string& id) {
  Note("purchase " + id);
  auto it = _products.find(id);
  // While one purchase waits for its answer, another fails with Unknown, whichever product it
  // names; the waiting one is untouched.
  if (!_connected || it == _products.end() || !_asked.empty()) {
    const StoreProduct product = it == _products.end() ? StoreProduct{.id = id} : it->second;
    const auto reason = _asked.empty() ? StorePurchaseFailure::ProductUnavailable : StorePurchaseFailure::Unknown;
    After(_answerDelay, [this, product, reason] {
      Note("failed " + product.id);
      if (auto listener = _listener.lock()) listener->OnPurchaseFailed(product, reason);
    });
    return;
  }
  // Must be set before the automatic answer, because Reply does nothing while _asked is empty.
  _asked = id;
  if (_autoAnswer) return Reply(*_autoAnswer);
  if (OnAsk) OnAsk(it->second);
}

void SandboxStore::Reply(Answer answer) {
  if (_asked.empty()) return;
  // Emptied first, so a second Reply for the same purchase is ignored and a new purchase can start
  // before this answer is reported.
  const std::string id = std::exchange(_asked, {});
  Note(std::string("answer ") + Name(answer) + " " + id);
  if (answer == Answer::Pay) {
    // Taken now, so that a game that stops before hearing of it gets it at its next connection.
    const std::string transaction = "sandbox-" + _run + "-" + std::to_string(_nextTransaction++);
    _open[id] = transaction;
    ++_charges;
    Note("paid " + id + " " + transaction + " " + _products[id].localizedPriceString + " (nothing is charged)");
    Store();
    After(_answerDelay, [this, id] { Deliver(id); });
    return;
  }
  const auto reason =
      answer == Answer::Cancel ? StorePurchaseFailure::UserCancelled : StorePurchaseFailure::PaymentDeclined;
  After(_answerDelay, [this, id, reason] {
    Note("failed " + id);
    if (auto listener = _listener.lock()) listener->OnPurchaseFailed(_products[id], reason);
  });
}

// Does nothing if the transaction was finished in the meantime or the listener is gone; in the
// latter case it stays open for a later connection. When ProcessPurchase returns false it also
// stays open, until ConfirmPendingPurchase.
void SandboxStore::Deliver(const std::string& id) {
  auto open = _open.find(id);
  auto listener = _listener.lock();
  if (!listener || open == _open.end()) return;
  StoreProduct& product = _products[id];
  product.transactionId = open->second;
  Note("deliver " + id + " " + open->second);
  if (listener->ProcessPurchase(product)) Finish(id);
}

void SandboxStore::ConfirmPendingPurchase(const std::string& id, const std::string& transactionId) {
  Note("confirm " + id + (transactionId.empty() ? "" : " " + transactionId));
  auto open = _open.find(id);
  // An empty transaction id confirms whatever is open for the product; one that differs from the
  // open transaction is ignored.
  if (open != _open.end() && !transactionId.empty() && open->second != transactionId) return;
  Finish(id);
}

void SandboxStore::Finish(const std::string& id) {
  // Finishing twice has no effect: without an open entry nothing is changed, noted or stored.
  if (!_open.erase(id)) return;
  auto it = _products.find(id);
  if (it != _products.end()) {
    it->second.transactionId.clear();
    // A consumable leaves no receipt, so it can be bought again without being reported as owned.
    if (it->second.type != StoreProductType::Consumable) {
      it->second.hasReceipt = true;
      if (std::find(_receipts.begin(), _receipts.end(), id) == _receipts.end()) _receipts.push_back(id);
    }
  }
  Note("finished " + id);
  Store();
}

void SandboxStore::Advance(double seconds) {
  _now += seconds;
  // Runs what is due in order, including what the runs themselves schedule for now.
  for (;;) {
    // Of entries due at the same moment min_element picks the first, so they run in the order they
    // were queued.
    auto due = std::min_element(_later.begin(), _later.end(), [](auto& a, auto& b) { return a.at < b.at; });
    if (due == _later.end() || due->at > _now) break;
    auto run = std::move(due->run);
    // The entry is moved out and erased before it runs, because the run may call After, which can
    // reallocate _later and invalidate the iterator. Delays set by a run count from the end of the
    // step: after Advance(2) from 0, a one-second answer is due at 3, even if the run itself was
    // due at 0.5.
    _later.erase(due);
    run();
  }
}

std::vector<std::string> SandboxStore::OpenTransactions() const {
  std::vector<std::string> ids;
  for (const auto& [id, transaction] : _open) ids.push_back(id);
  return ids;
}

// Fields are split at white space, so ids must contain none to be read back as Store wrote them.
void SandboxStore::Load() {
  auto text = _files.Read(kStateFile);
  if (!text) return;
  std::istringstream in(*text);
  std::string kind, id, transaction;
  while (in >> kind) {
    if (kind == "receipt" && in >> id) {
      _receipts.push_back(id);
    } else if (kind == "open" && in >> id >> transaction) {
      _open[id] = transaction;
    } else {
      std::getline(in, id);  // a line of an older file, such as its count of transactions
    }
  }
}

void SandboxStore::Store() {
  std::string text;
  for (const auto& id : _receipts) text += "receipt " + id + "\n";
  for (const auto& [id, transaction] : _open) text += "open " + id + " " + transaction + "\n";
  _files.Write(kStateFile, text);
}

void SandboxStore::Note(const std::string& line) {
  // Added at the end unflushed: only the receipts' file has to survive a crash whole.
  _files.Append(kLogFile, line + "\n");
}

}  // namespace bw
