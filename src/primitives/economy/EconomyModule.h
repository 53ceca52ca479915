// The economy: every currency of the game, restored from its save record, committed each late frame, saved on
// pause and before it stops.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Engine.h"
#include "framework/modules/Module.h"
#include "primitives/economy/CurrencyController.h"

namespace bw {

struct CurrencyData : Describable {
  std::string _key;
  double _ammount = 0;
  CurrencyData() = default;
  explicit CurrencyData(const CurrencyController& currency) : _key(currency.Key()), _ammount(currency.Value()) {}
  const std::string& Key() const { return _key; }
  double Ammount() const { return _ammount; }
  void Describe(Fields& f) override {
    f("_key", _key);
    f("_ammount", _ammount);
  }
};

class EconomyModule;

// The save record: entries of currencies the settings no longer list are kept where they are.
struct EconomySaveData : Describable {
  std::optional<std::vector<CurrencyData>> _currencies;  // none in a new record
  void Fill(EconomyModule& module);
  bool SetCurrencyData(const CurrencyController& currency);
  const CurrencyData* GetCurrencyDataByKey(const std::string& key) const;
  void Describe(Fields& f) override;
};

class EconomySettings : public ModuleSettings {
 public:
  void Describe(Fields& f) override {
    ModuleSettings::Describe(f);
    f("_currencies", _currencies);
  }
  const std::vector<AssetRef<CurrencyController>>& Currencies() const { return _currencies; }
  void AddCurrency(CurrencyController& currency) { _currencies.emplace_back().Set(&currency); }
  CurrencyController* GetCurrency(const std::string& key) const;

 private:
  std::vector<AssetRef<CurrencyController>> _currencies;
};

// What the economy needs of its persistence manager: the record, dropping it, and the three kinds of save.
class IEconomyPersistence {
 public:
  virtual ~IEconomyPersistence() = default;
  virtual EconomySaveData& Data() = 0;  // reads the file when no record is in memory
  virtual bool HasData() const = 0;
  virtual void Clear() = 0;  // drops the record from memory
  virtual bool WriteRecord() = 0;  // the base synchronous save: fill and write
  virtual void WriteRecordAsync(std::function<void()> onEnd) = 0;
  virtual void WaitAndSaveAsync(std::function<void()> onEnd) = 0;  // the 1.0 s debounce, ending in SaveAsync
  virtual void Dispose() = 0;
};

// The economy's own save rules over its persistence: commit before a synchronous save, and an asynchronous save
// one frame later so that this frame's commit has run.
class EconomyPersistenceManager : public Owner {
 public:
  EconomyPersistenceManager(EconomyModule& module, std::unique_ptr<IEconomyPersistence> store);
  ~EconomyPersistenceManager();
  bool Save();
  void SaveAsync(std::function<void()> onEnd = {});
  void WaitAndSaveAsync(std::function<void()> onEnd = {}) { _store->WaitAndSaveAsync(std::move(onEnd)); }
  // Saves whenever the module is initialised, pending debounce or not. Until the pause hub is in the framework it
  // listens to the engine's pause and quit.
  void OnPause();
  IEconomyPersistence& Store() { return *_store; }
  void Dispose() { _store->Dispose(); }

 private:
  EconomyModule& _module;
  std::shared_ptr<IEconomyPersistence> _store;
};

class EconomyModule : public SettingsModule<EconomySettings> {
 public:
  ICondition* InitCondition() const override { return nullptr; }  // the economy never waits
  EconomyPersistenceManager* Persistence() const { return _persistence.get(); }
  void Stop() override;

  // Makes the module's file store; the persistence layer plugs in here.
  static std::function<std::unique_ptr<IEconomyPersistence>(EconomyModule&)> PersistenceFactory;

 protected:
  void RunSetup(Callback callback) override;
  void RunInit(Callback callback) override;

 private:
  std::unique_ptr<EconomyPersistenceManager> _persistence;
};

}  // namespace bw
