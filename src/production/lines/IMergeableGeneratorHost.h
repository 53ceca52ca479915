// What a line asks of the production that runs it: the currency its goods are paid into, the shared income
// multiplier, its record's file and age, and where its saves and spend reports go.
#pragma once
#include <string>

#include "engine/core/Owner.h"

namespace bw {

class CurrencyController;
class Engine;

class IMergeableGeneratorHost : public Owner {
 public:
  // Null while the production has no settings.
  virtual CurrencyController* CollectCurrency() const = 0;
  virtual double IncomeMultiplier() const = 0;
  // For the log when a record had to be mended.
  virtual std::string SaveFileName() const = 0;
  virtual float TimeSinceLastSave() const = 0;

  virtual void SendCollect(CurrencyController& currency, double amount) = 0;
  virtual void SendSpend(CurrencyController& currency, double amount) = 0;
  virtual void SaveGenerators() = 0;
  virtual void SaveEconomy() = 0;
  virtual void SaveGeneratorsAndEconomy() = 0;
  // The engine whose save files a purchase on the line writes to as one change; none keeps the saves apart.
  virtual Engine* SaveEngine() const { return nullptr; }
  virtual void SetIncomePerSecondDirty() = 0;
};

}  // namespace bw
