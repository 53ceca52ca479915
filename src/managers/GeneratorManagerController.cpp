// A manager's token arithmetic, level-ups, the skill's state machine and its binding to a line.
#include "managers/GeneratorManagerController.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/Log.h"
#include "framework/persistence/SavedTogether.h"
#include "managers/GeneratorManagersController.h"
#include "managers/GeneratorManagersModule.h"
#include "primitives/economy/CurrencyController.h"
#include "production/lines/MergeableGeneratorController.h"
#include "production/module/MergeableGeneratorsController.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

namespace {
// Runs one manager: its level sets the skill's times and strength, and the assigned line receives
// the effect. A constructor sets up the model and action, then reaches Initialize, at once or
// after the saved module and line have loaded. From there Tick takes a skill that is not passive
// from Active to Cooldown to Available, and Active starts it again. A handler of an event may end
// this controller, so methods that go on after raising one check RaiseFrom or Survives before they
// touch members or save.
constexpr const char* kLog = "GeneratorManagerController";

// True for an empty string as well. The characters are taken as unsigned because isspace is
// undefined for negative values.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A missing equation counts as 0: a cost without one is free, and a time without one has run out
// by the next tick.
double Calc(const IEquation* equation, int level) { return equation ? equation->Calc({double(level)}) : 0; }
}  // namespace

GeneratorManagerController::GeneratorManagerController(GeneratorManagersController& context,
                                                       GeneratorManagerModel& model) {
  Setup(context, model);
  // Without a record there is no time away to count and no state to resume.
  Initialize(nullptr);
}

GeneratorManagerController::GeneratorManagerController(GeneratorManagersController& context,
                                                       GeneratorManagerModel& model, const GeneratorManagerData& data,
                                                       Callback callback) {
  Setup(context, model);
  _currentLevel = std::max(data._currentLevel, 0);
  // The floor is what the level below the saved one cost, not the whole way there.
  const double floor = _currentLevel > 0 ? GetLevelTokenCost(_currentLevel - 1) : 0;
  // Clamped before the cast, because converting a double beyond int's range is undefined. At level
  // 3, with a cost of 40 at level 2, a saved amount of 25 is raised to 40 and one of 60 stays.
  const double low = std::clamp(floor, 0.0, double(std::numeric_limits<int>::max()));
  _tokenAmount = std::max(data._tokenAmount, static_cast<int>(low));
  _remainingTime = data._remainingTime;
  _checkedForFirstTime = data._checkedForFirstTime;
  if (Blank(data._currentGenerator)) {
    Initialize(&data);
    if (callback) callback();
    return;
  }
  Engine* engine = GetEngine();
  if (!engine) {
    Initialize(&data);
    if (callback) callback();
    return;
  }
  // Both loads answer in a later frame; a failed one ends the restore unassigned, so the set-up still ends.
  auto record = std::make_shared<GeneratorManagerData>(data);
  // The load handlers run after the constructor's arguments are gone, and several of them may end
  // the restore, so they share one copy of the record and one of the callback.
  auto finish = std::make_shared<Callback>(std::move(callback));
  auto& assets = engine->Service<AssetsHelper>();
  // The two load flags mark what ReleaseLoadedAssets has to give back; a failed load clears its
  // flag, as it left nothing to release.
  _isModuleLoad = true;
  auto moduleLoad = assets.GetModule<bw::MergeableGeneratorsModule>(
      *this, data._currentGeneratorModule, [this, record, finish, engine](bw::MergeableGeneratorsModule* module) {
        // _loadedModule remembers what to release, while _mergeableGeneratorsModule follows the
        // module in use and can change with the line.
        _loadedModule.Reset(module);
        _mergeableGeneratorsModule.Reset(module);
        _isGeneratorLoad = true;
        auto lineLoad = engine->Service<AssetsHelper>().GetObject<MergeableGeneratorModel>(
            *this, record->_currentGenerator, [this, record, finish](MergeableGeneratorModel* line) {
              _loadedGenerator.Reset(line);
              FinishRestore(*record, line);
              if (*finish) (*finish)();
            });
        lineLoad->OnComplete.Subscribe(*this, [this, record, finish](AssetLoadOperation& op) {
          // A load that succeeded is handled by its own callback, and _initialized means that the
          // restore has already ended.
          if (op.Succeed() || _initialized) return;
          _isGeneratorLoad = false;
          FinishRestore(*record, nullptr);
          if (*finish) (*finish)();
        });
        // Kept so that Dispose can cancel a load still under way.
        _loads.push_back(lineLoad);
      });
  moduleLoad->OnComplete.Subscribe(*this, [this, record, finish](AssetLoadOperation& op) {
    // After a failed module load the line is never asked for, so this handler has to end the
    // restore itself.
    if (op.Succeed() || _initialized) return;
    _isModuleLoad = false;
    FinishRestore(*record, nullptr);
    if (*finish) (*finish)();
  });
  _loads.push_back(moduleLoad);
}

