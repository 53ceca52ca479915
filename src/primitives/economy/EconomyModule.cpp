// Economy set-up, initialisation, stop and saves; the save record's fill and serialised form.
#include "primitives/economy/EconomyModule.h"

#include "engine/routines/Routine.h"
#include "framework/modules/ModulesManager.h"
#include "primitives/economy/LateCommits.h"

namespace bw {

std::function<std::unique_ptr<IEconomyPersistence>(EconomyModule&)> EconomyModule::PersistenceFactory;

CurrencyController* EconomySettings::GetCurrency(const std::string& key) const {
  for (auto& c : _currencies)
    if (c && c->Key() == key) return c.Get();
  return nullptr;
}

namespace {
// An optional array that writes as nothing when absent and reads as present when given.
struct OptionalCurrencies final : SequenceAccess {
  std::optional<std::vector<CurrencyData>>& v;
  explicit OptionalCurrencies(std::optional<std::vector<CurrencyData>>& value) : v(value) {}
  size_t Size() const override { return v ? v->size() : 0; }
  void Resize(size_t size) override {
    if (!v) v.emplace();
    v->resize(size);
  }
  void Element(size_t index, Fields& fields) override { fields("", v->at(index)); }
};
}  // namespace

void EconomySaveData::Describe(Fields& f) {
  if (!f.Reading() && !_currencies) return;
  if (f.Reading() && !f.Has("_currencies")) return;
  OptionalCurrencies access(_currencies);
  f.Sequence("_currencies", access);
}

const CurrencyData* EconomySaveData::GetCurrencyDataByKey(const std::string& key) const {
  if (!_currencies) return nullptr;
  for (auto& d : *_currencies)
    if (d.Key() == key) return &d;
  return nullptr;
}

bool EconomySaveData::SetCurrencyData(const CurrencyController& currency) {
  if (!_currencies) return false;
  for (auto& d : *_currencies) {
    if (d.Key() == currency.Key()) {
      d._ammount = currency.Value();
      return true;
    }
  }
  return false;
}

void EconomySaveData::Fill(EconomyModule& module) {
  auto* settings = module.Settings();
  if (!settings) return;
  if (!_currencies) {
    _currencies.emplace();
    for (auto& c : settings->Currencies())
      if (c) _currencies->emplace_back(*c.Get());
    return;
  }
  std::vector<CurrencyData> added;
  for (auto& c : settings->Currencies())
    if (c && !SetCurrencyData(*c.Get())) added.emplace_back(*c.Get());
  for (auto& d : added) _currencies->push_back(std::move(d));
}

EconomyPersistenceManager::EconomyPersistenceManager(EconomyModule& module, std::unique_ptr<IEconomyPersistence> store)
    : _module(module), _store(std::move(store)) {
  if (Engine* engine = module.GetEngine()) {
    engine->OnApplicationPause.Subscribe(*this, [this](bool paused) {
      if (paused) OnPause();
    });
    engine->OnApplicationQuit.Subscribe(*this, [this] { OnPause(); });
  }
}
EconomyPersistenceManager::~EconomyPersistenceManager() = default;

bool EconomyPersistenceManager::Save() {
  if (auto* settings = _module.Settings())
    for (auto& c : settings->Currencies())
      if (c) c->Sync();
  if (!_store->HasData()) _store->Data();
  return _store->WriteRecord();
}

namespace {
// Owned by the scheduler, not by the manager: a pending save still finishes after its manager is gone, holding
// the store it writes with, and skips the write only when the module itself is gone.
Routine SaveNextFrame(std::shared_ptr<IEconomyPersistence> store, Handle<EconomyModule> module,
                      std::function<void()> onEnd, LateCommits* commits) {
  const uint64_t start = commits->Passes();
  co_await NextFrame();
  if (commits->Passes() == start) co_await Until([commits, start] { return commits->Passes() != start; });
  if (!module) co_return;
  if (!store->HasData()) store->Data();
  store->WriteRecordAsync(std::move(onEnd));
}
}  // namespace

void EconomyPersistenceManager::SaveAsync(std::function<void()> onEnd) {
  Engine* engine = _module.GetEngine();
  if (!engine) return;
  auto& routines = Routines::Of(*engine);
  routines.Start(routines, SaveNextFrame(_store, Handle<EconomyModule>(&_module), std::move(onEnd), &LateCommits::Of(*engine)),
                 "EconomySave");
}

void EconomyPersistenceManager::OnPause() {
  if (_module.IsInitialized()) Save();
}

namespace {
Routine WaitOneFrame(Callback callback) {
  co_await NextFrame();
  callback();
}
}  // namespace

void EconomyModule::RunSetup(Callback callback) {
  std::unique_ptr<IEconomyPersistence> store = PersistenceFactory ? PersistenceFactory(*this) : nullptr;
  _persistence = store ? std::make_unique<EconomyPersistenceManager>(*this, std::move(store)) : nullptr;
  const EconomySaveData* record = _persistence ? &_persistence->Store().Data() : nullptr;
  if (auto* settings = Settings()) {
    for (auto& c : settings->Currencies()) {
      if (!c) continue;
      const CurrencyData* entry = record ? record->GetCurrencyDataByKey(c->Key()) : nullptr;
      if (entry) {
        c->Setup(*this, *entry);
      } else {
        c->Setup(*this);
      }
    }
  }
  // Later saves read the file again, so entries of currencies no longer listed survive.
  if (_persistence) _persistence->Store().Clear();
  StartRoutine(WaitOneFrame(std::move(callback)));
}

void EconomyModule::RunInit(Callback callback) {
  if (auto* settings = Settings())
    for (auto& c : settings->Currencies())
      if (c) c->Init();
  StartRoutine(WaitOneFrame(std::move(callback)));
}

void EconomyModule::Stop() {
  if (_persistence) _persistence->Save();
  Module::Stop();
  if (auto* settings = Settings())
    for (auto& c : settings->Currencies())
      if (c) c->Dispose();
  if (_persistence) {
    _persistence->Dispose();
    _persistence.reset();
  }
}

}  // namespace bw
