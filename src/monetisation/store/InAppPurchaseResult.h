// The record of one finished purchase flow: what was bought, at what price, and whether it went through.
#pragma once
#include <string>

#include "engine/core/Fields.h"

namespace bw {

// Success is 1, not 0.
enum class InAppPurchaseFailureReason { None = 1, UserCancelled = 0, Other = -2 };

// Filled by the constructor and without setters, so listeners handed the same record read the same
// values. The string getters return references into the record; code that keeps a value longer
// than the record must copy it.
class InAppPurchaseResult {
 public:
  // The first six arguments are all strings, so two in the wrong order still compile.
  InAppPurchaseResult(std::string transactionName, std::string transactionId, std::string transactionServer,
                      std::string transactionArea, std::string productId, std::string currencyCode,
                      double currencyAmmount, InAppPurchaseFailureReason failureReason)
      : _transactionName(std::move(transactionName)),
        _transactionId(std::move(transactionId)),
        _transactionServer(std::move(transactionServer)),
        _transactionArea(std::move(transactionArea)),
        _productId(std::move(productId)),
        _failureReason(failureReason),
        _currencyCode(std::move(currencyCode)),
        _currencyAmmount(currencyAmmount) {}

  // PurchaseCondition accepts a match on this or on ProductId.
  const std::string& TransactionName() const { return _transactionName; }
  const std::string& TransactionId() const { return _transactionId; }
  const std::string& TransactionServer() const { return _transactionServer; }
  const std::string& TransactionArea() const { return _transactionArea; }
  const std::string& ProductId() const { return _productId; }
  InAppPurchaseFailureReason FailureReason() const { return _failureReason; }
  const std::string& CurrencyCode() const { return _currencyCode; }
  double CurrencyAmmount() const { return _currencyAmmount; }
  // Compare with None rather than testing for zero or non-zero: UserCancelled is 0, and Other is
  // -2, as non-zero as success.
  bool IsSuccess() const { return _failureReason == InAppPurchaseFailureReason::None; }

 private:
  std::string _transactionName;
  std::string _transactionId;
  std::string _transactionServer;
  std::string _transactionArea;
  std::string _productId;
  // Declared before the currency fields, so the constructor's list initialises it before them too.
  InAppPurchaseFailureReason _failureReason;
  std::string _currencyCode;
  double _currencyAmmount;
};

}  // namespace bw
