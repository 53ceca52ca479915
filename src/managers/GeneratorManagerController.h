// One collectable manager at run time: tokens that are never spent and the level they pay for, the timed or
// passive skill over the one line it serves, and its binding to that line, which it restores from the save by
// loading the line's production module and line by their keys.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "framework/assets/AssetsHelper.h"
#include "managers/GeneratorManagerModel.h"

namespace bw {

// Holds the changing state of one manager apart from the authored model it points to: tokens,
// level, skill state with its clock, and the line it serves. Level zero means locked, and the
// tests for unlocked, maxed and ready to level up are worked out from level and tokens on each
// call, so no extra flag can fall out of step. The owning list drives the clock through
// UpdateRemainingTime, and the save is filled from the getters. Except for OnInitialize, the
// events pass the manager itself, so one listener can serve many.
class GeneratorManagersController;
class MergeableGeneratorController;
class MergeableGeneratorModel;
class MergeableGeneratorsModule;
struct GeneratorManagerData;

class GeneratorManagerController : public Owner {
 public:
  // The save stores these as plain numbers, so changing a value would give old records another
  // meaning. The name list at the end of the file follows the same order.
  enum class EManagerState { None = 0, Available = 1, Active = 2, Cooldown = 3 };
  using Callback = std::function<void()>;

  // A manager new to the save: initialised at once.
  GeneratorManagerController(GeneratorManagersController& context, GeneratorManagerModel& model);
  // A manager restored from its record; the callback runs once it is whole, possibly after asset loads.
  GeneratorManagerController(GeneratorManagersController& context, GeneratorManagerModel& model,
                             const GeneratorManagerData& data, Callback callback);
  ~GeneratorManagerController() override;

  Event<GeneratorManagerController&, int> OnTokenAmountChange;
  Event<GeneratorManagerController&, EManagerState> OnStateChange;
  Event<GeneratorManagerController&, int> OnLevelChange;
  Event<GeneratorManagerController&, MergeableGeneratorModel*> OnAssignedGeneratorChange;
  Event<> OnInitialize;
  Event<GeneratorManagerController&> OnCheckForFirstTime;

  void Dispose();

  MergeableGeneratorMultipleActionsController* ActionController() const { return _actionController.get(); }
  EManagerState State() const { return _state; }
  float RemainingTime() const { return _remainingTime; }
  float CurrentEndTime() const { return _currentEndTime; }
  int TokenAmount() const { return _tokenAmount; }
  int CurrentLevel() const { return _currentLevel; }
  GeneratorManagerModel& Model() const { return *_model; }
  bool CheckedForFirstTime() const { return _checkedForFirstTime; }
  bool Initialized() const { return _initialized; }
  // Null means unassigned. The save then writes neither a line key nor a module key, and the list
  // compares this pointer to find who else holds a line.
  MergeableGeneratorModel* CurrentGenerator() const { return _currentGenerator.Get(); }
  MergeableGeneratorController* CurrentGeneratoController() const;
  MergeableGeneratorsModule* GeneratorsModule() const { return _mergeableGeneratorsModule.Get(); }
  GeneratorManagersController* Context() const { return _context.Get(); }
  bool Unlocked() const { return _currentLevel > 0; }
  bool Owned() const { return Unlocked(); }
  int MaxLevel() const;
  // A level above the cap also counts as maxed: level 6 under a cap of 5 gives true.
  bool Maxed() const { return _currentLevel >= MaxLevel(); }
  double LevelUpTokenCost() const { return GetLevelTotalTokenCost(_currentLevel); }
  double CurrentLevelTokenCost() const { return GetLevelTokenCost(_currentLevel); }
  double TokenProgress() const { return GetLevelTokenProgress(_currentLevel, _tokenAmount); }
  // Looks at tokens only, not at the currency price. The cost may be fractional while tokens are
  // whole, so a cost of 10.5 needs 11 tokens.
  bool CanLevelUp() const { return !Maxed() && _tokenAmount >= LevelUpTokenCost(); }
  double UpgradeCurrencyCost() const { return GetLevelCurrencyCost(_currentLevel); }
  bool CanPurchaseLevelUp() const;
  float ActiveTime() const;
  float CooldownTime() const;

  void AddTokens(int amount);
  bool TryLevelUp();
  bool TryPurchaseLevel();
  void LevelUp();
  double GetLevelTotalTokenCost(int level) const;
  double GetLevelTokenCost(int level) const;
  double GetLevelCurrencyCost(int level) const;
  // Total costs run across levels because tokens are kept. If the totals for levels 1 and 2 are 10
  // and 30, a level 2 manager with 18 tokens shows a progress of 8 and can level up at 30. A
  // locked manager asks for the total of level -1.
  double GetLevelTokenProgress(int level, double tokenAmount) const {
    return tokenAmount - GetLevelTotalTokenCost(level - 1);
  }
  int GetRealLevelFromTokenAmount(double tokenAmount) const;
  void OnCheck();

  void Active();
  bool SetActive();
  void StartCooldown();
  void SetCooldown();
  void StartAvailable();
  void SetAvailable();
  void Tick(float elapsed);
  // The list calls this once a frame, and only for a manager that is unlocked and initialised.
  void UpdateRemainingTime(float elapsed);

  void SwapCurrentGenerator(MergeableGeneratorModel* line, MergeableGeneratorsModule* module);
  void SetGenerator(MergeableGeneratorModel* line, MergeableGeneratorsModule* module);
  void SetGeneratorController(MergeableGeneratorController& line);
  void RemoveCurrentGenerator();
  void UnassignGenerator();

 private:
  void Setup(GeneratorManagersController& context, GeneratorManagerModel& model);
  void Initialize(const GeneratorManagerData* data);
  void Execute(int level);
  void Save();
  void ReleaseLoadedAssets();
  void StopWaitingForModule();
  // Ends a restore whose saved line could not be found: the manager starts unassigned.
  void FinishRestore(const GeneratorManagerData& data, MergeableGeneratorModel* line);
  Engine* GetEngine() const;

  Handle<MergeableGeneratorsModule> _loadedModule;
  Handle<MergeableGeneratorModel> _loadedGenerator;
  bool _isModuleLoad = false;
  bool _isGeneratorLoad = false;
  EManagerState _state = EManagerState::None;
  float _remainingTime = 0;
  // The save record is filled with the remaining time and the state, but not with this.
  float _currentEndTime = 0;
  int _tokenAmount = 0;
  int _currentLevel = 0;
  Handle<MergeableGeneratorModel> _currentGenerator;
  // Not owned, and Model() dereferences it without a test, so it must be set before anyone asks.
  // Look-up by model compares this address, so it has to be the settings' own object and not a
  // copy.
  GeneratorManagerModel* _model = nullptr;
  Handle<GeneratorManagersController> _context;
  // While false the list skips this manager's tick, so a restore still waiting for its loads does
  // not run its clock.
  bool _initialized = false;
  std::unique_ptr<MergeableGeneratorMultipleActionsController> _actionController;
  bool _checkedForFirstTime = false;
  Handle<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  Subscription _moduleInitialize;
  std::vector<OperationPtr> _loads;
};

BW_ENUM_NAMES(GeneratorManagerController::EManagerState, "None", "Available", "Active", "Cooldown")

}  // namespace bw
