// A condition that completes once a building has reached a target level. Authored only: it has no remote form.
#pragma once
#include <memory>

#include "engine/assets/Asset.h"
#include "primitives/holders/Blocks.h"

namespace bw {

class BuildingController;
class BuildingModel;

class BuildingLevelCondition : public ICondition {
 public:
  void Describe(Fields& f) override;
  BuildingModel* Model() const { return _buildingModel.Get(); }
  void SetModel(BuildingModel* model) { _buildingModel.Set(model); }
  int TargetLevel() const { return _targetLevel; }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;
  // Remote configuration never reaches this condition; asking is a mistake.
  [[noreturn]] bool IgnoreRemoteConfig() const;

  AssetRef<BuildingModel> _buildingModel;
  int32_t _targetLevel = 1;
};

class BuildingLevelConditionController : public ConditionControllerBase {
 public:
  explicit BuildingLevelConditionController(BuildingLevelCondition& condition);
  ~BuildingLevelConditionController() override { Dispose(); }
  bool Completed() const { return _completed; }
  double Progress() const override { return _progress; }
  double CompleteValue() const override { return _completeValue; }
  bool Check() override;
  bool Start() override;
  void Stop() override { _levelSubscription.Remove(); }
  void Reset() override;
  void Dispose() override;

 private:
  void Init();
  BuildingLevelCondition& _condition;
  bool _completed = false;
  double _completeValue;
  double _progress = 0;
  // The shared controller of the model; empty once the buildings module has gone.
  Handle<BuildingController> _buildingController;
  Subscription _levelSubscription, _unlockSubscription;
};

}  // namespace bw