GeneratorManagerController::~GeneratorManagerController() { Dispose(); }

void GeneratorManagerController::FinishRestore(const GeneratorManagerData& data, MergeableGeneratorModel* line) {
  if (_initialized) return;
  _mergeableGeneratorsModule.Reset(line ? _loadedModule.Get() : nullptr);
  // Must come before SetGenerator: it first settles the state for the time away, so a skill that
  // ran out meanwhile is not applied to the line again.
  Initialize(&data);
  // A line of another group than the model's is left unassigned.
  if (line && line->Group() == _model->Group()) SetGenerator(line, _loadedModule.Get());
}

void GeneratorManagerController::Setup(GeneratorManagersController& context, GeneratorManagerModel& model) {
  _context.Reset(&context);
  _model = &model;
  auto made = model.Mechanic().GetController();
  _actionController.reset(dynamic_cast<MergeableGeneratorMultipleActionsController*>(made.release()));
}

Engine* GeneratorManagerController::GetEngine() const {
  auto* context = _context.Get();
  auto* module = context ? context->Module() : nullptr;
  return module ? module->GetEngine() : nullptr;
}

void GeneratorManagerController::Initialize(const GeneratorManagerData* data) {
  if (_initialized) {
    Log::Error(kLog, "Tried to Initialize more than once");
    return;
  }
  if (data) {
    float away = 0;
    if (auto* context = _context.Get())
      if (auto* persistence = context->Module() ? context->Module()->Persistence() : nullptr)
        away = persistence->TimeSinceLastSave();
    // A clock set back gives a negative time away: it counts as none.
    _remainingTime = std::clamp(_remainingTime, 0.0f, std::numeric_limits<float>::max()) + std::max(away, 0.0f);
    // A passive skill has no timed state to resume; SetGeneratorController activates it once its
    // line is ready.
    if (!_model->Passive()) {
      _state = static_cast<EManagerState>(data->_currentState);
      switch (_state) {
        case EManagerState::None:
          // A levelled manager saved without a state gets the one that leaving level 0 would have
          // given it.
          if (_currentLevel >= 1) SetAvailable();
          break;
        case EManagerState::Cooldown:
          _currentEndTime = CooldownTime();
          if (_remainingTime >= _currentEndTime) SetAvailable();
          break;
        case EManagerState::Active:
          _currentEndTime = ActiveTime();
          // With 30 active, 60 cooldown and 10 already run, 50 away makes 60: SetCooldown carries
          // over 30 and the cooldown goes on. With 100 away it carries over 80, which is past 60,
          // so the skill is available.
          if (_remainingTime >= _currentEndTime) {
            SetCooldown();
            if (_remainingTime >= _currentEndTime) SetAvailable();
          }
          break;
        default:
          break;
      }
    }
  }
  // Set before the event, so handlers see a manager that is ready and a late FinishRestore returns
  // early.
  _initialized = true;
  OnInitialize.Raise();
}

