// One skill line of the info and level-up screens: the active time, the cooldown or one line action, with its
// value at the level shown and, where authored, the level before or after it.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/text/Text.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "managers/GeneratorManagerController.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class IActionController;

class ManagerStatPanel : public UiBehaviour {
 public:
  enum class EStatType { Cooldown = 0, ActiveTime = 1, Skill = 2 };

  void Describe(Fields& f) override;
  void Initialize(GeneratorManagerController& manager, IActionController* action, int level);
  void UpdateText(int level);
  std::string GetLevelText(int level) const;

 protected:
  void OnDestroy() override;

 private:
  std::string GetStat(int level) const;

  Ref<Text> _effectText;
  Ref<Text> _nameText;
  bool _showPreviousLevel = false;
  bool _showNextLevel = false;
  EStatType _statType = EStatType::Skill;
  Ref<Image> _icon;
  Color _changedColor;
  AssetRef<ActionViewModelStylesheet> _actionViewModelStyleSheet;
  bool _initialized = false;
  IActionController* _actionController = nullptr;
  Handle<GeneratorManagerController> _managerController;
  int _shownLevel = 0;
  OperationPtr _iconLoad;
  Subscription _language;
};

BW_ENUM_NAMES(ManagerStatPanel::EStatType, "Cooldown", "ActiveTime", "Skill")

}  // namespace bw
