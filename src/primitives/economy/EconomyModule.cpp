// The economy's currencies restored from the save record, its saves, and the record's fill.
#include "primitives/economy/EconomyModule.h"

#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "framework/modules/ModulesManager.h"

namespace bw {

CurrencyController* EconomySettings::GetCurrency(const std::string& key) const {
  for (auto& c : _currencies)
    if (c && c->Key() == key) return c.Get();
  return nullptr;
}

const CurrencyData* EconomySaveData::GetCurrencyDataByKey(const std::string& key) const {
  for (auto& d : _currencies)
    if (d.Key() == key) return &d;
  return nullptr;
}

bool EconomySaveData::SetCurrencyData(const CurrencyController& currency) {
  for (auto& d : _currencies) {
    if (d.Key() == currency.Key()) {
      d._ammount = currency.FrameCurrencyValue();
      return true;
    }
  }
  return false;
}

void EconomySaveData::Fill(EconomyModule& module) {
  auto* settings = module.Settings();
  if (!settings) return;
  std::vector<CurrencyData> added;
  for (auto& c : settings->Currencies())
    if (c && !SetCurrencyData(*c.Get())) added.emplace_back(*c.Get());
  for (auto& d : added) _currencies.push_back(std::move(d));
}

bool EconomyPersistenceManager::Save() {
  if (auto* module = TypedContext(); module && module->Settings())
    for (auto& c : module->Settings()->Currencies())
      if (c) c->Sync();
  if (!HasData()) Load();
  return PersistenceManager::Save();
}

void EconomyPersistenceManager::SaveInChange(bool now) {
  if (now) {
    Save();
    return;
  }
  // What the change paid is saved as it stands this frame; the frame's commit announces it later, as always.
  if (!HasData()) Load();
  PersistenceManager::Save();
}

namespace {
Routine SaveNextFrame(std::shared_ptr<EconomyPersistenceManager> manager, Callback onEnd) {
  co_await NextFrame();
  // A disposed manager refuses, so a save left pending at a stop writes nothing after the stop's own save.
  if (!manager->HasData()) manager->Load();
  manager->PersistenceManager::SaveAsync(std::move(onEnd));
}
}  // namespace

void EconomyPersistenceManager::SaveAsync(Callback onEnd) {
  auto* module = TypedContext();
  Engine* engine = module ? module->GetEngine() : nullptr;
  if (!engine || Disposed() || JoinOpenChange(onEnd)) return;
  // Owned by the scheduler and holding the manager: the pending save outlives neither what it touches.
  Routines& routines = engine->Service<Routines>();
  routines.Start(routines, SaveNextFrame(shared_from_this(), std::move(onEnd)), "EconomySave");
}

void EconomyPersistenceManager::OnPause() {
  if (auto* module = TypedContext(); module && module->IsInitialized()) Save();
}

void EconomyModule::SetupParts(EconomySettings& settings) {
  const EconomySaveData& record = Persistence()->Data();
  for (auto& c : settings.Currencies()) {
    if (!c) continue;
    const CurrencyData* entry = record.GetCurrencyDataByKey(c->Key());
    if (entry && !(entry->Ammount() >= 0)) {
      // No purchase can leave a balance below zero: the file was damaged. The currency starts afresh.
      Log::Warn("EconomyModule", Persistence()->FileName() + ": " + c->Key() + " holds " +
                                     std::to_string(entry->Ammount()) + "; it starts from its starting value");
      entry = nullptr;
    }
    if (entry) {
      c->Setup(*this, *entry);
    } else {
      c->Setup(*this);
    }
  }
  // Later saves read the file again, so entries of currencies no longer listed survive.
  Persistence()->Clear();
}

void EconomyModule::InitParts() {
  for (auto& c : Settings()->Currencies())
    if (c) c->Init();
}

void EconomyModule::DisposeParts() {
  for (auto& c : Settings()->Currencies())
    if (c) c->Dispose();
}

}  // namespace bw

namespace bw {
BW_REGISTER_TYPE(Asset, CurrencyModel, "CurrencyModel");
BW_REGISTER_TYPE(Asset, CurrencyStyle, "CurrencyStyle");
BW_REGISTER_TYPE(Asset, CurrencyController, "CurrencyController");
BW_REGISTER_TYPE(Asset, EconomySettings, "EconomySettings");
BW_REGISTER_TYPE(Asset, EconomyModule, "EconomyModule");
}  // namespace bw
