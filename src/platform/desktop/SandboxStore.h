// SandboxStore: the store of the desktop and the tests. It charges nothing: it says so on its payment sheet,
// connects after a delay (or fails to), asks the player to pay or cancel, and answers a set time after the
// answer. Receipts and unfinished transactions live in a file of the data folder, so an unfinished purchase is
// delivered again at the next connection, as a real store does; every call is written to a log beside it.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/StoreService.h"

namespace bw {

class SandboxStore final : public StoreService {
 public:
  static constexpr const char* kStateFile = "store-sandbox.txt";
  static constexpr const char* kLogFile = "store-sandbox.log";
  enum class Answer { Pay, Cancel, Decline };

  explicit SandboxStore(FileSystem& files);

  // The price a product sells at; a product without one is unknown to the store.
  void SetPrice(const std::string& id, double amount, const std::string& isoCode);
  void SetInitDelay(double seconds) { _initDelay = seconds; }
  void SetInitFails(bool fails) { _initFails = fails; }
  // How long after the player's answer the store reports it.
  void SetAnswerDelay(double seconds) { _answerDelay = seconds; }
  double AnswerDelay() const { return _answerDelay; }
  // Answers every purchase at once with this, without a sheet; none waits for Reply.
  void SetAutoAnswer(std::optional<Answer> answer) { _autoAnswer = answer; }

  // The purchase waiting for the player's answer, or empty; the game shows its sheet from OnAsk.
  const std::string& Asked() const { return _asked; }
  std::function<void(const StoreProduct&)> OnAsk;
  void Reply(Answer answer);

  // Advances the store's own clock; the game calls it every frame with real seconds.
  void Advance(double seconds);
  // Payments taken so far in this run (each would have been a charge on a real store).
  int Charges() const { return _charges; }
  std::vector<std::string> OpenTransactions() const;

  void Initialize(const std::vector<std::pair<std::string, StoreProductType>>& products,
                  std::weak_ptr<StoreListener> listener) override;
  const StoreProduct* Product(const std::string& id) const override;
  void InitiatePurchase(const std::string& id) override;
  void ConfirmPendingPurchase(const std::string& id, const std::string& transactionId = {}) override;

 private:
  struct Price {
    double amount;
    std::string iso;
  };
  struct Later {
    double at;
    std::function<void()> run;
  };
  void After(double delay, std::function<void()> run) { _later.push_back({_now + delay, std::move(run)}); }
  void Connect(std::vector<std::pair<std::string, StoreProductType>> products);
  void Deliver(const std::string& id);
  void Finish(const std::string& id);
  void Load();
  void Store();
  void Note(const std::string& line);
  static std::string Format(double amount, const std::string& iso);

  FileSystem& _files;
  std::map<std::string, Price> _prices;
  std::map<std::string, StoreProduct> _products;
  std::map<std::string, std::string> _open;  // product -> transaction, paid and not yet finished
  std::vector<std::string> _receipts;        // non-consumables bought
  // A transaction is named by this run's random part and its count in the run, so its id is new even when the
  // store's file was lost and the game still keeps an old id as granted.
  std::string _run;
  long _nextTransaction = 1;
  std::weak_ptr<StoreListener> _listener;
  bool _connected = false;
  std::string _asked;
  std::optional<Answer> _autoAnswer;
  double _initDelay = 0.5;
  bool _initFails = false;
  double _answerDelay = 1.0;
  double _now = 0;
  int _charges = 0;
  std::vector<Later> _later;
};

}  // namespace bw
