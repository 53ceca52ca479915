// The collection page: every manager of the restaurant by rarity, three cards to a row, owned ones first, each
// card opening the manager's info screen and marking a manager not seen yet; exclusive managers show once the
// player holds one of their tokens. Its view opens it from the HUD button.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/text/Text.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/assets/RequestPacer.h"
#include "framework/behaviours/Behaviours.h"
#include "managers/GeneratorManagersModule.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"

namespace bw {

class GeneratorManagerController;
class ManagerCollectionView;
class ManagerInfoView;
class ManagerPanel;

class OpenManagerInfoButton : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(ManagerInfoView* info, GeneratorManagerController& manager);
  void ShowManagerInfo();
  GeneratorManagerController* Manager() const { return _generatorManagerController.Get(); }

 protected:
  void OnDestroy() override;

 private:
  Ref<ManagerPanel> _managerPanel;
  Ref<Object> _notifyIcon;
  Handle<GeneratorManagerController> _generatorManagerController;
  Handle<ManagerInfoView> _managerInfoView;
  Subscription _level, _checked;
};

class ManagerRarityGroupPanel : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  // The cards are made through pacer, whose requests end with pacerOwner; a group laid out before (every group's
  // cards are alike) gives the grid's cell, otherwise the first card is made at once to give it.
  void Setup(GeneratorManagerRarity& rarity, std::vector<GeneratorManagerController*> managers, ManagerInfoView* info,
             RequestPacer& pacer, const Owner& pacerOwner, const ManagerRarityGroupPanel* laidOut = nullptr);

 protected:
  void OnDestroy() override;

 private:
  void Sort();
  void AddCard(GeneratorManagerController& manager, size_t i);

  Ref<Object> _layoutRoot;
  Ref<Object> _contentParent;
  Ref<Image> _ribbonImage;
  Ref<Text> _titleText;
  std::string _openManagerInfoButtonKey = "OpenManagerInfoButton";
  glm::vec2 _spacing{20, 20};
  std::vector<Handle<OpenManagerInfoButton>> _openManagerInfoButtons;
  std::vector<Subscription> _states;
  Subscription _language;
  OperationPtr _ribbonLoad;
  Handle<ManagerInfoView> _info;
  bool _cardMade = false;
  glm::vec2 _cardSize{0, 0}, _cardPivot{0.5f, 0.5f};
};

class ManagerCollectionScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(ManagerCollectionView& context) { _context.Reset(&context); }
  bool Show() override;

 private:
  Ref<Object> _contentParent;
  std::string _managerRarityGroupPanelKey = "ManagerRarityGroupPanel";
  float _spacing = 30;
  Handle<ManagerCollectionView> _context;
  std::vector<Handle<ManagerRarityGroupPanel>> _groups;
  // The cards come three a frame, so the page opens without one heavy frame: each card's pictures land the frame
  // after it, beside the next three.
  RequestPacer _pacer{3};
};

class ManagerCollectionView : public View<ManagerCollectionScreen> {
 public:
  void Describe(Fields& f) override;
  void Show();
  GeneratorManagersModule* ManagersModule() const { return _generatorManagersModule.Get(); }
  ManagerInfoView* GetManagerInfoView() const { return _managerInfoView.Get(); }

 protected:
  void InitializeScreen(ManagerCollectionScreen& screen) override;

 private:
  AssetRef<GeneratorManagersModule> _generatorManagersModule;
  Ref<ManagerInfoView> _managerInfoView;
};

}  // namespace bw