// Waits and loads end first, so that none of them calls back into a controller that is being
// emptied.
void GeneratorManagerController::Dispose() {
  StopWaitingForModule();
  for (auto& load : _loads)
    if (load && !load->Completed()) load->Cancel();
  _loads.clear();
  // Must run before _context is reset: GetEngine goes through the context, and without an engine
  // nothing would be released.
  ReleaseLoadedAssets();
  _currentGenerator.Reset();
  _mergeableGeneratorsModule.Reset();
  _actionController.reset();
  _context.Reset();
  OnTokenAmountChange.Clear();
  OnStateChange.Clear();
  OnLevelChange.Clear();
  OnAssignedGeneratorChange.Clear();
  OnInitialize.Clear();
  OnCheckForFirstTime.Clear();
}

// Gives back only what the restore loaded; a line assigned later is not in _loadedGenerator and is
// left alone. Clearing the flags and handles makes a second call do nothing.
void GeneratorManagerController::ReleaseLoadedAssets() {
  Engine* engine = GetEngine();
  if (_isModuleLoad && _loadedModule && engine) engine->Service<AssetsHelper>().ReleaseObject(_loadedModule.Get());
  if (_isGeneratorLoad && _loadedGenerator && engine)
    engine->Service<AssetsHelper>().ReleaseObject(_loadedGenerator.Get());
  _isModuleLoad = _isGeneratorLoad = false;
  _loadedModule.Reset();
  _loadedGenerator.Reset();
}

void GeneratorManagerController::StopWaitingForModule() { _moduleInitialize.Remove(); }

MergeableGeneratorController* GeneratorManagerController::CurrentGeneratoController() const {
  auto* line = _currentGenerator.Get();
  return line ? line->Controller() : nullptr;
}

int GeneratorManagerController::MaxLevel() const { return _model->Rarity() ? _model->Rarity()->MaxLevel() : 0; }

bool GeneratorManagerController::CanPurchaseLevelUp() const {
  if (!CanLevelUp()) return false;
  auto* context = _context.Get();
  auto* currency = context ? context->LevelUpCurrency() : nullptr;
  return currency && currency->Value() >= UpgradeCurrencyCost();
}

float GeneratorManagerController::ActiveTime() const {
  return static_cast<float>(Calc(_model->EffectDurationEquation(), _currentLevel));
}

float GeneratorManagerController::CooldownTime() const {
  return static_cast<float>(Calc(_model->CooldownTimeEquation(), _currentLevel));
}

double GeneratorManagerController::GetLevelTokenCost(int level) const {
  return _model->Rarity() ? Calc(_model->Rarity()->LevelUpTokensCostEquation(), level) : 0;
}

double GeneratorManagerController::GetLevelCurrencyCost(int level) const {
  return _model->Rarity() ? Calc(_model->Rarity()->LevelUpCurrencyCostEquation(), level) : 0;
}

// The given level is included: with costs of 10, 20 and 30 for levels 0, 1 and 2, level 1 gives
// 30. A negative level gives 0.
double GeneratorManagerController::GetLevelTotalTokenCost(int level) const {
  double total = 0;
  for (int i = 0; i <= level; ++i) total += GetLevelTokenCost(i);
  return total;
}

// Spends the amount level by level. With costs of 10, 20 and 30 and a maximum of 3, 35 tokens
// leave 25, then 5, then fall below zero at level 2. An exact 30 also gives 2, since reaching zero
// still pays for the level.
int GeneratorManagerController::GetRealLevelFromTokenAmount(double tokenAmount) const {
  const int max = MaxLevel();
  for (int i = 0; i < max; ++i) {
    tokenAmount -= GetLevelTokenCost(i);
    if (tokenAmount < 0) return i;
  }
  return max;
}

void GeneratorManagerController::AddTokens(int amount) {
  _tokenAmount += amount;
  if (!OnTokenAmountChange.RaiseFrom(*this, *this, _tokenAmount)) return;
  // Only the step out of level 0 is tried here; higher levels wait for an explicit call.
  if (_currentLevel == 0 && !Survives([this] { TryLevelUp(); })) return;
  Save();
}

