// Module: a feature of the game as a data asset, set up and initialised by its scene's modules manager.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "framework/modules/Condition.h"

namespace bw {

class ModulesManager;
class Engine;

enum class EModuleUnloadMode { None = 0, Stop = 1, Clear = 2 };
BW_ENUM_NAMES(EModuleUnloadMode, "None", "Stop", "Clear")

using Callback = std::function<void()>;

// Base of module settings assets.
class ModuleSettings : public Asset {
 public:
  void Describe(Fields& fields) override;
  ICondition* InitCondition() const { return _initCondition.get(); }
  bool OverrideViewKey() const { return _overrideViewKey; }
  const std::string& ViewKey() const { return _viewKey; }
  void SetInitCondition(std::unique_ptr<ICondition> condition) { _initCondition = std::move(condition); }

 private:
  std::unique_ptr<ICondition> _initCondition;
  bool _overrideViewKey = false;
  std::string _viewKey;
};

class Module : public Asset {
 public:
  ~Module() override;

  // The asset's name: modules, save files and remote keys are found by it.
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  // Names a module made in code (content-made modules take their address).
  void SetKey(std::string key) { _key = std::move(key); }

  ModulesManager* GetModulesManager() const { return _modulesManager.Get(); }
  // The engine of the manager that set this module up last; null before its first set-up.
  Engine* GetEngine() const;
  bool IsSetup() const { return _isSetup; }
  bool IsInitialized() const { return _isInitialized; }
  Event<> OnSetup;
  Event<> OnInitialize;
  // Runs then now when this module is initialised, else once at its OnInitialize. The wait is kept in slot and
  // ends with owner, or when slot is removed.
  void WhenInitialized(const Owner& owner, Subscription& slot, std::function<void()> then);

  virtual ICondition* InitCondition() const { return nullptr; }
  virtual EModuleUnloadMode UnloadModeWhenModuleExists() const { return EModuleUnloadMode::Clear; }
  virtual EModuleUnloadMode UnloadModeWhenModuleNotExists() const { return EModuleUnloadMode::Clear; }
  virtual std::string ViewKey() const { return Key(); }
  // The name of the save file this module keeps in the data folder and an empty record of its kind, so that its
  // files can be read without the game; empty and null for a module without a save file.
  virtual std::string SaveFileName() const { return {}; }
  virtual std::unique_ptr<Describable> NewSaveRecord() const { return nullptr; }

  virtual void Setup(ModulesManager& manager, Callback callback);
  virtual void Init(Callback callback);
  virtual void Stop();
  virtual void Clear();
  void Unload(bool exists);

 protected:
  virtual void RunSetup(Callback callback) { callback(); }
  virtual void RunInit(Callback callback) { callback(); }
  // Starts a routine owned by this module on the manager's scheduler.
  void StartRoutine(class Routine routine);
  // Calls back in the next frame, as a module's set-up or initialisation that has nothing to wait for does.
  void CallNextFrame(Callback callback);

 private:
  void OnInitConditionComplete(IConditionController& controller);
  void ReleaseInitCondition();

  std::string _key;
  Handle<ModulesManager> _modulesManager;
  Engine* _engine = nullptr;
  bool _isSetup = false;
  bool _isInitialized = false;
  std::unique_ptr<IConditionController> _initConditionController;
};

// The conventions of the feature modules: settings of type S in `_settings`, a condition and view key from them.
template <class S>
class SettingsModule : public Module {
 public:
  void Describe(Fields& fields) override { fields.Required("_settings", _settings); }
  S* Settings() const { return _settings.Get(); }
  void SetSettings(S* settings) { _settings.Set(settings); }
  ICondition* InitCondition() const override { return Settings() ? Settings()->InitCondition() : nullptr; }
  std::string ViewKey() const override {
    return Settings() && Settings()->OverrideViewKey() ? Settings()->ViewKey() : Key();
  }

 private:
  AssetRef<S> _settings;
};

}  // namespace bw
