// LateGame: buying the restaurants, slots and items through the game's own controllers, a frame apart as taps
// would be.
#include "LateGame.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "framework/gamestate/FtueStateController.h"
#include "framework/gamestate/GameStateModule.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/modules/TutorialModule.h"
#include "framework/scenes/ScenesManager.h"
#include "presentation/screens/ViewManager.h"
#include "primitives/economy/EconomyModule.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw::bench {
namespace {

constexpr int kWaitLimit = 60 * 120;  // frames
constexpr double kRichPurse = 1e15;

ModulesManager* Modules(Engine& engine) {
  auto* scenes = engine.TryService<ScenesManager>();
  return scenes ? scenes->CurrentModulesManager() : nullptr;
}

template <class T>
T* ReadyModule(Engine& engine) {
  ModulesManager* modules = Modules(engine);
  T* module = modules ? modules->GetModule<T>() : nullptr;
  return module && module->IsSetup() ? module : nullptr;
}

bool WaitFor(const RunFrames& frames, const std::function<bool()>& ready) {
  for (int frame = 0; frame < kWaitLimit; ++frame) {
    if (ready()) return true;
    frames(1);
  }
  return ready();
}

void FillPurse(Engine& engine, const RunFrames& frames) {
  if (auto* economy = ReadyModule<EconomyModule>(engine); economy && economy->Settings())
    for (auto& currency : economy->Settings()->Currencies())
      if (currency && currency->Value() < kRichPurse) currency->Add(kRichPurse);
  frames(1);  // the added amounts are committed at the frame
}

// Opens the restaurant at this location index, buying it first when it is not owned yet.
bool Travel(Engine& engine, const RunFrames& frames, int index, std::string& error) {
  auto* locations = ReadyModule<MultiManagementModule>(engine);
  if (!locations || !locations->Controller()) {
    error = "no locations module";
    return false;
  }
  MultiManagementController& controller = *locations->Controller();
  while (!controller.Owned(index)) {
    FillPurse(engine, frames);
    if (!controller.TryBuyNextLocation()) {
      error = "could not buy location " + std::to_string(controller.LastUnlockedIndex() + 1);
      return false;
    }
    frames(1);
  }
  if (controller.CurrentLocationIndex() == index) return true;
  if (!controller.GoToLocation(index)) {
    error = "could not travel to location " + std::to_string(index);
    return false;
  }
  const std::string scene = "Restaurant" + std::to_string(index + 1);
  if (!WaitFor(frames, [&] { return engine.ActiveScene().Name() == scene && RestaurantReady(engine); })) {
    error = scene + " did not open";
    return false;
  }
  return true;
}

}  // namespace

bool RestaurantReady(Engine& engine) {
  if (!engine.ActiveScene().Name().starts_with("Restaurant") || !engine.ActiveScene().Find("Hud")) return false;
  auto* production = ReadyModule<MergeableGeneratorsModule>(engine);
  return production && production->Controller() && ReadyModule<EconomyModule>(engine) &&
         !engine.Service<ScenesManager>().IsChanging();
}

void FillBoards(Engine& engine, const RunFrames& frames) {
  auto* production = ReadyModule<MergeableGeneratorsModule>(engine);
  if (!production || !production->Controller()) return;
  FillPurse(engine, frames);
  int line = 0;
  for (MergeableGeneratorController* generator : production->Controller()->Generators()) {
    if (!generator || !generator->HasModel()) continue;
    if (!generator->Unlocked()) generator->Unlock();
    frames(1);
    while (generator->SlotCount() < generator->Model().MaxSlots() && generator->BuySlot()) {
      generator->ReduceSlotUnlockTime(1e9f);
      generator->TryUnlockSlot();
      frames(1);
    }
    for (int i = 0; i < 3 + line; ++i) generator->UpgradeBaseLevel();
    // Mixed levels, as merging leaves them: a few of each from the base level up.
    for (int i = 0; generator->AddItem(false, true, generator->BaseItemLevel() + i % 4, false); ++i) {
    }
    frames(1);
    ++line;
  }
  // A rich player has long finished the tutorials, which hide the upgrade buttons until they end.
  if (ModulesManager* modules = Modules(engine))
    for (TutorialModule* tutorial : modules->GetModules<TutorialModule>())
      if (!tutorial->IsCompleted()) tutorial->Complete();
  // and the first-time flow, which holds back the season's button until its last step.
  if (auto* state = ReadyModule<GameStateModule>(engine))
    if (FtueStateController* flow = state->GetFtueStateController())
      for (int step = static_cast<int>(flow->CurrentFirstTimeFlowStep()) + 1;
           step <= static_cast<int>(FtueStateController::LastStep); ++step)
        flow->RegisterFirstTimeFlowStep(static_cast<EFirstTimeFlowStep>(step));
  // Carriers set out and the popups of the new items open.
  frames(120);
  CloseScreens(engine, frames);
}

bool Tap(Engine& engine, const RunFrames& frames, const std::string& name) {
  auto found = engine.FindAll(name);
  Camera* camera = Camera::Main(engine);
  if (found.size() != 1 || !camera || !found[0]->IsRect()) return false;
  const glm::vec2 point = camera->WorldToReference(found[0]->WorldBounds().Center());
  Input& input = engine.Service<Input>();
  input.PointerDown(0, point);
  frames(1);
  input.PointerUp(0, point);
  frames(30);
  return true;
}

bool CloseScreens(Engine& engine, const RunFrames& frames) {
  // The terms of use take no back key: a new player accepts them.
  Tap(engine, frames, "TermsOfUse/AcceptButton");
  for (int tries = 0; tries < 40 && !engine.Service<ViewManager>().CurrentScreens().empty(); ++tries) {
    Input& input = engine.Service<Input>();
    input.KeyDown(Key::Escape);
    frames(1);
    input.KeyUp(Key::Escape);
    frames(30);
  }
  return engine.Service<ViewManager>().CurrentScreens().empty();
}

bool WaitForRestaurant(Engine& engine, const RunFrames& frames) {
  return WaitFor(frames, [&] { return RestaurantReady(engine); });
}

bool PlayToLateGame(Engine& engine, const RunFrames& frames, std::string& error) {
  if (!WaitForRestaurant(engine, frames)) {
    error = "the restaurant of start-up did not appear";
    return false;
  }
  // The scenes of start-up unload a little after the restaurant becomes active.
  frames(120);
  if (!Travel(engine, frames, 1, error) || !Travel(engine, frames, 2, error)) return false;
  frames(120);
  FillBoards(engine, frames);
  return true;
}

}  // namespace bw::bench
