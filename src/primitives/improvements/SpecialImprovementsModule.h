// Special improvements: levelled upgrades whose every level applies a mechanic and reprices the next level;
// levels are saved and replayed at start-up, and remote configuration may replace mechanics, costs and maxima.
#pragma once
#include "engine/text/Localization.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/modules/FeatureModule.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/remote/RemoteConfig.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

// Splits each improvement into an authored model, which holds its mechanic, cost equation and
// maximum, and a runtime object, which holds the level, price and multiplier. The module ties
// together the settings that list the models, the save record and the controller that owns the
// runtime objects. Saved levels and remote entries find their model by key, while rewards and the
// controller match models by pointer. Settings have to be applied before the improvements are
// built, and saved levels set before they are replayed. The reward and the action at the end are
// configurable blocks that reach improvements through the module.
class SpecialImprovementsModule;

// Authored data shared by everything that refers to this improvement; it holds no player progress.
// Remote configuration writes into this same object, so its values replace the authored ones for
// all users of the model.
class SpecialImprovementModel : public Asset {
 public:
  void Describe(Fields& f) override {
    f("_mechanic", _mechanic);
    f("_upgradeCost", _upgradeCost);
    f("_maxLevel", _maxLevel);
  }
  // Falls back to the asset's address when no key was set. Saved levels, remote entries, text
  // terms and the icon name all depend on it, so changing a key or address detaches the level
  // saved under the old one.
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  // Null when none was authored, and also between TakeMechanic and the next Setup.
  IAction* Mechanic() const { return _mechanic.get(); }
  IEquation* UpgradeCost() const { return _upgradeCost.get(); }
  int MaxLevel() const { return _maxLevel; }
  // A key of "speed" gives the term "SpecialImprovement_speed_Name".
  std::string NameTerm() const { return "SpecialImprovement_" + Key() + "_Name"; }
  std::string DescriptionTerm() const { return "SpecialImprovement_" + Key() + "_Description"; }
  std::string Name(const Localization& terms) const { return terms.Translate(NameTerm()); }
  std::string Description(const Localization& terms) const { return terms.Translate(DescriptionTerm()); }
  // Loads the sprite at this model's name + "Icon" into the image.
  OperationPtr SetIcon(class Image& image) const;
  // Replaces all three values and destroys the former blocks; null removes a block. Call it before
  // improvements use the model: a mechanic's controller may keep a reference to its action, as the
  // cost action's does.
  void Setup(std::unique_ptr<IAction> mechanic, std::unique_ptr<IEquation> upgradeCost, int maxLevel);
  // Lets a remote document keep an authored block while replacing the others.
  std::unique_ptr<IAction> TakeMechanic() { return std::move(_mechanic); }
  // Leaves the model without an equation until Setup is called; a price worked out in between
  // would be 0.
  std::unique_ptr<IEquation> TakeUpgradeCost() { return std::move(_upgradeCost); }

 private:
  std::unique_ptr<IAction> _mechanic;
  std::unique_ptr<IEquation> _upgradeCost;
  int32_t _maxLevel = 0;
  // Not a declared field, so it is set through SetKey and not read with the others.
  std::string _key;
};

// One improvement's saved progress. Price and multiplier are not stored, because they are worked
// out again from the level and the replayed mechanics.
struct SpecialImprovementData : Describable {
  std::string _key;
  int32_t _level = 0;
  const std::string& Key() const { return _key; }
  int Level() const { return _level; }
  void Describe(Fields& f) override {
    f("_key", _key);
    f("_level", _level);
  }
};

// The runtime improvement of one model.
class SpecialImprovement {
 public:
  // Leaves level and price at 0. Setup must follow before the improvement can be bought, or the
  // purchase would cost nothing.
  SpecialImprovement(SpecialImprovementModel& model, SpecialImprovementsModule& context)
      : _model(&model), _context(&context) {}
  SpecialImprovementModel* Model() const { return _model.Get(); }
  SpecialImprovementsModule* Context() const { return _context.Get(); }
  int Level() const { return _level; }
  // Already includes the multiplier, so callers must not apply it again.
  double NextLevelUpgradeCost() const { return _nextLevelUpgradeCost; }
  float PurchaseCostMultiplier() const { return _purchaseCostMultiplier; }
  IActionController* MechanicController();

  void Setup();
  // Reads data during the call and keeps no pointer to it, so the record may be cleared
  // afterwards.
  void Setup(const SpecialImprovementData* data);
  // Replays the saved level's effect with [level, 0].
  void Init();
  // Runs the mechanic for the current level without raising it; an extra call applies that level's
  // effect a second time.
  void UpgradeMechanics();
  void UpgradeNextLevelCost();
  void LevelUp();  // no save
  // Gains levelAmount single levels, each applying the mechanic with its new level, then saves once.
  void Upgrade(int levelAmount);
  // Returns false with nothing changed when there is no currency or the balance is below the
  // price. True means that the price was taken and one level gained.
  bool BuyUpgrade();
  void ImproveUpgradeCost(float multiplier);

