// The panel beside a line's board that shows who runs the line: the manager's figure, the icons of what the skill
// boosts, and for a timed skill its ring and use button; or the empty seat. It opens the line's assignment screen.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/render/Image.h"
#include "engine/render/ShineEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "framework/behaviours/Behaviours.h"
#include "managers/GeneratorManagerController.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class GeneratorManagersModule;
class ManagerAssignView;
class ManagerSkillEffect;
class MergeableGeneratorModel;

class ManagerWorldPanel : public UiBehaviour {
 public:
  // Heard by analytics only.
  static Event<GeneratorManagerController&>& OnInteractWithActiveSkillButton(Engine& engine);

  void Describe(Fields& f) override;
  void UseSkill();
  void ShowManagerAssignView();
  Button* OpenScreenButton() const { return _openScreenButton.Get(); }
  MergeableGeneratorModel* GetMergeableGeneratorModel() const { return _mergeableGeneratorModel.Get(); }
  GeneratorManagerController* Manager() const { return _generatorManagerController.Get(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void WhenModuleReady();
  void Bind();
  void SetManager(GeneratorManagerController* manager);
  void OnAssignedChange(GeneratorManagerController& manager, MergeableGeneratorModel* line);
  void OnStateChange(GeneratorManagerController& manager, GeneratorManagerController::EManagerState state);
  void UpdateButtonInteractable(GeneratorManagerController::EManagerState state);
  void UpdateProgress();
  Engine* EngineOrNull() const;

  Ref<Object> _button;
  Ref<Object> _passiveSkillPanel;
  Ref<Object> _activeSkillPanel;
  Ref<Button> _progressButton;
  std::vector<Ref<Image>> _skillIcons;
  Ref<Image> _progressFill;
  AssetRef<ActionViewModelStylesheet> _actionViewModelStylesheet;
  Ref<Image> _unassignedIcon;
  Ref<Object> _managerParent;
  Ref<ManagerAssignView> _managerAssignView;
  AssetRef<MergeableGeneratorModel> _mergeableGeneratorModel;
  Ref<Button> _openScreenButton;
  Ref<Object> _panel;
  Ref<ShineEffect> _buttonShine;
  float _fadeTime = 0.6f;
  float _idleIconDuration = 0.2f;

  Handle<GeneratorManagersModule> _generatorManagersModule;
  Handle<ManagerSkillEffect> _skillEffect;
  Handle<GeneratorManagerController> _generatorManagerController;
  TweenHandle _sequence;
  TweenHandle _firstFade;
  std::vector<OperationPtr> _loads;
  Subscription _initialize, _unlock, _assigned, _state;
};

}  // namespace bw
