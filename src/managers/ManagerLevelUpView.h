// The celebration of a manager's new level: its large picture and name, an unlocked or levelled-up title and the
// skill lines at the new level; it can be closed once the tap hint shows. Its view switches it off while the
// welcome-back screen is open.
#pragma once
#include <vector>

#include "engine/render/Image.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "presentation/screens/WelcomeBackStepAside.h"

namespace bw {

class GeneratorManagerController;
class ManagerLevelUpView;
class ManagerStatPanel;

class ManagerLevelUpScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(ManagerLevelUpView& context) { _context.Reset(&context); }
  // Refused, keeping the first celebration, while one is visible.
  bool Show(GeneratorManagerController& manager, int level);
  bool Show() override;
  bool Back() override;

 protected:
  void OnShowAnimationEnd() override;
  void OnDestroy() override;

 private:
  Ref<Text> _itemNameText;
  Ref<ManagerStatPanel> _activeTimeStatPanel;
  Ref<ManagerStatPanel> _coolDownStatPanel;
  std::vector<Ref<ManagerStatPanel>> _skillStatPanels;
  Ref<Image> _itemIcon;
  Ref<Object> _tapToContinueText;
  Ref<LocalizedText> _titleLocalize;
  Handle<ManagerLevelUpView> _context;
  OperationPtr _iconLoad;
  RoutineHandle _hint;
};

class ManagerLevelUpView : public View<ManagerLevelUpScreen> {
 public:
  void Describe(Fields& f) override;
  void Show(GeneratorManagerController& manager, int level);

 protected:
  void Start() override;
  void InitializeScreen(ManagerLevelUpScreen& screen) override;

 private:
  WelcomeBackStepAside _stepAside;
};

}  // namespace bw
