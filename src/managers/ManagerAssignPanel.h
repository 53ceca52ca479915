// One row of the assignment screen: a manager's small card, name, active time and skill lines, and the button
// that puts it on the line or takes it off; and one skill line of such a row.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Image.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "managers/GeneratorManagerController.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class IActionController;
class ManagerInfoView;
class ManagerPanelSmall;
class MergeableGeneratorController;

class ManagerAssignPanelStat : public UiBehaviour {
 public:
  void Describe(Fields& f) override {
    f.Required("_image", _image);
    f.Required("_effectText", _effectText);
  }
  void Setup(IActionController& action, GeneratorManagerController& manager, ActionViewModelStylesheet& sheet);
  void SetLevel(int level);
  void Dispose();

 private:
  Ref<Image> _image;
  Ref<Text> _effectText;
  bool _setup = false;
  IActionViewModel* _viewModel = nullptr;
  IActionController* _action = nullptr;
  OperationPtr _iconLoad;
};

class ManagerAssignPanel : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(ManagerInfoView* info, GeneratorManagerController& manager, MergeableGeneratorController& line);
  void Sync();
  void Unsync();
  void Assign();
  void Unassign();
  void ShowManagerInfo();
  GeneratorManagerController* GetGeneratorManagerController() const { return _generatorManagerController.Get(); }
  Button* AssignButton() const { return _assignButton.Get(); }

 protected:
  void OnDestroy() override;

 private:
  void CheckGenerator(MergeableGeneratorModel* line);
  void RefreshTime();
  void OnLevelChange(GeneratorManagerController& manager, int level);
  void DisableButton();

  Ref<Object> _managerPanelSlot;
  Ref<Text> _nameText;
  Ref<Text> _effectDurationText;
  Ref<Button> _assignButton;
  Ref<Button> _unassignButton;
  AssetRef<ActionViewModelStylesheet> _actionViewModelStylesheet;
  std::vector<Ref<ManagerAssignPanelStat>> _statPanels;

  Handle<MergeableGeneratorController> _generator;
  Handle<GeneratorManagerController> _generatorManagerController;
  Handle<ManagerInfoView> _managerInfoView;
  bool _sync = false;
  Handle<ManagerPanelSmall> _managerPanelSmall;
  OperationPtr _cardLoad;
  Subscription _level, _assigned, _language;
  // Shared by every row: presses wait out a short lock after an assignment.
  static bool _enabledButton;
};

}  // namespace bw
