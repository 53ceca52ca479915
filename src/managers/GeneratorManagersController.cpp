// The managers' restore, frame tick, look-ups and the one-manager-per-line rule.
#include "managers/GeneratorManagersController.h"

#include "engine/assets/Assets.h"
#include "framework/gamestate/GameStateCounters.h"
#include "managers/GeneratorManagersModule.h"
#include "primitives/economy/EconomyModule.h"

namespace bw {

// Builds a controller for each authored model and keeps it in two lists: an owning one with a slot
// per model, and a dense view of plain pointers that the look-ups, the tick and the save walk.
// Setup fills both from the save, and Init joins the frame list. Managers report level-ups and
// line changes back here, where they become events for the whole list. Calls into a manager may
// end this object's life, so the tick and the line swap stop as soon as it is gone.
GeneratorManagersController::GeneratorManagersController(GeneratorManagersModule& context) { _context.Reset(&context); }

GeneratorManagersController::~GeneratorManagersController() { Dispose(); }

std::string GeneratorManagersController::Name() const {
  return (_context ? _context->Key() : std::string()) + ".GeneratorsManagersController";
}

// Null when the module, its settings or the currency is missing, so callers must test it.
CurrencyController* GeneratorManagersController::LevelUpCurrency() const {
  auto* settings = _context ? _context->Settings() : nullptr;
  return settings ? settings->LevelUpCurrency() : nullptr;
}

void GeneratorManagersController::Setup(std::function<void()> callback) {
  auto* module = _context.Get();
  auto* settings = module ? module->Settings() : nullptr;
  auto* persistence = module ? module->Persistence() : nullptr;
  // With no settings or save there is nothing to restore, but the callback still runs so that
  // whoever waits for it can go on.
  if (!settings || !persistence) {
    if (callback) callback();
    return;
  }
  auto& data = persistence->Data();
  const auto& models = settings->Managers();
  _managers.clear();
  _managers.resize(models.size());
  // Filled by index, so the view keeps the settings' order; the gaps go after the loop.
  _view.assign(models.size(), nullptr);
  // Counted so that the callback runs once, after the last restore, however late its loads answer.
  auto pending = std::make_shared<size_t>(models.size() + 1);
  auto done = std::make_shared<std::function<void()>>(std::move(callback));
  // Copies of this closure share one counter and one callback through the shared pointers. The
  // watch drops the callback if this object is gone when a late load answers.
  auto count = [pending, done, watch = Watch()] {
    if (--*pending == 0 && watch.Alive() && *done) (*done)();
  };
  for (size_t i = 0; i < models.size(); ++i) {
    auto* model = models[i].Get();
    if (!model) {
      // An empty slot must still give up its share, or the count would never reach zero.
      count();
      continue;
    }
    // Stays null for a manager new to the save. If a key is saved twice the first record wins, and
    // a record whose model has left the settings is passed over.
    const GeneratorManagerData* record = nullptr;
    if (data._hasManagers)
      for (auto& saved : data._managers)
        if (saved.Key() == model->Key()) {
          record = &saved;
          break;
        }
    if (record) {
      _managers[i] = std::make_unique<GeneratorManagerController>(*this, *model, *record, count);
    } else {
      _managers[i] = std::make_unique<GeneratorManagerController>(*this, *model);
      count();
    }
    _view[i] = _managers[i].get();
  }
  // From here an index into the view need not match the settings: models A, empty, C leave two
  // entries in the view but three slots in the owning list.
  std::erase(_view, nullptr);
  // Gives up the extra share taken at the start. With three models the count begins at 4, so
  // restores that finish inside their constructors bring it to 1 at the lowest, and the callback
  // cannot run before the view is complete.
  count();
}

void GeneratorManagersController::Init() {
  auto* module = _context.Get();
  Engine* engine = module ? module->GetEngine() : nullptr;
  // The node test keeps a second Init from joining the frame list twice.
  if (engine && !UpdateNode()) UpdateManager::Join(*engine, *this);
  // The cards' templates, mystery cards and ribbons are named from a rarity in code, and the faces the screens
  // show from a manager's key, so the pictures drawn ahead are told of them.
  auto* settings = module ? module->Settings() : nullptr;
  if (!engine || !settings) return;
  std::vector<std::string> addresses;
  for (const auto& model : settings->Managers())
    if (auto* manager = model.Get()) addresses.push_back(manager->LargeIconKey());
  for (const auto& rarity : settings->Rarities())
    if (rarity) {
      addresses.push_back(rarity->SmallCardAddress());
      addresses.push_back(rarity->BackdropAddress());
      addresses.push_back(rarity->MysteryCardAddress());
      if (!rarity->RibbonKey().empty()) addresses.push_back(rarity->RibbonKey());
    }
  if (auto* assets = engine->TryService<Assets>()) assets->NameInCode(*this, std::move(addresses));
}

// The destructor calls this too, so each step has to bear repeating. The managers are disposed but
// not destroyed, so pointers from the view stay valid until the next Setup or the end of this
// object.
void GeneratorManagersController::Dispose() {
  for (auto& manager : _managers)
    if (manager) manager->Dispose();
  LeaveList();
  OnManagerAssignedGeneratorChange.Clear();
  OnManagerLevelUp.Clear();
}

void GeneratorManagersController::OnUpdate() {
  auto* module = _context.Get();
  Engine* engine = module ? module->GetEngine() : nullptr;
  if (!engine || !UpdateManager::HasInstance(*engine)) return;
  const float dt = UpdateManager::Instance(*engine)->RealDeltaTime();
  // A copy, as a manager's tick may change the list; kept, so a frame allocates nothing.
  _ticking.assign(_view.begin(), _view.end());
  for (auto* manager : _ticking) {
    // A tick may destroy this object and the list being walked with it, so the loop must leave
    // without touching a member again.
    if (manager->CurrentLevel() > 0 && manager->Initialized() && !Survives([&] { manager->UpdateRemainingTime(dt); }))
      return;
  }
}

// Matches the address of the model, not its key; another object with an equal key is not found.
GeneratorManagerController* GeneratorManagersController::GetManager(const GeneratorManagerModel* model) const {
  for (auto* manager : _view)
    if (&manager->Model() == model) return manager;
  return nullptr;
}

GeneratorManagerController* GeneratorManagersController::GetManager(const std::string& key) const {
  for (auto* manager : _view)
    if (manager->Model().Key() == key) return manager;
  return nullptr;
}

namespace {
// Returns a new list in the order of the one given, skipping null entries. The pointers are
// borrowed from the owning list.
template <class P>
GeneratorManagersController::ManagerList Filter(const GeneratorManagersController::ManagerList& managers, P keep) {
  GeneratorManagersController::ManagerList out;
  for (auto* manager : managers)
    if (manager && keep(*manager)) out.push_back(manager);
  return out;
}
}  // namespace

GeneratorManagersController::ManagerList GeneratorManagersController::GetAllManagersFromRarity(
    const ManagerList& managers, const GeneratorManagerRarity* rarity) {
  // Rarities are compared by address, so null finds the managers whose model has none.
  return Filter(managers, [rarity](GeneratorManagerController& m) { return m.Model().Rarity() == rarity; });
}

GeneratorManagersController::ManagerList GeneratorManagersController::GetAllNonMaxedManagersFromRarity(
    const GeneratorManagerRarity* rarity) const {
  return Filter(_view, [rarity](GeneratorManagerController& m) { return m.Model().Rarity() == rarity && !m.Maxed(); });
}

GeneratorManagersController::ManagerList GeneratorManagersController::GetAllManagersFromGroup(
    const ManagerList& managers, const MergeableGeneratorGroup* group) {
  return Filter(managers, [group](GeneratorManagerController& m) { return m.Model().Group() == group; });
}

// Takes no group despite its name: it only drops maxed managers, so the caller narrows the list to
// a group first.
GeneratorManagersController::ManagerList GeneratorManagersController::GetAllNonMaxedManagersFromGroup(
    const ManagerList& managers) {
  return Filter(managers, [](GeneratorManagerController& m) { return !m.Maxed(); });
}

GeneratorManagersController::ManagerList GeneratorManagersController::GetAllManagersWithAnyTokenInPossession(
    const ManagerList& managers) {
  return Filter(managers, [](GeneratorManagerController& m) { return m.TokenAmount() > 0; });
}

GeneratorManagersController::ManagerList GeneratorManagersController::GetAllManagersWithExclusiveValue(
    const ManagerList& managers, bool exclusive) {
  return Filter(managers, [exclusive](GeneratorManagerController& m) { return m.Model().Exclusive() == exclusive; });
}

// False means either that there was nothing to save with or that the save itself reported failure.
bool GeneratorManagersController::SaveManagers() {
  auto* persistence = _context ? _context->Persistence() : nullptr;
  return persistence && persistence->Save();
}

bool GeneratorManagersController::SaveEconomy() {
  auto* settings = _context ? _context->Settings() : nullptr;
  auto* economy = settings ? settings->GetEconomyModule() : nullptr;
  auto* persistence = economy ? economy->Persistence() : nullptr;
  return persistence && persistence->Save();
}

// The economy is saved whatever the managers' save returned.
void GeneratorManagersController::SaveManagersAndEconomy() {
  SaveManagers();
  SaveEconomy();
}

// The counters move before the event, so a listener reads totals that include this level. The
// event is raised even without an engine.
void GeneratorManagersController::SendManagerLevelUp(GeneratorManagerController& manager, int level) {
  if (auto* module = _context.Get(); module && module->GetEngine())
    CountUpgrade(module->GetEngine()->Service<GameStateCounters>(), manager, level);
  OnManagerLevelUp.Raise(manager, level);
}

void GeneratorManagersController::CountUpgrade(GameStateCounters& counters, const GeneratorManagerController& manager,
                                               int level) {
  // Level 1 is the unlock; every level after it is an upgrade of the manager's rarity.
  auto* rarity = level > 1 ? manager.Model().Rarity() : nullptr;
  if (!rarity) return;
  const std::string& key = rarity->Key();
  // The rarity's key must match one of these words exactly, or the upgrade is not counted. Each
  // call adds one whatever the level: a Common manager reaching level 3 adds 1, not 2.
  if (key == "Common") ++counters.totalCommonManagersUpgraded;
  if (key == "Rare") ++counters.totalRareManagersUpgraded;
  if (key == "Epic") ++counters.totalEpicManagersUpgraded;
  if (key == "Legendary") ++counters.totalLegendaryManagersUpgraded;
}

// Frees the line from its other holders before announcing the new one. If A holds the line and B
// takes it, A is unassigned first and then the event names B. The loop walks a copy because
// unassigning may change the view. A null line skips the loop and is only announced.
void GeneratorManagersController::SwapGenerator(GeneratorManagerController& manager, MergeableGeneratorModel* line) {
  if (line)
    for (auto* other : ManagerList(_view)) {
      if (other != &manager && other->CurrentGenerator() == line && !Survives([&] { other->UnassignGenerator(); }))
        return;
    }
  OnManagerAssignedGeneratorChange.Raise(manager, line);
}

// A null line on the same event tells listeners that the manager now serves none.
void GeneratorManagersController::SendRemoveGenerator(GeneratorManagerController& manager) {
  OnManagerAssignedGeneratorChange.Raise(manager, nullptr);
}

void GeneratorManagersController::GetAllManagers() {
  // Locked and maxed managers get tokens too.
  for (auto* manager : ManagerList(_view)) manager->AddTokens(100);
  SaveManagers();
}

}  // namespace bw
