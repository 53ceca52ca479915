// The merge board: set-up once the modules are loaded, the slot grid built from asynchronous loads, the
// buttons and prices that follow the line and its currency, and the outlines of merge partners during a drag.
#include "production/board/MergeableGeneratorPanel.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/render/Image.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layouts.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/format/NumberCulture.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/board/MergeableGeneratorPanelInput.h"
#include "production/board/MergeableGeneratorSlotPanel.h"

namespace bw {

// Runs the board of one generator line, from the locked view to a grid of slots that can be
// bought, filled and merged. Start waits for the modules, then Setup shows either the unlock price
// or calls SetupBoard, which requests one panel per slot; the last to arrive triggers
// CompleteBoard, which orders the grid and starts listening to the line. From then on the line
// owns the state: buttons and drags ask it to act, and its events refresh panels, prices and
// button looks. The grey of a button's image doubles as its disabled state.
BW_COMPONENT(MergeableGeneratorPanel, "MergeableGeneratorPanel");
BW_COMPONENT(MergeableGeneratorsCurrentDragItemInfo, "MergeableGeneratorsCurrentDragItemInfo");

namespace {
// What a new slot panel is given: an item of the line, the offer of the next slot, or a mere place
// in the grid.
enum SlotMode { kItem, kOnSale, kFiller };
// The arrangement of the first nine slots: the grid grows as a square from its top-left corner.
constexpr int kChildOrder[] = {0, 2, 6, 1, 3, 7, 4, 5, 8};

// Null for a missing currency or model; the price texts then fall back to plain numbers.
CurrencyStyle* StyleOf(CurrencyController* currency) {
  return currency && currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
}
}  // namespace

void MergeableGeneratorPanel::Describe(Fields& f) {
  f.Required("_modulesManager", _modulesManager);
  f.Required("_multiManagementModule", _multiManagementModule);
  f.Required("_restaurantsStylesheet", _restaurantsStylesheet);
  f.Required("_mergeableGeneratorModel", _mergeableGeneratorModel);
  f.Required("_dragItemInfo", _dragItemInfo);
  f("_itemPanelTemplate", _itemPanelTemplate);
  f("_lockedPanel", _lockedPanel);
  f("_unlockedPanel", _unlockedPanel);
  f("_minSize", _minSize);
  f.Required("_verticalDraggableCamera", _verticalDraggableCamera);
  f.Required("_mergeZone", _mergeZone);
  f.Required("_mergeZoneBackground", _mergeZoneBackground);
  f.Required("_baseItemLevelDisplay", _baseItemLevelDisplay);
  f("_upgradeBaseLevelCostText", _upgradeBaseLevelCostText);
  f("_buyItemCostText", _buyItemCostText);
  f("_boardFullMark", _boardFullMark);
  f.Required("_unlockText", _unlockText);
  f.Required("_titleText", _titleText);
  f("_buyItemButton", _buyItemButton);
  f("_upgradeBaseItemLevelButton", _upgradeBaseItemLevelButton);
  f("_unlockButton", _unlockButton);
  f.Required("_itemPanelPool", _itemPanelPool);
  f.Required("_dragItemParent", _dragItemParent);
  f.Required("_notEnoughCurrencyTooltip", _notEnoughCurrencyTooltip);
  f("_canBuyColor", _canBuyColor);
  f("_costReducedColor", _costReducedColor);
  f("_cantBuyColor", _cantBuyColor);
  f("_minCostReductionMultiplierChangeTint", _minCostReductionMultiplierChangeTint);
  f.Required("_panelInput", _panelInput);
  f.Required("_baseLevelUpgradeView", _baseLevelUpgradeView);
  f.Required("_mergeableGeneratorItemInfoTooltip", _mergeableGeneratorItemInfoTooltip);
  // The engine's button has no disabled action: each press runs the action or its refusal by the button's state.
  f.Action("Unlock",
           [this] { ButtonEnabled(_unlockButton.Get()) ? TryUnlock() : ShowNotEnoughUnlockCurrencyTooltip(); });
  f.Action("BuyItem", [this] { ButtonEnabled(_buyItemButton.Get()) ? BuyItem() : ShowCannotBuyItem(); });
  f.Action("UpgradeBaseLevel", [this] {
    ButtonEnabled(_upgradeBaseItemLevelButton.Get()) ? UpgradeBaseLevel() : ShowNotEnoughUpgradeItemLevelBaseTooltip();
  });
}

Object* MergeableGeneratorPanel::TitleObject() const { return _titleText ? &_titleText->GetObject() : nullptr; }

ModulesManager* MergeableGeneratorPanel::Modules() const {
  return _modulesManager.Get();
  return GetEngine().Service<ScenesManager>().CurrentModulesManager();
}

CurrencyController* MergeableGeneratorPanel::PurchaseCurrency() const {
  auto* line = _line.Get();
  return line && line->HasModel() ? line->Model().PurchaseCurrency() : nullptr;
}
CurrencyController* MergeableGeneratorPanel::UnlockCurrency() const {
  auto* line = _line.Get();
  return line && line->HasModel() ? line->Model().UnlockCurrency() : nullptr;
}

void MergeableGeneratorPanel::Start() {
  // Setup needs the model's controller, so it is put off until the modules report that they are
  // loaded.
  if (ModulesManager* modules = Modules()) _loadComplete = modules->WhenLoaded(*this, [this] { Setup(); });
}

void MergeableGeneratorPanel::OnDestroy() {
  _loadComplete.Remove();
  // The load callbacks hold this panel's pointer, so those still under way are cancelled with it.
  for (auto& request : _slotRequests) request->Cancel();
}

void MergeableGeneratorPanel::Setup() {
  MergeableGeneratorModel* model = _mergeableGeneratorModel.Get();
  _line.Reset(model ? model->Controller() : nullptr);
  MergeableGeneratorController* line = _line.Get();
  if (!line || !line->HasModel()) {
    Log::Error("MergeableGeneratorPanel", GetObject().Path() + ": the line is not set up");
    return;
  }
  const MergeableGeneratorStyle* style =
      _restaurantsStylesheet ? _restaurantsStylesheet->LineStyle(_multiManagementModule.Get(), *model) : nullptr;
  // Without a style for the line, _hasStyle stays false and CreateSlotPanel requests nothing.
  if (style) {
    _style = *style;
    _hasStyle = true;
  }
  _mergeZoneBackground->SetColor(_style.BackgroundColor());
  _titleText->SetTerm(_style.ViewKey() + "_GeneratorName");
  _slotPanels.clear();
  if (line->Unlocked()) {
    // Both views stay hidden while the slots load; CompleteBoard brings up the unlocked one.
    if (_lockedPanel) _lockedPanel->SetActive(false);
    if (_unlockedPanel) _unlockedPanel->SetActive(false);
    SetupBoard();
    return;
  }
  RefreshUnlock();
  if (_unlockedPanel) _unlockedPanel->SetActive(false);
  if (_lockedPanel) _lockedPanel->SetActive(true);
  // A term as the parameter follows the language by itself.
  _unlockText->SetParameter("GENERATOR_NAME", _style.ViewKey() + "_GeneratorName", true);
  ShowUnlockCost();
  // While the line is locked, only the unlock price depends on the number format, so only that is
  // rewritten.
  _languageChange = GetEngine().Service<NumberCulture>().OnChanged.Subscribe(*this, [this] { ShowUnlockCost(); });
  if (CurrencyController* currency = UnlockCurrency())
    _unlockCurrencyChange = currency->OnChange.Subscribe(*this, [this](double) { RefreshUnlock(); });
  // A locked board counts as set up right away. The flag keeps CompleteBoard from raising OnSetup
  // a second time after an unlock.
  _isSetup = true;
  OnSetup.Raise();
}

void MergeableGeneratorPanel::ShowUnlockCost() {
  MergeableGeneratorController* line = _line.Get();
  if (!line || !line->HasModel()) return;
  CurrencyStyle* currencyStyle = StyleOf(UnlockCurrency());
  // A free unlock leaves the COST parameter empty instead of showing a zero.
  const double cost = line->UnlockCost();
  _unlockText->SetParameter("COST", cost == 0       ? std::string()
                                    : currencyStyle ? currencyStyle->FormatCurrency(cost)
                                                    : BigNumbersHelper::FormatWithSuffix(cost));
}

// Builds the grid for an unlocked line, either straight from Setup or after TryUnlock. The pool
// and the input are made ready before any slot panel is requested.
void MergeableGeneratorPanel::SetupBoard() {
  MergeableGeneratorController* line = _line.Get();
  if (!line || !line->HasModel()) return;
  _itemPanelPool->Initialize();
  _panelInput->Setup(*this);
  // Both buttons start grey, so until CompleteBoard refreshes them a press gives the refusal.
  SetButton(_buyItemButton.Get(), false);
  SetButton(_upgradeBaseItemLevelButton.Get(), false);
  ShowBaseLevelIcon();
  const int slots = static_cast<int>(line->SlotCount());
  const int maxSlots = static_cast<int>(line->Model().MaxSlots());
  // With a minimum of 9 and a maximum of 12, 4 slots make 9 panels, 9 slots make 10, and 12 slots
  // make 12. Past the minimum there is thus one extra panel for the slot on sale, until the
  // maximum is reached.
  _slotsToCreate = slots < _minSize ? _minSize : std::clamp(slots + 1, 0, maxSlots);
  _slotsCreated = 0;
  _boardComplete = false;
  // The target, the count and the empty handles must be in place before the first request, because
  // the load callback uses all three.
  _slotPanels.assign(static_cast<size_t>(_slotsToCreate), {});
  // With 4 slots and 9 panels, indexes 0 to 3 hold items, 4 is on sale and 5 to 8 are filler. A
  // line at its maximum has nothing on sale.
  for (int i = 0; i < _slotsToCreate; ++i)
    CreateSlotPanel(i, i < slots ? kItem : (i == slots && slots < maxSlots) ? kOnSale : kFiller);
}

// Requests one slot panel and finishes it when it arrives: picture, name, set-up, then its content
// by mode. It serves both the first build and the single panels added as the line grows.
void MergeableGeneratorPanel::CreateSlotPanel(int index, int mode) {
  if (!_hasStyle || !_mergeZone) return;
  auto operation = GetEngine().Service<AssetsHelper>().Instantiate<MergeableGeneratorSlotPanel>(
      *this, _style.SlotKey(), _mergeZone.Get(), [this, index, mode](MergeableGeneratorSlotPanel* slot) {
        MergeableGeneratorController* line = _line.Get();
        // The line is looked up again because it may have gone while the panel was loading.
        if (!slot || !line || !line->HasModel()) return;
        // The item picture is made at once as a child of the slot, since Setup on the slot takes
        // it by reference.
        Object* pictureObject = GetEngine().Service<Assets>().InstantiateNow(_itemPanelTemplate, &slot->GetObject());
        auto* picture = pictureObject ? pictureObject->GetComponent<MergeableGeneratorItemPanel>() : nullptr;
        if (!picture) {
          Log::Error("MergeableGeneratorPanel", "no item picture at " + _itemPanelTemplate);
          return;
        }
        slot->GetObject().SetName("Slot" + std::to_string(index));
        slot->Setup(*this, index, *picture, *line);
        // Each panel takes its own index, whatever order the loads arrive in.
        if (static_cast<size_t>(index) >= _slotPanels.size()) _slotPanels.resize(static_cast<size_t>(index) + 1);
        _slotPanels[static_cast<size_t>(index)].Reset(slot);
        if (mode == kItem) {
          // The item is read on arrival, not on request, so the panel shows what the slot holds by
          // then.
          slot->Initialize(line->ItemAt(static_cast<size_t>(index)));
        } else {
          slot->Initialize(mode == kOnSale);
        }
        // A panel that comes after the board is complete was added by growth: it goes to the end
        // of the grid and isn't counted.
        if (_boardComplete) {
          slot->GetObject().SetAsLastSibling();
          RefreshBuyItem();
          return;
        }
        // Loads may end in any order, so it is the count and not the highest index that tells when
        // the grid is whole.
        if (++_slotsCreated == _slotsToCreate) CompleteBoard();
      });
  _slotRequests.push_back(operation);
  // Finished loads are dropped, which leaves only those that OnDestroy may have to cancel.
  std::erase_if(_slotRequests, [](const OperationPtr& o) { return o->Completed(); });
}

// Runs once all expected panels are there: fixes their order, fills in prices and buttons, starts
// listening and shows the board.
void MergeableGeneratorPanel::CompleteBoard() {
  _boardComplete = true;
  // The children lie in order of arrival, so all are taken out first and then put back one by one
  // in the wanted order.
  for (auto& slot : _slotPanels)
    if (slot) slot->GetObject().SetParent(nullptr, false);
  auto attach = [this](size_t index) {
    if (index < _slotPanels.size() && _slotPanels[index])
      _slotPanels[index]->GetObject().SetParent(_mergeZone.Get(), false);
  };
  // In rows of three this gives 0 2 6, then 1 3 7, then 4 5 8, so slots 0 to 3 form the top-left
  // square of two by two. Indexes from the minimum size up are skipped here and follow in plain
  // order below.
  for (int index : kChildOrder)
    if (index < _minSize) attach(static_cast<size_t>(index));
  for (size_t index = static_cast<size_t>(std::max(_minSize, 0)); index < _slotPanels.size(); ++index) attach(index);
  RefreshBuyItem();
  RefreshBaseLevel();
  // The handlers reach into the slot panels and the prices, so they are connected only now that
  // both are filled.
  ListenToLine();
  // The layout is worked out before the panel is shown, so the slots appear in their final places.
  Layouts::ForceRebuild(*_mergeZone);
  if (_unlockedPanel) _unlockedPanel->SetActive(true);
  if (!_isSetup) {
    _isSetup = true;
    OnSetup.Raise();
  }
}

void MergeableGeneratorPanel::ListenToLine() {
  MergeableGeneratorController* line = _line.Get();
  if (!line) return;
  line->OnSlotsSizeChange.Subscribe(*this, &MergeableGeneratorPanel::OnSlotsSizeChange);
  line->OnItemMove.Subscribe(*this, [this](MergeableGeneratorController&, int from, int to) { OnItemMove(from, to); });
  // A new base level changes the icon and can move both prices and what the player may buy.
  line->OnUpgradeItemsBaseLevel.Subscribe(*this, [this](MergeableGeneratorController&, int) {
    ShowBaseLevelIcon();
    RefreshBaseLevel();
    RefreshBuyItem();
  });
  // A merge empties a slot, which can make buying possible again. During a drag it also changes
  // which items match, so the outlines are worked out anew.
  line->OnItemMerge.Subscribe(*this, [this](Item&, Item&) {
    RefreshBuyItem();
    if (_currentDragItem) HighlightMergeableItems(_currentDragItem.Get());
  });
  line->OnItemAdd.Subscribe(*this, [this](Item&) { RefreshBuyItem(); });
  line->OnCostReductionMultiplierChange.Subscribe(*this, [this](float) { RefreshBuyItem(); });
  if (CurrencyController* currency = PurchaseCurrency())
    currency->OnChange.Subscribe(*this, [this](double) {
      RefreshBuyItem();
      RefreshBaseLevel();
    });
  // The prices are written again in the decimals of a newly chosen language.
  _languageChange.Remove();
  // The handle served the unlock price until now; from here on it follows the board's prices.
  _languageChange = GetEngine().Service<NumberCulture>().OnChanged.Subscribe(*this, [this] {
    RefreshBuyItem();
    RefreshBaseLevel();
  });
}

void MergeableGeneratorPanel::OnSlotsSizeChange(int newSize) {
  MergeableGeneratorController* line = _line.Get();
  if (!line || !line->HasModel()) return;
  // With a minimum of 9 and a maximum of 12, growth to 5 adds nothing because that panel already
  // exists, growth to 9 adds a tenth panel on sale, and growth to 12 adds none as no slot is left
  // to sell.
  if (newSize < static_cast<int>(line->Model().MaxSlots()) && newSize >= _minSize)
    CreateSlotPanel(static_cast<int>(_slotPanels.size()), kOnSale);
  RefreshBuyItem();
}

// Both ends are read again from the line, which has already made the move; an index out of range
// or a panel not yet loaded is skipped.
void MergeableGeneratorPanel::OnItemMove(int from, int to) {
  MergeableGeneratorController* line = _line.Get();
  if (!line) return;
  for (int index : {from, to})
    if (index >= 0 && static_cast<size_t>(index) < _slotPanels.size() && _slotPanels[static_cast<size_t>(index)])
      _slotPanels[static_cast<size_t>(index)]->Initialize(line->ItemAt(static_cast<size_t>(index)));
}

void MergeableGeneratorPanel::SetButton(Button* button, bool enabled) {
  if (!button) return;
  // Disabled buttons stay pressable so that a press can say why; they only look grey.
  if (auto* image = button->GetComponent<Image>()) image->SetGrey(!enabled);
}

// Reads back the grey that SetButton wrote. A button without an image counts as disabled, so its
// press leads to the refusal.
bool MergeableGeneratorPanel::ButtonEnabled(Button* button) const {
  auto* image = button ? button->GetComponent<Image>() : nullptr;
  return image && !image->Grey();
}

void MergeableGeneratorPanel::RefreshUnlock() {
  MergeableGeneratorController* line = _line.Get();
  SetButton(_unlockButton.Get(), line && line->CanPurchaseUnlock());
}

// Brings the buy button, the full mark and the price in step with the line. It is called after
// anything that can change the cost, the funds or the free space, and may be called at any time.
void MergeableGeneratorPanel::RefreshBuyItem() {
  MergeableGeneratorController* line = _line.Get();
  if (!line || !line->HasModel()) return;
  const bool can = line->CanBuyItem();
  SetButton(_buyItemButton.Get(), can);
  // Level 0 marks an empty slot, so the board is full when no item has it.
  const bool full =
      std::none_of(line->Items().begin(), line->Items().end(), [](auto& i) { return i && i->Level() == 0; });
  // The mark and the price take turns: a full board shows the mark and hides the price.
  if (Object* mark = _boardFullMark.Get()) {
    mark->SetActive(full);
    if (_buyItemCostText) _buyItemCostText->GetObject().SetActive(!full);
  }
  if (!_buyItemCostText) return;
  // A large enough reduction wins over affordability: with a threshold of 0.2, a multiplier of 0.3
  // gives the reduced colour even when the item can't be bought.
  const Color colour = line->CostReductionMultiplier() > _minCostReductionMultiplierChangeTint ? _costReducedColor
                       : can                                                                   ? _canBuyColor
                                                                                               : _cantBuyColor;
  CurrencyStyle* style = StyleOf(PurchaseCurrency());
  // The colour is part of the currency's format; without a style the number is written with no
  // colour of its own.
  _buyItemCostText->SetText(style ? style->FormatWithColor(line->BuyItemCost(), colour)
                                  : BigNumbersHelper::FormatWithSuffix(line->BuyItemCost()));
}

void MergeableGeneratorPanel::RefreshBaseLevel() {
  MergeableGeneratorController* line = _line.Get();
  if (!line || !line->HasModel()) return;
  // The price is shown in the purchase currency although the line charges its unlock currency.
  SetButton(_upgradeBaseItemLevelButton.Get(), line->CanPurchaseBaseLevel());
  if (!_upgradeBaseLevelCostText) return;
  const double cost = line->UpgradeBaseLevelCost();
  CurrencyStyle* style = StyleOf(PurchaseCurrency());
  // A cost of zero is shown as the translated word for free.
  _upgradeBaseLevelCostText->SetText(cost == 0 ? GetEngine().Service<Localization>().Translate("Modal_Free")
                                     : style   ? style->FormatCurrency(cost)
                                               : BigNumbersHelper::FormatWithSuffix(cost));
}

void MergeableGeneratorPanel::ShowBaseLevelIcon() {
  MergeableGeneratorController* line = _line.Get();
  if (!line) return;
  // Clearing first takes the old level's icon away while the new one loads.
  _baseItemLevelDisplay->SetSprite(nullptr);
  _style.SetItemIcon(line->BaseItemLevel(), true, *_baseItemLevelDisplay, true);
}

void MergeableGeneratorPanel::NotEnoughCurrency(CurrencyController* currency) {
  std::vector<const CurrencyStyle*> styles;
  if (CurrencyStyle* style = StyleOf(currency)) styles.push_back(style);
  // The tooltip is shown even when the currency has no style, then with an empty list.
  _notEnoughCurrencyTooltip->ShowNotEnoughCurrency(styles);
}

void MergeableGeneratorPanel::TryUnlock() {
  MergeableGeneratorController* line = _line.Get();
  // The line decides and charges; if it refuses, the locked view stays as it was.
  if (!line || !line->PurchaseUnlock()) return;
  if (_lockedPanel) _lockedPanel->SetActive(false);
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayUnlockSfx();
  // The unlock button is no longer in use, so its currency needs no more watching.
  _unlockCurrencyChange.Remove();
  SetupBoard();
}

void MergeableGeneratorPanel::ShowNotEnoughUnlockCurrencyTooltip() { NotEnoughCurrency(UnlockCurrency()); }
void MergeableGeneratorPanel::ShowNotEnoughUpgradeItemLevelBaseTooltip() { NotEnoughCurrency(PurchaseCurrency()); }

void MergeableGeneratorPanel::BuyItem() {
  MergeableGeneratorController* line = _line.Get();
  // The line checks again, since the button's grey only reflects the last refresh. A refusal here
  // is silent.
  if (!line || !line->TryBuyItem()) return;
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayItemDropSfx();
  RefreshBuyItem();
}

// Tells the player why the purchase is refused. Lack of space comes first, so a full board is
// named even when the currency is short too.
void MergeableGeneratorPanel::ShowCannotBuyItem() {
  MergeableGeneratorController* line = _line.Get();
  if (!line) return;
  const bool hasEmpty =
      std::any_of(line->Items().begin(), line->Items().end(), [](auto& i) { return i->Level() == 0; });
  if (!hasEmpty) {
    _notEnoughCurrencyTooltip->ShowNotEnoughSpace();
    return;
  }
  NotEnoughCurrency(PurchaseCurrency());
}

// Charges nothing itself: it only opens the upgrade view for this line in its style. A view that
// doesn't implement the opener interface is left closed.
void MergeableGeneratorPanel::UpgradeBaseLevel() {
  MergeableGeneratorController* line = _line.Get();
  auto* opener = dynamic_cast<IBaseLevelUpgradeOpener*>(_baseLevelUpgradeView.Get());
  if (line && opener) opener->Show(*line, _style);
}

// Only asks the line to move; the panels are redrawn through OnItemMove if the line reports one.
void MergeableGeneratorPanel::TryMove(MergeableGeneratorSlotPanel& from, MergeableGeneratorSlotPanel& to) {
  if (auto* line = _line.Get()) line->TryMove(from.Index(), to.Index());
}

// Called with the item when a drag begins and with null when it ends. The held item is also what
// the merge listener uses to renew the outlines.
void MergeableGeneratorPanel::SetCurrentDragItem(Item* item) {
  _currentDragItem.Reset(item);
  _dragItemInfo->SetCurrentDragItem(item);
  if (item) {
    HighlightMergeableItems(item);
  } else {
    UnhighlightItems();
  }
}

// Sets the outline on every loaded slot, on or off, so a repeated call also clears partners that
// no longer match.
void MergeableGeneratorPanel::HighlightMergeableItems(Item* item) {
  for (auto& handle : _slotPanels) {
    MergeableGeneratorSlotPanel* slot = handle.Get();
    if (!slot) continue;
    Item* own = slot->GetItem();
    // Dragging an active item of level 3 lights the other active items of level 3. The dragged
    // item itself, closed boxes, empty slots and slots in a merge animation stay dark.
    const bool partner = own && !slot->InMergeAnimation() && item && item->Active() && item != own && own->Active() &&
                         item->Level() != 0 && item->Level() == own->Level();
    slot->HighlightItem(partner);
  }
}

// Slots without an item are left alone.
void MergeableGeneratorPanel::UnhighlightItems() {
  for (auto& slot : _slotPanels)
    if (slot && slot->GetItem()) slot->HighlightItem(false);
}

}  // namespace bw
