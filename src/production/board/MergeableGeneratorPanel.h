// The merge board of one production line: the locked panel with its unlock button, or the grid of slots with
// the buy-item and base-level buttons; it follows the line's events and holds the item being dragged.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "production/board/MergeableGeneratorItemPanel.h"
#include "production/board/RestaurantsStylesheet.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

class Button;
class Image;
class LocalizedText;
class Text;
class ModulesManager;
class MultiManagementModule;
class ActionFailedTooltip;
class VerticalDraggableCamera;
class MergeableGeneratorSlotPanel;
class MergeableGeneratorPanelInput;

// The scene's one drag holder: only one item can be dragged at a time in the whole restaurant.
class MergeableGeneratorsCurrentDragItemInfo : public Component {
 public:
  MergeableGeneratorItemController* CurrentDragItem() const { return _currentDragItem.Get(); }
  void SetCurrentDragItem(MergeableGeneratorItemController* item) { _currentDragItem.Reset(item); }

 private:
  Handle<MergeableGeneratorItemController> _currentDragItem;
};

// Opens the base-level popup of a line; the popups feature plugs its view in.
class IBaseLevelUpgradeOpener {
 public:
  virtual ~IBaseLevelUpgradeOpener() = default;
  virtual void Show(MergeableGeneratorController& line, const MergeableGeneratorStyle& style) = 0;
};

// The stats bubble of a tapped item; the popups feature plugs its tooltip in.
class IItemInfoTooltip {
 public:
  virtual ~IItemInfoTooltip() = default;
  virtual void ShowItemInfo(MergeableGeneratorSlotPanel& slot) = 0;
};

class MergeableGeneratorPanel : public UiBehaviour {
 public:
  using Item = MergeableGeneratorItemController;
  void Describe(Fields& f) override;

  // Button actions.
  void TryUnlock();
  void ShowNotEnoughUnlockCurrencyTooltip();
  void BuyItem();
  void ShowCannotBuyItem();
  void UpgradeBaseLevel();
  void ShowNotEnoughUpgradeItemLevelBaseTooltip();

  void TryMove(MergeableGeneratorSlotPanel& from, MergeableGeneratorSlotPanel& to);
  void SetCurrentDragItem(Item* item);
  void HighlightMergeableItems(Item* item);
  void UnhighlightItems();

  MergeableGeneratorController* GetMergeableGeneratorController() const { return _line.Get(); }
  // The line before the board has set itself up, as the tutorials read it.
  MergeableGeneratorModel* GetMergeableGeneratorModel() const { return _mergeableGeneratorModel.Get(); }
  Button* UnlockButton() const { return _unlockButton.Get(); }
  Button* BuyItemButton() const { return _buyItemButton.Get(); }
  Button* UpgradeBaseLevelButton() const { return _upgradeBaseItemLevelButton.Get(); }
  const std::vector<Handle<MergeableGeneratorSlotPanel>>& MergeableGeneratorSlotPanels() const { return _slotPanels; }
  MergeableGeneratorItemPanelPool* ItemPanelPool() const { return _itemPanelPool.Get(); }
  Object* DragItemParent() const { return _dragItemParent.Get(); }
  ActionFailedTooltip* GetActionFailedTooltip() const { return _notEnoughCurrencyTooltip.Get(); }
  VerticalDraggableCamera* GetVerticalDraggableCamera() const { return _verticalDraggableCamera.Get(); }
  MergeableGeneratorsCurrentDragItemInfo* DragItemInfo() const { return _dragItemInfo.Get(); }
  IItemInfoTooltip* ItemInfoTooltip() const {
    return dynamic_cast<IItemInfoTooltip*>(_mergeableGeneratorItemInfoTooltip.Get());
  }
  const MergeableGeneratorStyle* GetStyle() const { return _hasStyle ? &_style : nullptr; }
  // The tab that names the board, which a bubble over the board should leave readable.
  Object* TitleObject() const;
  Item* CurrentDragItem() const { return _currentDragItem.Get(); }
  bool IsSetup() const { return _isSetup; }
  Event<> OnSetup;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Setup();
  void SetupBoard();
  void CreateSlotPanel(int index, int mode);
  void CompleteBoard();
  void ListenToLine();
  void RefreshBuyItem();
  void RefreshBaseLevel();
  void RefreshUnlock();
  void ShowUnlockCost();
  void ShowBaseLevelIcon();
  void SetButton(Button* button, bool enabled);
  bool ButtonEnabled(Button* button) const;
  ModulesManager* Modules() const;
  CurrencyController* PurchaseCurrency() const;
  CurrencyController* UnlockCurrency() const;
  void NotEnoughCurrency(CurrencyController* currency);
  void OnSlotsSizeChange(int newSize);
  void OnItemMove(int from, int to);

  AssetRef<ModulesManager> _modulesManager;
  AssetRef<MultiManagementModule> _multiManagementModule;
  AssetRef<RestaurantsStylesheet> _restaurantsStylesheet;
  AssetRef<MergeableGeneratorModel> _mergeableGeneratorModel;
  Ref<MergeableGeneratorsCurrentDragItemInfo> _dragItemInfo;
  std::string _itemPanelTemplate;
  Ref<Object> _lockedPanel, _unlockedPanel;
  int32_t _minSize = 9;
  Ref<VerticalDraggableCamera> _verticalDraggableCamera;
  Ref<Object> _mergeZone;
  Ref<Image> _mergeZoneBackground;
  Ref<Image> _baseItemLevelDisplay;
  Ref<Text> _upgradeBaseLevelCostText, _buyItemCostText;
  // Takes the price's place while the board has no empty slot, so a full board does not read as too dear.
  Ref<Object> _boardFullMark;
  Ref<LocalizedText> _unlockText;
  Ref<LocalizedText> _titleText;
  Ref<Button> _buyItemButton, _upgradeBaseItemLevelButton, _unlockButton;
  Ref<MergeableGeneratorItemPanelPool> _itemPanelPool;
  Ref<Object> _dragItemParent;
  Ref<ActionFailedTooltip> _notEnoughCurrencyTooltip;
  Color _canBuyColor = Color::Hex("#ffffff");
  Color _costReducedColor = Color::Hex("#ffe27a");
  Color _cantBuyColor = Color::Hex("#ffd0c8");
  float _minCostReductionMultiplierChangeTint = 0.05f;
  Ref<MergeableGeneratorPanelInput> _panelInput;
  Ref<Component> _baseLevelUpgradeView;
  Ref<Component> _mergeableGeneratorItemInfoTooltip;

  Handle<MergeableGeneratorController> _line;
  std::vector<Handle<MergeableGeneratorSlotPanel>> _slotPanels;
  std::vector<OperationPtr> _slotRequests;
  int _slotsToCreate = 0;
  int _slotsCreated = 0;
  Handle<Item> _currentDragItem;
  MergeableGeneratorStyle _style;
  bool _hasStyle = false;
  bool _isSetup = false;
  bool _boardComplete = false;
  Subscription _loadComplete, _unlockCurrencyChange, _languageChange;
};

}  // namespace bw
