// The three phases of a scene change as seen by the loading view.
#include "framework/loading/LoadingProgress.h"

#include <cmath>

namespace bw {

// Leads a loading view through the scene, module and asset phases of a scene change. Start joins
// at the phase already running, and each phase drops its subscriptions before the next takes over.
// The base class follows the events and calls hooks; the bar turns them into a maximum and a
// value, the text into a term with TOTAL and VALUE parameters. Begin must find the view first,
// since the hooks use it unchecked.
BW_COMPONENT(LoadingProgressBar, "LoadingProgressBar");
BW_COMPONENT(LoadingProgressText, "LoadingProgressText");

void LoadingProgressBase::Start() {
  if (!Begin()) return;
  auto& scenes = GetEngine().Service<ScenesManager>();
  ModulesManager* manager = scenes.CurrentModulesManager();
  switch (scenes.State()) {
    case ESceneLoadState::LoadingModules:
      if (!manager) return;
      // In Awake the manager's totals are not ready, so a view that waits for its first state
      // shows nothing of the modules yet.
      if (WaitsForFirstState() && manager->State() == ModulesManager::EState::Awake) {
        AwaitFirstState(*manager);
      } else {
        // Catches up with states that have already passed. A view that does not wait begins at
        // UpgradingPersistence whatever the real state, because the text sets its TOTAL in that
        // case and not in the later ones.
        OnManagerState(*manager,
                       WaitsForFirstState() ? manager->State() : ModulesManager::EState::UpgradingPersistence);
        Follow(*manager);
      }
      return;
    case ESceneLoadState::LoadingScene:
      _sceneProgress = scenes.OnSceneLoadProgress().Subscribe(*this, [this](float p) { OnSceneProgress(p); });
      // The bar moves on with the scene state, the text with the scene change: both come together.
      _sceneState = scenes.OnSceneChange().Subscribe(*this, [this] {
        // Both go before the module phase begins, so a later scene change cannot start a second
        // round of following.
        _sceneProgress.Remove();
        _sceneState.Remove();
        // Asked for again rather than taken from Start, since the current manager may have changed
        // with the scene.
        ModulesManager* current = GetEngine().Service<ScenesManager>().CurrentModulesManager();
        if (!current) return;
        if (WaitsForFirstState()) {
          AwaitFirstState(*current);
        } else {
          OnManagerState(*current, ModulesManager::EState::UpgradingPersistence);
          Follow(*current);
        }
      });
      return;
    default:
      return;
  }
}

void LoadingProgressBase::AwaitFirstState(ModulesManager& manager) {
  // A list loaded before starts its load by going back to Awake: its totals are known only after that.
  _managerState = manager.OnStateChange.Subscribe(*this, [this, &manager](ModulesManager::EState state) {
    if (state == ModulesManager::EState::Awake) return;
    _managerState.Remove();
    OnManagerState(manager, state);
    Follow(manager);
  });
}

void LoadingProgressBase::Follow(ModulesManager& manager) {
  // A view that waits has already had its one state, from Start or AwaitFirstState, and gets no
  // more; the others hear each further change.
  if (!WaitsForFirstState())
    _managerState = manager.OnStateChange.Subscribe(
        *this, [this, &manager](ModulesManager::EState state) { OnManagerState(manager, state); });
  _managerProgress = manager.OnLoadProgress.Subscribe(*this, [this, &manager] { OnManagerStep(manager); });
  _managerComplete = manager.OnLoadComplete.Subscribe(*this, [this] { OnModulesComplete(); });
}

void LoadingProgressBase::OnModulesComplete() {
  _managerState.Remove();
  _managerProgress.Remove();
  _managerComplete.Remove();
  auto& assets = GetEngine().Service<AssetsHelper>();
  const size_t pending = assets.AssetLoadOperations().size();
  // With nothing pending the asset phase is skipped and the view keeps its last module state.
  if (pending == 0) return;
  OnAssetsBegin(pending);
  auto end = [this] {
    _beforeActive.Remove();
    _operationStart.Remove();
    _operationComplete.Remove();
  };
  // The asset phase ends when the scene is about to become active, even if operations are still
  // pending.
  _beforeActive = GetEngine().Service<ScenesManager>().SceneLoadProvider().OnBeforeSceneActive.Subscribe(*this, end);
  _operationStart = assets.OnOperationStart.Subscribe(*this, [this](AssetLoadOperation&) { OnAssetStart(); });
  _operationComplete = assets.OnOperationComplete.Subscribe(*this, [this](AssetLoadOperation&) {
    OnAssetComplete(GetEngine().Service<AssetsHelper>().AssetLoadOperations().size());
  });
}

// --- bar

bool LoadingProgressBar::Begin() {
  _view = GetObject().GetComponent<ILoadingBarView>();
  if (!_view) return false;
  // Scene progress is a fraction, so a full bar is 1 here; the asset phase later sets its own
  // maximum.
  if (GetEngine().Service<ScenesManager>().State() == ESceneLoadState::LoadingScene) _view->SetMaxValue(1);
  return true;
}

void LoadingProgressBar::OnAssetsBegin(size_t pending) {
  _assetsToLoad = static_cast<int>(pending);
  _view->SetMaxValue(static_cast<float>(_assetsToLoad));
}

void LoadingProgressBar::OnAssetStart() {
  // Operations may start while others run, so the maximum grows with them.
  ++_assetsToLoad;
  _view->SetMaxValue(static_cast<float>(_assetsToLoad));
}

void LoadingProgressBar::OnAssetComplete(size_t pending) {
  ++_assetsLoaded;
  // Works back from what is still pending: with 6 to load and 4 pending the bar stands at 2.
  _view->SetValue(static_cast<float>(_assetsToLoad - static_cast<int>(pending)));
}

// --- text

bool LoadingProgressText::Begin() {
  _textLocalize = GetObject().GetComponent<ILoadingTextView>();
  return _textLocalize != nullptr;
}

void LoadingProgressText::OnSceneProgress(float progress) {
  // Turns the fraction into a whole percentage, rounded to the nearest: 0.456 shows as 46.
  _textLocalize->SetParameter("VALUE", std::to_string(static_cast<int>(std::lround(progress * 100))));
}

void LoadingProgressText::OnManagerState(ModulesManager& manager, ModulesManager::EState state) {
  using S = ModulesManager::EState;
  switch (state) {
    case S::Awake:
    case S::UpgradingPersistence:
      // The later module states change the term alone and go on using this TOTAL.
      _textLocalize->SetParameter("TOTAL", std::to_string(manager.TotalLoadingSteps()));
      _textLocalize->SetTerm("Scene_UpgradingPersistence");
      break;
    case S::SettingUpServices:
      _textLocalize->SetTerm("Scene_SettingUpServices");
      break;
    case S::Downloading:
      _textLocalize->SetTerm("Scene_Downloading");
      break;
    case S::SettingUpModules:
      _textLocalize->SetTerm("Scene_SettingUpModules");
      break;
    case S::InitializingModules:
      _textLocalize->SetTerm("Scene_InitializingModules");
      break;
    default:
      break;
  }
}

void LoadingProgressText::OnManagerStep(ModulesManager& manager) {
  _textLocalize->SetParameter("VALUE", std::to_string(manager.CurrentLoadingStep()));
}

void LoadingProgressText::OnAssetsBegin(size_t pending) {
  _textLocalize->SetTerm("Scene_LoadingAssets");
  _assetsToLoad = static_cast<int>(pending);
  // Replaces the module step total with the number of assets.
  _textLocalize->SetParameter("TOTAL", std::to_string(_assetsToLoad));
}

void LoadingProgressText::OnAssetStart() {
  ++_assetsToLoad;
  _textLocalize->SetParameter("TOTAL", std::to_string(_assetsToLoad));
}

// Counts completions itself instead of using the pending number, as the bar does.
void LoadingProgressText::OnAssetComplete(size_t) {
  ++_assetsLoaded;
  _textLocalize->SetParameter("VALUE", std::to_string(_assetsLoaded));
}

}  // namespace bw
