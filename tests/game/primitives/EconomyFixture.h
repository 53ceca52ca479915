// The economy module on a real modules manager, with its save file kept in memory as JSON text.
#pragma once
#include "PrimitivesFixture.h"
#include "framework/modules/ModulesManager.h"
#include "primitives/economy/EconomyModule.h"
#include "primitives/holders/ConfigJson.h"

namespace bw::test {

// The save file as text; `refuse` stands for saving disabled or locked.
struct MemoryFile {
  std::string text;
  int writes = 0;
  bool refuse = false;
};

template <class Record>
struct MemoryStore {
  MemoryFile& file;
  std::unique_ptr<Record> record;
  explicit MemoryStore(MemoryFile& f) : file(f) {}
  Record& Data() {
    if (!record) {
      record = std::make_unique<Record>();
      if (!file.text.empty()) ReadConfigJson(file.text, *record);
    }
    return *record;
  }
  bool Write() {
    if (file.refuse) return false;
    file.text = WriteConfigJson(*record);
    ++file.writes;
    return true;
  }
};

struct EconomyStore : IEconomyPersistence {
  EconomyModule& module;
  MemoryStore<EconomySaveData> store;
  EconomyStore(EconomyModule& m, MemoryFile& f) : module(m), store(f) {}
  EconomySaveData& Data() override { return store.Data(); }
  bool HasData() const override { return store.record != nullptr; }
  void Clear() override { store.record.reset(); }
  bool WriteRecord() override {
    Data().Fill(module);
    return store.Write();
  }
  void WriteRecordAsync(std::function<void()> onEnd) override {
    WriteRecord();
    if (onEnd) onEnd();
  }
  void WaitAndSaveAsync(std::function<void()> onEnd) override {
    ++debounced;
    if (module.Persistence()) module.Persistence()->SaveAsync(std::move(onEnd));
  }
  void Dispose() override {}
  int debounced = 0;
};

struct EconomyFixture : PrimitivesFixture {
  MemoryFile economyFile;
  EconomyModule economy;
  EconomySettings settings;
  ModulesManager manager;
  std::vector<std::unique_ptr<CurrencyModel>> models;
  std::vector<std::unique_ptr<CurrencyController>> currencies;

  EconomyFixture() {
    economy.SetKey("Economy");
    economy.SetSettings(&settings);
    EconomyModule::PersistenceFactory = [this](EconomyModule& m) { return std::make_unique<EconomyStore>(m, economyFile); };
  }
  ~EconomyFixture() override { EconomyModule::PersistenceFactory = {}; }
  CurrencyController& AddCurrency(const std::string& key, double startingValue = 0) {
    auto& model = *models.emplace_back(std::make_unique<CurrencyModel>());
    model.SetKey(key);
    model._startingValue = startingValue;
    auto& currency = *currencies.emplace_back(std::make_unique<CurrencyController>());
    currency.SetModel(&model);
    settings.AddCurrency(currency);
    return currency;
  }
  void Load(ModulesManager& list) {
    list.Load(*engine);
    for (int i = 0; i < 30 && !list.IsLoaded(); ++i) Frames(1);
    ASSERT_TRUE(list.IsLoaded());
  }
  void LoadEconomy() {
    if (!manager.GetModule<EconomyModule>()) manager.AddModule(economy);
    Load(manager);
  }
  EconomyStore* Store() { return economy.Persistence() ? static_cast<EconomyStore*>(&economy.Persistence()->Store()) : nullptr; }
};

}  // namespace bw::test
