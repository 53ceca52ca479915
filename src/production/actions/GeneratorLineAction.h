// The four actions on one line's power, load speed, movement speed and item cost: each execution replaces the
// effect of the previous one; they exist only as authored in settings assets.
#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "production/actions/IMergeableGeneratorActionController.h"
#include "production/lines/MergeableGeneratorModel.h"

namespace bw {

class GeneratorLineAction : public IAction {
 public:
  void Describe(Fields& f) override;
  bool HasPredefinedGeneratorModel() const { return _hasPredefinedGeneratorModel; }
  bool IsTemporary() const { return _isTemporary; }
  MergeableGeneratorModel* GeneratorModel() const { return _generatorModel.Get(); }
  IEquation* MultiplierEquation() const { return _multiplierEquation.get(); }

  bool _hasPredefinedGeneratorModel = false;
  bool _isTemporary = false;
  AssetRef<MergeableGeneratorModel> _generatorModel;
  std::unique_ptr<IEquation> _multiplierEquation;

 protected:
  virtual bool HasTemporaryFlag() const { return true; }
};

class GeneratorLineActionController : public IMergeableGeneratorActionController {
 public:
  explicit GeneratorLineActionController(GeneratorLineAction& action) : _action(action) {}
  // A predefined line is read from its model at each use, so it follows the model's current controller.
  MergeableGeneratorController* Generator() const override;
  void SetGenerator(MergeableGeneratorController* line) override;
  double GetImprovement(const std::vector<double>& args) const override;
  bool Execute(const std::vector<double>& args) override;
  float CurrentMultiplier() const { return _currentMultiplier; }

 protected:
  // Applies v in place of _currentMultiplier; the caller stores v afterwards.
  virtual void Apply(MergeableGeneratorController& line, float v) = 0;
  GeneratorLineAction& _action;
  float _currentMultiplier = 0;
  Handle<MergeableGeneratorController> _mergeableGeneratorController;
};

#define BW_LINE_ACTION(Name)                                            \
  class Name##Action : public GeneratorLineAction {                     \
   public:                                                              \
    std::unique_ptr<IActionController> GetController() override;        \
  };                                                                    \
  class Name##ActionController : public GeneratorLineActionController { \
   public:                                                              \
    using GeneratorLineActionController::GeneratorLineActionController; \
                                                                        \
   protected:                                                           \
    void Apply(MergeableGeneratorController& line, float v) override;   \
  };

BW_LINE_ACTION(ImproveGeneratorItemsPower)
BW_LINE_ACTION(ImproveGeneratorItemsLoadTime)
BW_LINE_ACTION(ImproveGeneratorItemsMovementTime)
#undef BW_LINE_ACTION

// Item cost has no temporary part.
class ReduceGeneratorItemsCostAction : public GeneratorLineAction {
 public:
  std::unique_ptr<IActionController> GetController() override;

 protected:
  bool HasTemporaryFlag() const override { return false; }
};
class ReduceGeneratorItemsCostActionController : public GeneratorLineActionController {
 public:
  using GeneratorLineActionController::GeneratorLineActionController;

 protected:
  void Apply(MergeableGeneratorController& line, float v) override;
};
}  // namespace bw
