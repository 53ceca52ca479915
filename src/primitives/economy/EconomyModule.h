// The economy: every currency of the game, restored from its save record, committed each late frame, saved on
// pause and before it stops.
#pragma once
#include <memory>
#include <vector>

#include "framework/modules/FeatureModule.h"
#include "framework/persistence/PersistenceManager.h"
#include "primitives/economy/CurrencyController.h"

namespace bw {

struct CurrencyData : Describable {
  std::string _key;
  double _ammount = 0;
  CurrencyData() = default;
  // What the currency holds, the changes of this frame included.
  explicit CurrencyData(const CurrencyController& currency)
      : _key(currency.Key()), _ammount(currency.FrameCurrencyValue()) {}
  const std::string& Key() const { return _key; }
  double Ammount() const { return _ammount; }
  void Describe(Fields& f) override {
    f("_key", _key);
    f("_ammount", _ammount);
  }
};

class EconomyModule;

// The save record: entries of currencies the settings no longer list are kept where they are. A record without
// entries acts as a new one.
struct EconomySaveData : ISaveData<EconomyModule> {
  std::vector<CurrencyData> _currencies;
  void Fill(EconomyModule& module) override;
  bool SetCurrencyData(const CurrencyController& currency);
  const CurrencyData* GetCurrencyDataByKey(const std::string& key) const;
  void Describe(Fields& f) override { f("_currencies", _currencies); }
};

class EconomySettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override {
    PersistenceSettings::Describe(f);
    f("_currencies", _currencies);
  }
  const std::vector<AssetRef<CurrencyController>>& Currencies() const { return _currencies; }
  void AddCurrency(CurrencyController& currency) { _currencies.emplace_back().Set(&currency); }
  // The first currency with this key (ordinal), or null.
  CurrencyController* GetCurrency(const std::string& key) const;

 private:
  std::vector<AssetRef<CurrencyController>> _currencies;
};

class EconomyPersistenceManager : public PersistenceManager<EconomyModule, EconomySaveData>,
                                  public std::enable_shared_from_this<EconomyPersistenceManager> {
 public:
  using PersistenceManager::PersistenceManager;
  // Commits every currency first.
  bool Save() override;
  // One frame later, when this frame's late commit has run.
  void SaveAsync(Callback onEnd) override;
  void SaveAsync() { SaveAsync({}); }
  void WaitAndSaveAsync() { PersistenceManager::WaitAndSaveAsync({}); }
  using PersistenceManager::WaitAndSaveAsync;
  // Whenever the module is initialised, debounced save pending or not.
  void OnPause() override;

 protected:
  void SaveInChange(bool now) override;
};

class EconomyModule : public FeatureModule<EconomyModule, EconomySettings, EconomyPersistenceManager> {
 public:
  ICondition* InitCondition() const override { return nullptr; }  // the economy never waits

 protected:
  void SetupParts(EconomySettings& settings) override;
  void InitParts() override;
  void SaveAtStop(EconomyPersistenceManager& persistence) override { persistence.Save(); }
  void DisposeParts() override;
};

}  // namespace bw
