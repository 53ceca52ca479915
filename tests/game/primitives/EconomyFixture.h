// The economy module on a real modules manager, saving as JSON into the test's data folder.
#pragma once
#include <fstream>
#include <sstream>

#include "PrimitivesFixture.h"
#include "framework/modules/ModulesManager.h"
#include "primitives/economy/EconomyModule.h"

namespace bw::test {

// A module's save file, read and written as text.
inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file reads as empty text, so a search in it finds nothing.
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
inline void WriteText(const std::string& path, const std::string& text) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and a load
  // that follows sees the full text.
  std::ofstream(path, std::ios::binary) << text;
}

inline void UseJsonSaves(PersistenceSettings& settings) {
  settings.SetPersistenceProvider(std::make_unique<JsonPersistenceProvider>());
  // EconomyPath ends in the same "_1", so changing the version name here means changing the paths
  // too.
  settings.SetVersionName("1");
}

struct EconomyFixture : PrimitivesFixture {
  EconomyModule economy;
  EconomySettings settings;
  ModulesManager manager;
  // Models and controllers sit behind unique pointers, so the references handed out by AddCurrency
  // stay valid when these vectors grow.
  std::vector<std::unique_ptr<CurrencyModel>> models;
  std::vector<std::unique_ptr<CurrencyController>> currencies;

  EconomyFixture() {
    economy.SetKey("Economy");
    economy.SetSettings(&settings);
    UseJsonSaves(settings);
  }
  ~EconomyFixture() override {
    // This body runs before the members are destroyed, so the economy is cleared while its
    // settings and currencies are still alive.
    saves.WaitAll();
    economy.Clear();
  }
  std::string EconomyPath() { return (folder.Path() / "Economy_1.gd").string(); }
  std::string EconomyFile() {
    // Waits for saves under way, so the text read back is that of a finished file.
    saves.WaitAll();
    return ReadText(EconomyPath());
  }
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
    // The module is added on the first call only, so a repeated load does not list it twice.
    if (!manager.GetModule<EconomyModule>()) manager.AddModule(economy);
    Load(manager);
  }
};

}  // namespace bw::test
