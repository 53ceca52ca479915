// Every manager of the settings, in their order: restored from the save, ticked each frame on the real clock,
// found by model, key, rarity and group, and kept at one manager per line.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/frameloop/UpdateManager.h"
#include "managers/GeneratorManagerController.h"

namespace bw {

class CurrencyController;
class GameStateCounters;
class GeneratorManagersModule;
class MergeableGeneratorGroup;

class GeneratorManagersController : public Owner, public IUpdatable {
 public:
  using ManagerList = std::vector<GeneratorManagerController*>;

  explicit GeneratorManagersController(GeneratorManagersModule& context);
  ~GeneratorManagersController() override;

  Event<GeneratorManagerController&, MergeableGeneratorModel*> OnManagerAssignedGeneratorChange;
  Event<GeneratorManagerController&, int> OnManagerLevelUp;

  // Calls back once, when the last manager is restored.
  void Setup(std::function<void()> callback);
  void Init();
  void Dispose();
  void OnUpdate() override;
  std::string Name() const override;

  GeneratorManagersModule* Module() const { return _context.Get(); }
  CurrencyController* LevelUpCurrency() const;
  const ManagerList& Managers() const { return _view; }

  GeneratorManagerController* GetManager(const GeneratorManagerModel* model) const;
  GeneratorManagerController* GetManager(const std::string& key) const;
  ManagerList GetAllManagersFromRarity(const GeneratorManagerRarity* rarity) const {
    return GetAllManagersFromRarity(_view, rarity);
  }
  static ManagerList GetAllManagersFromRarity(const ManagerList& managers, const GeneratorManagerRarity* rarity);
  ManagerList GetAllNonMaxedManagersFromRarity(const GeneratorManagerRarity* rarity) const;
  ManagerList GetAllManagersFromGroup(const MergeableGeneratorGroup* group) const {
    return GetAllManagersFromGroup(_view, group);
  }
  static ManagerList GetAllManagersFromGroup(const ManagerList& managers, const MergeableGeneratorGroup* group);
  static ManagerList GetAllNonMaxedManagersFromGroup(const ManagerList& managers);
  static ManagerList GetAllManagersWithAnyTokenInPossession(const ManagerList& managers);
  static ManagerList GetAllManagersWithExclusiveValue(const ManagerList& managers, bool exclusive);

  bool SaveManagers();
  bool SaveEconomy();
  void SaveManagersAndEconomy();
  void SendManagerLevelUp(GeneratorManagerController& manager, int level);
  void SwapGenerator(GeneratorManagerController& manager, MergeableGeneratorModel* line);
  void SendRemoveGenerator(GeneratorManagerController& manager);
  // A developer command: a hundred tokens to everyone.
  void GetAllManagers();

 private:
  static void CountUpgrade(GameStateCounters& counters, const GeneratorManagerController& manager, int level);
  Handle<GeneratorManagersModule> _context;
  std::vector<std::unique_ptr<GeneratorManagerController>> _managers;
  ManagerList _view;
  ManagerList _ticking;  // the list a frame walks
};

}  // namespace bw