 private:
  void GainLevel();
  Handle<SpecialImprovementModel> _model;
  Handle<SpecialImprovementsModule> _context;
  int _level = 0;
  double _nextLevelUpgradeCost = 0;
  // The product of all factors given to ImproveUpgradeCost. It starts at 1 in each run and is not
  // saved; replaying the mechanics that lower prices builds it up again.
  float _purchaseCostMultiplier = 1;
  std::unique_ptr<IActionController> _mechanicController;
};

// Owns the running improvements. They are held by pointer so that their addresses survive growth
// of the list, which matters because reward controllers keep plain pointers to them.
class SpecialImprovementsController {
 public:
  explicit SpecialImprovementsController(SpecialImprovementsModule&) {}
  // Gives write access for module set-up, which fills the list. Removing an element would leave
  // reward controllers pointing at a destroyed improvement.
  std::vector<std::unique_ptr<SpecialImprovement>>& SpecialImprovements() { return _specialImprovements; }
  // Logs "Not found " + the model's name when the model is not one of this module's.
  SpecialImprovement* GetSpecialImprovement(const SpecialImprovementModel* model) const;
  void Init();
  void ImproveUpgradeCost(int improveIndex, float multiplier);
  void ImproveUpgradeCost(float multiplier);

 private:
  std::vector<std::unique_ptr<SpecialImprovement>> _specialImprovements;
};

struct SpecialImprovementsSaveData : ISaveData<SpecialImprovementsModule> {
  std::vector<SpecialImprovementData> _specialImprovements;
  void Fill(SpecialImprovementsModule& module) override;
  const SpecialImprovementData* GetCardDataByKey(const std::string& key) const;
  void Describe(Fields& f) override { f("_specialImprovements", _specialImprovements); }
};

// One model's entry in the remote document. A block holder that is not valid keeps the model's
// present block, so an entry can change the cost alone.
struct SpecialImprovementModelConfig : Describable {
  std::string key;
  ActionConfig mechanicConfig;
  EquationConfig costEquationConfig;
  // Copied to the model as read: unlike the two blocks, a maximum left out of the entry becomes 0
  // instead of keeping the authored one.
  int32_t maxLevel = 0;
  void Describe(Fields& f) override {
    f("key", key);
    f("mechanicConfig", mechanicConfig);
    f("costEquationConfig", costEquationConfig);
    f("maxLevel", maxLevel);
  }
};
// The document has the shape {modelConfigs: [{key, mechanicConfig, costEquationConfig,
// maxLevel}]}. Entries whose key matches no listed model have no effect.
struct SpecialImprovementsConfig : Describable {
  std::vector<SpecialImprovementModelConfig> modelConfigs;
  void Describe(Fields& f) override { f("modelConfigs", modelConfigs); }
};

class SpecialImprovementsSettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override;
  const std::vector<AssetRef<SpecialImprovementModel>>& SpecialImprovements() const { return _specialImprovements; }
  // Add models before the module is set up; it reads the list once, so a later model gets no
  // running improvement.
  void AddModel(SpecialImprovementModel& model) { _specialImprovements.emplace_back().Set(&model); }
  // With no currency assigned, BuyUpgrade refuses every purchase.
  CurrencyController* UpgradeCurrency() const { return _upgradeCurrency.Get(); }
  void SetUpgradeCurrency(CurrencyController* currency) { _upgradeCurrency.Set(currency); }
  void SetRemoteConfig(RemoteConfig* remote) { _remoteConfig.Set(remote); }
  SpecialImprovementModel* GetSpecialImprovementModel(const std::string& key) const;
  // Applies the remote document under the module's key + "Settings", once per process.
  void Setup(SpecialImprovementsModule& module);
  // Bad documents are logged; the models processed before the failure keep their new values.
  void FromJson(const std::string& json, ModulesManager* modules);
  // Walks the settings' models, not the document's entries, and may be called directly with a
  // config built in code. Unlike FromJson it lets exceptions through.
  void FromConfig(const SpecialImprovementsConfig& config, ModulesManager* modules);
  // Has to be switched off before Setup to keep the authored values; afterwards it has no effect.
  bool _useRemoteConfig = true;

 private:
  std::vector<AssetRef<SpecialImprovementModel>> _specialImprovements;
  AssetRef<CurrencyController> _upgradeCurrency;
  AssetRef<RemoteConfig> _remoteConfig;
  // Kept on the asset, not on the module, so a module set up again with the same settings does not
  // apply the document twice. The models still hold the values from the first time.
  bool _isSetup = false;
};

using SpecialImprovementsPersistenceManager =
    PersistenceManager<SpecialImprovementsModule, SpecialImprovementsSaveData>;

class SpecialImprovementsModule
    : public FeatureModule<SpecialImprovementsModule, SpecialImprovementsSettings,
                           SpecialImprovementsPersistenceManager, SpecialImprovementsController> {
 public:
  // Can be null while the part does not exist, so rewards, saving and the cost action check it
  // before use.
  SpecialImprovementsController* Controller() const { return Part<SpecialImprovementsController>(); }

 protected:
  bool InitTakesAFrame() const override { return false; }
  void SetupParts(SpecialImprovementsSettings& settings) override;
};

