// The info screen of one manager: its card, name, line group and rarity, character, skill lines, and the two
// level-ups (free behind an ad, or paid in coins) once its tokens suffice; and its scene-side view.
#pragma once
#include <vector>

#include "engine/render/Image.h"
#include "engine/text/Text.h"
#include "managers/GeneratorManagersModule.h"
#include "presentation/buttons/Button.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"

namespace bw {

class ActionFailedTooltip;
class AdView;
class GeneratorManagerController;
class ManagerInfoView;
class ManagerLevelUpView;
class ManagerPanel;
class ManagerStatPanel;

class ManagerInfoScreen : public PopupScreen {
 public:
  static constexpr const char* AdKey = "managerLevelUp";
  // Heard by analytics only.
  static Event<std::string, std::string>& OnCanWatchAd(Engine& engine);

  void Describe(Fields& f) override;
  void Setup(ManagerInfoView& context) { _context.Reset(&context); }
  // Refused, changing nothing, while the screen is visible.
  bool Show(GeneratorManagerController& manager);
  using PopupScreen::Show;
  void WatchAd();
  void Purchase();
  void ShowActionFailed();
  GeneratorManagerController* Manager() const { return _managerController.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetupFor(GeneratorManagerController& manager);
  void UpdateLevelUpButtons();
  void TrySendOnCanWatchAd();
  void OnLevelChange(GeneratorManagerController& manager, int level);
  std::string PriceText() const;

  Ref<Text> _nameText;
  Ref<Text> _classText;
  Ref<ManagerPanel> _managerPanel;
  std::vector<Ref<ManagerStatPanel>> _skillStatPanels;
  Ref<ManagerStatPanel> _activeTimeStatPanel;
  Ref<ManagerStatPanel> _coolDownStatPanel;
  Ref<Text> _descriptionText;
  Ref<presentation::Button> _watchVideoButton;
  Ref<Object> _watchVideoNotifyIcon;
  Ref<presentation::Button> _purchaseButton;
  Ref<Object> _purchaseNotifyIcon;
  Ref<Text> _purchaseCostText;
  Ref<Object> _adIcon;
  // The watch button's label, centred on the button while the ad mark beside it is hidden.
  Ref<Object> _watchVideoLabel;
  glm::vec2 _watchLabelPosition{0, 0}, _watchLabelSize{0, 0};
  Ref<Object> _purchaseButtonsSlot;
  Ref<Object> _lockedText;

  Handle<ManagerInfoView> _context;
  Handle<GeneratorManagerController> _managerController;
  Subscription _tokens, _level, _language;
  // The window as authored, with room for every skill line; it shrinks to the lines a manager has.
  void FitToSkillLines();
  float _authoredHeight = 0;
  // Whether the level-up buttons were shown at the last fit: their room comes and goes with ownership.
  int _buttonsShown = -1;
  std::vector<std::pair<Handle<Object>, glm::vec2>> _authoredContent;
};

class ManagerInfoView : public View<ManagerInfoScreen> {
 public:
  void Describe(Fields& f) override;
  void Show(GeneratorManagerController& manager);
  GeneratorManagersModule* ManagersModule() const { return _generatorManagersModule.Get(); }
  ManagerLevelUpView* GetManagerLevelUpView() const { return _managerLevelUpView.Get(); }
  ActionFailedTooltip* GetActionFailedTooltip() const { return _actionFailedTooltip.Get(); }
  AdView* GetAdView() const { return _adView.Get(); }

 protected:
  void InitializeScreen(ManagerInfoScreen& screen) override;
  void Start() override;
  void OnDestroy() override;

 private:
  AssetRef<GeneratorManagersModule> _generatorManagersModule;
  Subscription _dealRewardInfo;
  Ref<AdView> _adView;
  Ref<ManagerLevelUpView> _managerLevelUpView;
  Ref<ActionFailedTooltip> _actionFailedTooltip;
};

}  // namespace bw