bool GeneratorManagerController::TryLevelUp() {
  if (!CanLevelUp()) return false;
  if (Survives([this] { LevelUp(); })) Save();
  return true;
}

bool GeneratorManagerController::TryPurchaseLevel() {
  if (!CanPurchaseLevelUp()) return false;
  // Taken before LevelUp changes the level, so the amount paid is the price that was just checked.
  const double price = UpgradeCurrencyCost();
  // Paid even when a handler of the level-up ends this controller: the context outlives it.
  auto context = _context;
  // The level and the coins paid for it are in two files: both land, or neither.
  const SavedTogether purchase(GetEngine());
  LevelUp();
  if (auto* c = context.Get()) {
    if (auto* currency = c->LevelUpCurrency()) currency->Substract(price);
    c->SaveManagers();
    c->SaveEconomy();
  }
  return true;
}

// Leaves _tokenAmount as it is and does not save; saving is up to the callers.
void GeneratorManagerController::LevelUp() {
  const int old = _currentLevel;
  ++_currentLevel;
  if (!OnLevelChange.RaiseFrom(*this, *this, _currentLevel)) return;
  if (auto* context = _context.Get())
    if (!Survives([&] { context->SendManagerLevelUp(*this, _currentLevel); })) return;
  // Leaving level 0 unlocks the skill. The old level is compared because a handler may have raised
  // the current one further.
  if (old == 0) StartAvailable();
}

// Counts once, and only for an unlocked manager; the flag is set before the event so that a
// handler calling back in finds it done.
void GeneratorManagerController::OnCheck() {
  if (_checkedForFirstTime || _currentLevel <= 0) return;
  _checkedForFirstTime = true;
  OnCheckForFirstTime.Raise(*this);
}

// Level 0 is how StartCooldown and RemoveCurrentGenerator take the effect off the line.
void GeneratorManagerController::Execute(int level) {
  if (_actionController) _actionController->Execute({double(level)});
}

void GeneratorManagerController::Save() {
  if (auto* context = _context.Get()) context->SaveManagers();
}

void GeneratorManagerController::Active() {
  if (!SetActive()) return;
  // The timer is reset before the event, so handlers already see the new run.
  _remainingTime = 0;
  _currentEndTime = ActiveTime();
  if (OnStateChange.RaiseFrom(*this, *this, _state)) Save();
}

// Applies the effect and sets the state, but touches no timer and raises no event. That suits a
// passive skill, which never runs out; Active adds the rest for a timed one.
bool GeneratorManagerController::SetActive() {
  if (_currentLevel == 0) {
    Log::Error(kLog, "Tried to active a manager skill when level is 0");
    return false;
  }
  if (_state == EManagerState::Active) {
    Log::Error(kLog, "Tried to active a manager skill more than once");
    return false;
  }
  Execute(_currentLevel);
  _state = EManagerState::Active;
  return true;
}

void GeneratorManagerController::StartCooldown() {
  if (_state == EManagerState::Cooldown) {
    Log::Error(kLog, "Tried to start cooldown twice");
    return;
  }
  Execute(0);
  SetCooldown();
  OnStateChange.Raise(*this, EManagerState::Cooldown);
}

void GeneratorManagerController::SetCooldown() {
  // _currentEndTime must still hold the active time here, so the subtraction comes before the new
  // end is set. 32 run out of 30 carries 2 into the cooldown; a skill cut short at 12 carries 0
  // and waits the full cooldown.
  _remainingTime = std::max(_remainingTime - _currentEndTime, 0.0f);
  _currentEndTime = CooldownTime();
  _state = EManagerState::Cooldown;
}

void GeneratorManagerController::StartAvailable() {
  if (_state == EManagerState::Available) {
    Log::Error(kLog, "Tried to set Available twice");
    return;
  }
  _state = EManagerState::Available;
  _remainingTime = 0;
  OnStateChange.Raise(*this, EManagerState::Available);
}

// Changes the state without an event or a check for repeats, unlike StartAvailable, so Initialize
// can settle a saved state quietly.
void GeneratorManagerController::SetAvailable() {
  _state = EManagerState::Available;
  _remainingTime = 0;
}