// Grants levels of one improvement.
class SpecialImprovementLevelReward : public IReward {
 public:
  SpecialImprovementLevelReward() = default;
  // Without a module the reward can still be created and taken, but it grants nothing.
  SpecialImprovementLevelReward(SpecialImprovementModel* model, int levelAmount,
                                SpecialImprovementsModule* module = nullptr)
      : _levelAmount(levelAmount) {
    _specialImprovementModel.Set(model);
    _specialImprovementsModule.Set(module);
  }
  SpecialImprovementModel* Model() const { return _specialImprovementModel.Get(); }
  SpecialImprovementsModule* Module() const { return _specialImprovementsModule.Get(); }
  int LevelAmount() const { return _levelAmount; }
  std::unique_ptr<IRewardController> GetController() override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f.Required("_specialImprovementModel", _specialImprovementModel);
    // The first name is the authored field and the second the one in config data. Declared ahead
    // of the improvement, whose lookup by key goes through this module's settings.
    f("_specialImprovementsModule", "specialImprovementsModule", _specialImprovementsModule, ConfigRule::Required);
    // The improvement is carried by its key and found in the module's settings.
    if (auto* config = f.Config())
      config->Keyed("specialImprovement", _specialImprovementModel, [this](auto& key) {
        // Gives null when the module, its settings or the key is missing.
        return Module() && Module()->Settings() ? Module()->Settings()->GetSpecialImprovementModel(key) : nullptr;
      });
    f("_levelAmount", "levelAmount", _levelAmount);
  }

 private:
  AssetRef<SpecialImprovementModel> _specialImprovementModel;
  AssetRef<SpecialImprovementsModule> _specialImprovementsModule;
  // Left at 0, the reward grants nothing, since Upgrade ignores amounts below 1.
  int32_t _levelAmount = 0;
};

class SpecialImprovementLevelRewardController : public IRewardController {
 public:
  explicit SpecialImprovementLevelRewardController(SpecialImprovementLevelReward& reward);
  SpecialImprovement* Improvement() const { return _specialImprovement; }
  int LevelAmount() const { return _levelAmount; }
  void Take() override;
  void Multiply(double amount) override;

 private:
  // Not owned: it belongs to the module's controller and must not be used after that is gone. Null
  // when the lookup failed.
  SpecialImprovement* _specialImprovement = nullptr;
  // This controller's own copy, so multiplying one grant does not affect the next controller made
  // from the same reward.
  int _levelAmount;
};

// Lowers the price of one improvement (or all, for a negative index) by a fraction per level.
class ImproveSpecialImprovementUpgradeCostAction : public IAction {
 public:
  ImproveSpecialImprovementUpgradeCostAction() = default;
  ImproveSpecialImprovementUpgradeCostAction(SpecialImprovementsModule* module, std::unique_ptr<IEquation> equation,
                                             int improveIndex)
      : _improveFactorEquation(std::move(equation)), _improveIndex(improveIndex) {
    _specialImprovementsModule.Set(module);
  }
  SpecialImprovementsModule* Module() const { return _specialImprovementsModule.Get(); }
  // Gives the fraction of the full price to take off for a level: 0.25 lowers the price by a
  // quarter of the full amount.
  IEquation* ImproveFactorEquation() const { return _improveFactorEquation.get(); }
  int ImproveIndex() const { return _improveIndex; }
  std::unique_ptr<IActionController> GetController() override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_specialImprovementsModule", "specialImprovementsModule", _specialImprovementsModule, ConfigRule::Required);
    f("_improveFactorEquation", "improveFactorEquation", _improveFactorEquation, ConfigRule::Required);
    f("_improveIndex", "improveIndex", _improveIndex);
  }

 private:
  AssetRef<SpecialImprovementsModule> _specialImprovementsModule;
  std::unique_ptr<IEquation> _improveFactorEquation;
  // The default targets every improvement; 0 means the first one in the module's list.
  int32_t _improveIndex = -1;
};

// Remembers how much this controller has already taken off, so it must be kept between levels.
// Reductions within one controller add up, but those of separate controllers multiply: two that
// each take off 0.5 leave 0.25 of the price.
class ImproveSpecialImprovementUpgradeCostActionController : public IActionController {
 public:
  explicit ImproveSpecialImprovementUpgradeCostActionController(ImproveSpecialImprovementUpgradeCostAction& action)
      : _action(action) {}
  float CurrentMultiplier() const { return _currentMultiplier; }
  // Uses the equation without a check; Execute makes sure it exists before calling.
  double GetImproveFactor(int level) const {
    return _action.ImproveFactorEquation()->Calc({static_cast<double>(level)});
  }
  // Needs its module set up, not initialised: it replays while its own module initialises.
  bool Execute(const std::vector<double>& args) override;

 private:
  // A plain reference, so the action has to outlive this controller.
  ImproveSpecialImprovementUpgradeCostAction& _action;
  // The share of the price left after the steps so far: 0.5 after two reductions of 0.25. The
  // initial 0 marks that none has been applied.
  float _currentMultiplier = 0;
};

}  // namespace bw
