// The loading view's bar and status line: both follow the scene load (a fraction), the new module list's steps
// (one term per state) and the pending asset requests. What they show is drawn by the view on the same object.
#pragma once
#include <string>

#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"

namespace bw {

// The slider that the bar drives.
class ILoadingBarView {
 public:
  virtual ~ILoadingBarView() = default;
  virtual void SetMaxValue(float max) = 0;
  virtual void SetValue(float value) = 0;
};
// The localised text that the status line drives: one term and its named parameters.
class ILoadingTextView {
 public:
  virtual ~ILoadingTextView() = default;
  virtual void SetTerm(const std::string& term) = 0;
  virtual void SetParameter(const std::string& name, const std::string& value) = 0;
};

// The shared phases: scene, then modules, then assets.
class LoadingProgressBase : public UiBehaviour {
 protected:
  void Start() override;
  virtual void OnSceneProgress(float progress) = 0;
  virtual void OnManagerState(ModulesManager& manager, ModulesManager::EState state) = 0;
  virtual void OnManagerStep(ModulesManager& manager) = 0;
  // Returns false when the view cannot be driven.
  virtual bool Begin() = 0;
  virtual void OnAssetsBegin(size_t pending) = 0;
  virtual void OnAssetStart() = 0;
  virtual void OnAssetComplete(size_t pending) = 0;
  // The bar waits for the manager's first state before it follows; the text follows at once.
  virtual bool WaitsForFirstState() const = 0;
  void Follow(ModulesManager& manager);

  int _assetsToLoad = 0;
  int _assetsLoaded = 0;

 private:
  void AwaitFirstState(ModulesManager& manager);
  void OnModulesComplete();
  Subscription _sceneProgress, _sceneState, _managerState, _managerProgress, _managerComplete;
  Subscription _beforeActive, _operationStart, _operationComplete;
};

class LoadingProgressBar : public LoadingProgressBase {
 protected:
  bool Begin() override;
  bool WaitsForFirstState() const override { return true; }
  void OnSceneProgress(float progress) override { _view->SetValue(progress); }
  void OnManagerState(ModulesManager& manager, ModulesManager::EState) override {
    _view->SetMaxValue(static_cast<float>(manager.TotalLoadingSteps()));
  }
  void OnManagerStep(ModulesManager& manager) override {
    _view->SetValue(static_cast<float>(manager.CurrentLoadingStep()));
  }
  void OnAssetsBegin(size_t pending) override;
  void OnAssetStart() override;
  void OnAssetComplete(size_t pending) override;

 private:
  ILoadingBarView* _view = nullptr;
};

class LoadingProgressText : public LoadingProgressBase {
 protected:
  bool Begin() override;
  bool WaitsForFirstState() const override { return false; }
  void OnSceneProgress(float progress) override;
  void OnManagerState(ModulesManager& manager, ModulesManager::EState state) override;
  void OnManagerStep(ModulesManager& manager) override;
  void OnAssetsBegin(size_t pending) override;
  void OnAssetStart() override;
  void OnAssetComplete(size_t pending) override;

 private:
  ILoadingTextView* _textLocalize = nullptr;
};

}  // namespace bw