// A manager that is locked or still being restored does not age.
void GeneratorManagerController::Tick(float elapsed) {
  if (_currentLevel > 0 && _initialized) UpdateRemainingTime(elapsed);
}

void GeneratorManagerController::UpdateRemainingTime(float elapsed) {
  if (_model->Passive() || _state == EManagerState::None || _state == EManagerState::Available) return;
  _remainingTime += std::max(elapsed, 0.0f);
  // A tick makes one state change at most. With 30 active and 60 cooldown, a tick of 100 ends in
  // Cooldown with 70 run, and the next tick makes the skill available.
  if (_remainingTime < _currentEndTime) return;
  const bool survived = Survives([this] {
    if (_state == EManagerState::Cooldown) {
      StartAvailable();
    } else if (_state == EManagerState::Active) {
      StartCooldown();
    }
  });
  if (survived) Save();
}

void GeneratorManagerController::SwapCurrentGenerator(MergeableGeneratorModel* line,
                                                      bw::MergeableGeneratorsModule* module) {
  auto context = _context;
  // Comes first so that Execute(0) reaches the old line while the action still points at it. A
  // timed skill that was active goes into cooldown here, so the new line does not inherit the
  // running effect.
  RemoveCurrentGenerator();
  SetGenerator(line, module);
  if (!OnAssignedGeneratorChange.RaiseFrom(*this, *this, line)) return;
  if (auto* c = context.Get())
    if (!Survives([&] { c->SwapGenerator(*this, line); })) return;
  Save();
}

void GeneratorManagerController::SetGenerator(MergeableGeneratorModel* line, bw::MergeableGeneratorsModule* module) {
  // Assigning the same line again does nothing, which keeps a passive skill from being activated
  // twice; null goes on and clears the assignment.
  if (line && _currentGenerator.Get() == line) return;
  _currentGenerator.Reset(line);
  _mergeableGeneratorsModule.Reset(module);
  if (!line) return;
  if (!module) {
    if (auto* controller = line->Controller()) SetGeneratorController(*controller);
    return;
  }
  // The line's controller is looked up only once the module is ready. Holding the wait in
  // _moduleInitialize lets StopWaitingForModule drop it when the line is taken away.
  module->WhenInitialized(*this, _moduleInitialize, [this] {
    if (auto* controller = CurrentGeneratoController()) SetGeneratorController(*controller);
  });
}

void GeneratorManagerController::SetGeneratorController(MergeableGeneratorController& line) {
  if (auto* host = dynamic_cast<MergeableGeneratorsController*>(line.Host()))
    _mergeableGeneratorsModule.Reset(host->Context());
  // The action needs its line before SetActive or Execute below applies the effect.
  if (_actionController) _actionController->SetGenerator(CurrentGeneratoController());
  if (_model->Passive()) {
    SetActive();
  } else if (_state == EManagerState::Active) {
    // A skill restored in the middle of its run has its state but not its effect, so the effect is
    // applied again; the timer is left as it is.
    Execute(_currentLevel);
  }
}

void GeneratorManagerController::RemoveCurrentGenerator() {
  if (!_currentGenerator) return;
  Execute(0);
  StopWaitingForModule();
  ReleaseLoadedAssets();
  const bool survived = Survives([this] {
    if (_state != EManagerState::Active) return;
    if (_model->Passive()) {
      // Has to leave Active, or SetActive would refuse the skill on the next line.
      SetAvailable();
    } else {
      StartCooldown();
    }
  });
  if (!survived) return;
  _currentGenerator.Reset();
  _mergeableGeneratorsModule.Reset();
  Save();
}

// RemoveCurrentGenerator does not report the change of line itself: listeners hear null from here,
// while SwapCurrentGenerator reports the new line once.
void GeneratorManagerController::UnassignGenerator() {
  if (Survives([this] { RemoveCurrentGenerator(); })) OnAssignedGeneratorChange.Raise(*this, nullptr);
}

}  // namespace bw
