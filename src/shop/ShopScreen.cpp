// The shop popup's groups and their panels, arriving a few a frame in request order, and the snap to a group
// once the popup has opened and every panel counted at open has arrived.
#include "shop/ShopScreen.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layouts.h"
#include "framework/assets/AssetsHelper.h"
#include "monetisation/deals/DealsModule.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/tooltip/Header.h"
#include "shop/CurrencyPackPanel.h"
#include "shop/DealPanel.h"
#include "shop/ManagerContentPackPanel.h"
#include "shop/ShopView.h"
#include "shop/TimeJumpPanel.h"

namespace bw {

// Fills the shop popup from the view's modules and carries it through opening, scrolling and
// closing. Setup counts what is on sale and queues a request for each item; the panel comes later,
// and its callback checks that the item still exists before setting the panel up and listing it.
// Setup, the end of the show animation and the counted arrivals all lead to TryFirstSnap, and
// whichever meets its last condition makes the first scroll. Show lends the close button to the
// header, and Hide or OnDestroy must take it out again.
BW_COMPONENT(MenuGroup, "MenuGroup");
BW_COMPONENT(ShopScreen, "ShopScreen");

namespace {
// Empty tag types: they hold no data and only serve as keys that keep the two class events apart.
struct TimeJumpPurchaseEvent {};
struct CurrencyPackPurchaseEvent {};

// A handle turns false once its panel is gone. Dropping such handles lets empty() mean that no
// live panel is left, which the two Remove methods rely on when they hide a group.
template <class T>
void DropGone(std::vector<Handle<T>>& panels) {
  std::erase_if(panels, [](const Handle<T>& panel) { return !panel; });
}
}  // namespace

// The event is fetched from the engine, not from a screen, so a listener can subscribe before a
// shop has been opened and stays subscribed across screens.
Event<TimeJump&>& ShopScreen::OnTimeJumpPurchase(Engine& engine) {
  return engine.ClassEvent<TimeJumpPurchaseEvent, TimeJump&>();
}
Event<CurrencyPack&>& ShopScreen::OnCurrencyPackPurchase(Engine& engine) {
  return engine.ClassEvent<CurrencyPackPurchaseEvent, CurrencyPack&>();
}

void ShopScreen::Describe(Fields& fields) {
  PopupScreen::Describe(fields);
  fields("_storeScrollRect", _storeScrollRect);
  fields("_closeButton", _closeButton);
  fields("_discountRemainingTimeText", _discountRemainingTimeText);
  fields("_storeContainer", _storeContainer);
  fields("_timeJumpsGroup", _timeJumpsGroup);
  fields("_dealsGroup", _dealsGroup);
  fields("_contentPacksGroup", _contentPacksGroup);
  fields("_hardCurrencyPacksGroup", _hardCurrencyPacksGroup);
  fields("_spinWheelTicketPacksGroup", _spinWheelTicketPacksGroup);
  fields("_timeJumpsContainer", _timeJumpsContainer);
  fields("_dealsContainer", _dealsContainer);
  fields("_contentPacksContainer", _contentPacksContainer);
  fields("_hardCurrencyPacksContainer", _hardCurrencyPacksContainer);
  fields("_spinWheelTicketPacksContainer", _spinWheelTicketPacksContainer);
  fields("_timeJumpPanelKey", _timeJumpPanelKey);
  fields("_hardCurrencyPackPanelKey", _hardCurrencyPackPanelKey);
  fields("_spinWheelTicketsPackPanelKey", _spinWheelTicketsPackPanelKey);
  fields("_contentPackPanelKey", _contentPackPanelKey);
  // These actions go through SnapTo, so they do nothing while the popup is not visible or the
  // group is hidden.
  fields.Action("SnapToHardCurrencyPack", [this] { SnapTo(EStoreGroup::HardCurrencyPacks); });
  fields.Action("SnapToTimeJumps", [this] { SnapTo(EStoreGroup::TimeJumps); });
  fields.Action("SnapToDeals", [this] { SnapTo(EStoreGroup::Deals); });
  fields.Action("SnapToContentPacks", [this] { SnapTo(EStoreGroup::ContentPacks); });
  fields.Action("SnapToSpinWheelTickets", [this] { SnapTo(EStoreGroup::SpinWheelTicketPacks); });
}

void ShopScreen::Setup(ShopView& context, Discount* discount) {
  _context.Reset(&context);
  if (discount && _discountRemainingTimeText) _discountRemainingTimeText->Setup(*discount);
  SetEnabled(context.Enabled());
  // The view outlives its screens and holds the enabled state, so a new screen first copies it and
  // then follows its changes.
  _enableChange = context.OnEnableChange.Subscribe(*this, [this](bool enabled) { SetEnabled(enabled); });
  // Hidden until AddDeal has something to put in it, so that no heading stands over an empty grid.
  if (_dealsGroup) _dealsGroup->GetObject().SetActive(false);
  // Tickets are sold only once the wheel that spends them is open to the player.
  const bool tickets = context.SpinWheelOpen();
  if (_spinWheelTicketPacksGroup) _spinWheelTicketPacksGroup->GetObject().SetActive(tickets);
  if (DealsModule* deals = context.GetDealsModule()) {
    if (DealsController* controller = deals->Controller()) {
      std::vector<DealController*> active = controller->ActiveDeals();
      // This sorts a copy, so the controller's own order is untouched. Deals with the same index
      // keep the order the controller gave them.
      std::stable_sort(active.begin(), active.end(),
                       [](DealController* a, DealController* b) { return a->Model().Index() < b->Model().Index(); });
      // The total grows before the requests are queued, so that a panel arriving at once is
      // already part of it.
      _totalPanelsAtOpen += static_cast<int>(active.size());
      // Listening before the panels load: a deal that turns active meanwhile gets its panel too.
      _dealActive = controller->OnDealActive.Subscribe(*this, [this](DealController& deal) { AddDeal(deal, true); });
      for (DealController* deal : active) AddDeal(*deal, false);
    }
  }
  if (_contentPacksGroup) _contentPacksGroup->GetObject().SetActive(false);
  if (auto* packs = context.GetManagerContentPacksModule(); packs && packs->IsInitialized()) FillContentPacks();
  if (ShopModule* shop = context.GetShopModule(); shop && shop->Settings()) {
    // With the wheel closed, the ticket packs are neither requested nor counted, so the first snap
    // does not wait for them.
    if (tickets)
      FillCatalogueGroup(shop->Settings()->SpinWheelTicketPacks(), _spinWheelTicketPacksContainer.Get(),
                         _spinWheelTicketsPackPanelKey, _spinWheelTicketsPackPanels);
    FillCatalogueGroup(shop->Settings()->HardCurrencyPacks(), _hardCurrencyPacksContainer.Get(),
                       _hardCurrencyPackPanelKey, _hardCurrencyPackPanels);
    FillCatalogueGroup(shop->Settings()->TimeJumps(), _timeJumpsContainer.Get(), _timeJumpPanelKey, _timeJumpsPanels);
  }
  Relayout();
  if (_storeScrollRect) _storeScrollRect->SetNormalizedPosition({0, 1});
  // From here the total is complete. Before this point it covers only the groups filled so far:
  // with 2 deals counted and arrived, 2 of 2 would look finished although the gem packs had not
  // been added.
  _setup = true;
  TryFirstSnap();
}

// Queues one panel request for each item and adds the panels to the given list as they arrive. The
// requests run after this method has returned and capture panelKey and panels by reference, so
// both must be members of this screen; a local would dangle. Items and container are held by
// handle because they may go in the meantime. Without a container nothing is counted or requested.
template <class Panel, class Item>
void ShopScreen::FillCatalogueGroup(const std::vector<Item*>& items, Object* container, const std::string& panelKey,
                                    std::vector<Handle<Panel>>& panels) {
  if (!container) return;
  _totalPanelsAtOpen += static_cast<int>(items.size());
  auto& assets = GetEngine().Service<AssetsHelper>();
  for (Item* item : items) {
    Handle<Item> held(item);
    Handle<Object> parent(container);
    _pacer.Add(*this, GetEngine(), [this, &assets, held, parent, &panelKey, &panels] {
      assets.Instantiate<Panel>(*this, panelKey, parent.Get(), [this, held, &panels](Panel* panel) {
        if (!panel || !held) return;
        // Named by what it sells, so that each panel can be told from its neighbours.
        panel->GetObject().SetName(held->Key());
        panel->Setup(*this, *held);
        panels.emplace_back(panel);
        AddPanelAndTrySnapTo();
        Relayout();
      });
    });
  }
}

// Shows the group and queues the active packs without animation, then subscribes so that a pack
// added while the shop is open grows into view. Without a controller or a group it leaves
// everything as it was.
void ShopScreen::FillContentPacks() {
  ShopView* view = _context.Get();
  auto* module = view ? view->GetManagerContentPacksModule() : nullptr;
  ManagerContentPacksController* controller = module ? module->Controller() : nullptr;
  if (!controller || !_contentPacksGroup) return;
  _contentPacksGroup->GetObject().SetActive(true);
  _totalPanelsAtOpen += static_cast<int>(controller->ActiveContentPacks().size());
  for (ManagerContentPack* pack : controller->ActiveContentPacks()) AddContentPack(*pack, false);
  _contentPackAdded = controller->OnAddManagerContentPack.Subscribe(
      *this, [this](ManagerContentPack& pack) { AddContentPack(pack, true); });
}

void ShopScreen::AddContentPack(ManagerContentPack& pack, bool animate) {
  if (!_contentPacksContainer) return;
  Handle<ManagerContentPack> held(&pack);
  _pacer.Add(*this, GetEngine(), [this, held, animate] { RequestContentPackPanel(held, animate); });
}

// Runs when the pacer reaches the request. The pack is checked again on arrival, since it may have
// gone while the panel was loading, and the view is read again for the same reason; without it the
// panel gets null modules.
void ShopScreen::RequestContentPackPanel(Handle<ManagerContentPack> held, bool animate) {
  GetEngine().Service<AssetsHelper>().Instantiate<ManagerContentPackPanel>(
      *this, _contentPackPanelKey, _contentPacksContainer.Get(), [this, held, animate](ManagerContentPackPanel* panel) {
        if (!panel || !held) return;
        ShopView* view = _context.Get();
        panel->GetObject().SetName(held->Key());
        _contentPackPanels.emplace_back(panel);
        panel->Setup(*this, *held, view ? view->GetManagerContentPacksModule() : nullptr,
                     view ? view->FreeManagerContentPack() : nullptr);
        if (animate) {
          // The panel starts at zero size and grows to full size in 0.3 seconds, overshooting
          // slightly because of the OutBack ease. The link ties the tween to the panel, which may
          // be removed before it ends.
          panel->GetObject().SetLocalScale({0, 0});
          GetEngine().Service<Tweens>().Scale(panel->GetObject(), 1.f, 0.3f).SetEase(Ease::OutBack).SetLink(*panel);
        }
        AddPanelAndTrySnapTo();
        Relayout();
      });
}

// Takes one panel out and hides the group with the last one. A panel that is not in the list is
// ignored, so a second call for the same one does nothing. The panel must not be touched after
// ReleaseInstance, which is why Dispose comes before it.
void ShopScreen::RemoveContentPack(ManagerContentPackPanel& panel) {
  auto it = std::find_if(_contentPackPanels.begin(), _contentPackPanels.end(),
                         [&](const auto& p) { return p.Get() == &panel; });
  if (it == _contentPackPanels.end()) return;
  _contentPackPanels.erase(it);
  panel.Dispose();
  GetEngine().Service<AssetsHelper>().ReleaseInstance(&panel.GetObject());
  DropGone(_contentPackPanels);
  if (_contentPackPanels.empty() && _contentPacksGroup) _contentPacksGroup->GetObject().SetActive(false);
  Relayout();
}

// The group is shown as soon as a deal is queued, before its panel arrives. The deal is held by
// handle, because it may end while it waits for its turn.
void ShopScreen::AddDeal(DealController& deal, bool animate) {
  if (!_dealsContainer || !_dealsGroup) return;
  _dealsGroup->GetObject().SetActive(true);
  _dealsGroup->GetObject().SetLocalScale({1, 1});
  Handle<DealController> held(&deal);
  _pacer.Add(*this, GetEngine(), [this, held, animate] { RequestDealPanel(held, animate); });
}

// Checks the deal twice: here, when its turn comes, and again when the panel has loaded. Either
// way an ended deal still counts as arrived, or the first snap would wait for it: with 3 deals
// counted and one ended, 2 panels and 1 skipped deal make up the 3.
void ShopScreen::RequestDealPanel(Handle<DealController> held, bool animate) {
  if (!held) {
    // Counted at open as its panel would have been, and its group goes as an arrived ended deal's does.
    AddPanelAndTrySnapTo();
    if (_dealPanels.empty() && _dealsGroup) _dealsGroup->GetObject().SetActive(false);
    return;
  }
  // The template key comes from the deal itself, so deals can look different from one another,
  // while a catalogue group uses one key for all its panels.
  GetEngine().Service<AssetsHelper>().Instantiate<DealPanel>(
      *this, held->Model().PanelKey(), _dealsContainer.Get(), [this, held, animate](DealPanel* panel) {
        if (!panel) return;
        // A deal that ended before its panel arrived leaves no buyable panel behind.
        if (!held || !held->IsActive()) {
          GetEngine().Service<AssetsHelper>().ReleaseInstance(&panel->GetObject());
          AddPanelAndTrySnapTo();
          if (_dealPanels.empty() && _dealsGroup) _dealsGroup->GetObject().SetActive(false);
          return;
        }
        panel->Setup(*this, *held);
        _dealPanels.emplace_back(panel);
        if (animate) {
          panel->GetObject().SetLocalScale({0, 0});
          GetEngine().Service<Tweens>().Scale(panel->GetObject(), 1.f, 0.3f).SetEase(Ease::OutBack).SetLink(*panel);
        }
        Relayout();
        AddPanelAndTrySnapTo();
      });
}

void ShopScreen::RemoveDeal(DealPanel& panel) {
  // Removed once, however many notices of its end arrive.
  auto it = std::find_if(_dealPanels.begin(), _dealPanels.end(), [&](const auto& p) { return p.Get() == &panel; });
  if (it == _dealPanels.end()) return;
  // The handle leaves the list before the panel is disposed of, so a notice arriving during
  // Dispose would find nothing left to remove.
  _dealPanels.erase(it);
  panel.Dispose();
  GetEngine().Service<AssetsHelper>().ReleaseInstance(&panel.GetObject());
  DropGone(_dealPanels);
  if (_dealPanels.empty() && _dealsGroup) _dealsGroup->GetObject().SetActive(false);
  Relayout();
}

// Rebuilds the whole column, not just one group, because a group that changes height moves those
// below it.
void ShopScreen::Relayout() {
  if (_storeContainer) Layouts::ForceRebuild(*_storeContainer);
}

void ShopScreen::AddPanelAndTrySnapTo() {
  ++_panelsInstantiatedAtOpen;
  if (_firstSnap) TryFirstSnap();
}

// Makes the first scroll once, when four things hold: the show animation has armed it, the
// animation is complete, Setup has finished and the arrivals have reached the total. With 5 panels
// counted, the fourth arrival returns here and the fifth goes on. With no group wanted, GroupOf
// gives null and the column stays where it is, but the first snap is still used up.
void ShopScreen::TryFirstSnap() {
  if (!_firstSnap || !ShowAnimationCompleted() || !_setup || _panelsInstantiatedAtOpen < _totalPanelsAtOpen) return;
  _firstSnap = false;
  const EStoreGroup group = _snapToGroupOnShow;
  if (Object* target = GroupOf(group)) SnapToGroup(*target, true);
  _snapToGroupOnShow = EStoreGroup::None;
}

bool ShopScreen::Show(EStoreGroup snapTo) {
  // Stored before the popup opens, because TryFirstSnap reads it only after the show animation.
  _snapToGroupOnShow = snapTo;
  return Show();
}

bool ShopScreen::Show() {
  if (IsVisible()) return false;
  ShopView* view = _context.Get();
  if (view)
    for (auto& object : view->ObjectsToDisable())
      if (object) object->SetActive(false);
  // The close button stays above the shop's dim in the HUD header, and pops in once the shop has opened.
  if (Header* header = view ? view->GetHeader() : nullptr; header && _closeButton) {
    // The remembered parent is also the sign that the button is in the header: ReturnCloseButton,
    // OnShowAnimationEnd and OnDestroy all test it.
    _closeButtonParent.Reset(_closeButton->Parent());
    header->AddElementToChildren(*_closeButton);
    _closeButton->SetLocalScale({0, 0});
  }
  return PopupScreen::Show();
}

void ShopScreen::Hide() {
  if (!IsVisible()) return;
  if (ShopView* view = _context.Get()) {
    // What was switched on while the shop was open stays on.
    const auto& previous = view->PreviousObjectsToDisableActive();
    // The two lists are matched by index, so the view must record one state for each object, in
    // the same order, null entries included.
    const auto& objects = view->ObjectsToDisable();
    for (size_t i = 0; i < objects.size() && i < previous.size(); ++i)
      if (objects[i] && !objects[i]->ActiveSelf()) objects[i]->SetActive(previous[i]);
    // Until the shop is gone, a tap on a way into it would open a second one.
    if (Header* header = view->GetHeader()) {
      // The states are read before the links are switched off; read afterwards, they would no
      // longer show what to restore in OnHideAnimationEnd.
      _previousLinksToStoreStates = header->GetLinksToStoreCurrentStates();
      header->DisableAllLinksToStore();
    }
  }
  ReturnCloseButton();
  if (_closeButton) _closeButton->SetActive(false);
  PopupScreen::Hide();
}

// Leaves the header first and then goes back under its old parent. Clearing the remembered parent
// makes a second call do nothing.
void ShopScreen::ReturnCloseButton() {
  if (!_closeButton || !_closeButtonParent) return;
  if (ShopView* view = _context.Get(); view && view->GetHeader())
    view->GetHeader()->RemoveElementFromChildren(*_closeButton);
  _closeButton->SetParent(_closeButtonParent.Get(), true);
  _closeButtonParent.Reset(nullptr);
}

void ShopScreen::OnHideAnimationEnd() {
  ShopView* view = _context.Get();
  if (Header* header = view ? view->GetHeader() : nullptr) header->EnableLinksToStore(_previousLinksToStoreStates);
}

void ShopScreen::OnShowAnimationEnd() {
  if (_closeButton && _closeButtonParent)
    GetEngine().Service<Tweens>().Scale(*_closeButton, 1.f, 0.15f).SetEase(Ease::OutBack).SetLink(*this);
  // Armed only now, so panels that arrive during the animation are counted but do not scroll a
  // popup that is still moving.
  _firstSnap = true;
  TryFirstSnap();
}

// Gives null for a group that is missing or not active in the hierarchy, so callers never scroll
// to a hidden one, such as the tickets while the wheel is closed.
Object* ShopScreen::GroupOf(EStoreGroup group) const {
  MenuGroup* menu = nullptr;
  switch (group) {
    case EStoreGroup::HardCurrencyPacks:
      menu = _hardCurrencyPacksGroup.Get();
      break;
    case EStoreGroup::TimeJumps:
      menu = _timeJumpsGroup.Get();
      break;
    case EStoreGroup::Deals:
      menu = _dealsGroup.Get();
      break;
    case EStoreGroup::SpinWheelTicketPacks:
      menu = _spinWheelTicketPacksGroup.Get();
      break;
    case EStoreGroup::ContentPacks:
      menu = _contentPacksGroup.Get();
      break;
    case EStoreGroup::None:
      break;
  }
  return menu && menu->GetObject().ActiveInHierarchy() ? &menu->GetObject() : nullptr;
}

void ShopScreen::SnapTo(EStoreGroup storeGroup) {
  if (!IsVisible()) return;
  Object* target = GroupOf(storeGroup);
  if (!target) return;
  // The click sounds only after the target is found, so a request that cannot scroll stays silent.
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayClickSfx();
  SnapToGroup(*target, true);
}

void ShopScreen::SnapToGroup(Object& group, bool animate) {
  Object* content = _storeScrollRect ? _storeScrollRect->Content() : nullptr;
  Object* viewport = _storeScrollRect ? _storeScrollRect->Viewport() : nullptr;
  if (!content || !viewport) return;
  // The corners are measured next, so the layout must already include the latest panels.
  Relayout();
  glm::vec2 contentCorners[4], groupCorners[4];
  content->WorldCorners(contentCorners);
  group.WorldCorners(groupCorners);
  // Taking the highest and lowest corner makes the result independent of the order in which
  // WorldCorners lists them.
  auto top = [](const glm::vec2* corners) {
    return std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  };
  auto bottom = [](const glm::vec2* corners) {
    return std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  };
  const float worldHeight = top(contentCorners) - bottom(contentCorners);
  const float height = content->Size().y;
  if (worldHeight <= 0 || height <= 0) return;
  // World length of one column unit. A column 2000 units high that measures 1000 in the world
  // gives 0.5.
  const float perUnit = worldHeight / height;
  // From the column's top to the group's top, in the column's own units, within what the column can scroll.
  const float offset = (top(contentCorners) - top(groupCorners)) / perUnit;
  // With 0.5 per unit, a group 300 below the top in the world is at offset 600. In a 2000-unit
  // column with an 800-unit viewport the limit is 1200, so 600 stands, while an offset of 1800
  // becomes 1200. A column shorter than its viewport gives 0.
  const float target = std::clamp(offset, 0.f, std::max(0.f, height - viewport->Size().y));
  const glm::vec2 position = content->AnchoredPosition();
  // An earlier snap and the scroll view's own movement would both go on changing the same
  // position, so they are stopped first.
  if (_snapTween) _snapTween.Kill();
  _storeScrollRect->StopMovement();
  if (!animate) return content->SetAnchoredPosition({position.x, target});
  _snapTween = GetEngine().Service<Tweens>().AnchorMove(*content, {position.x, target}, 0.2f).SetLink(*this);
}

void ShopScreen::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (_storeScrollRect) _storeScrollRect->SetEnabled(enabled);
}

// Only announces the purchase: nothing is charged or granted here.
void ShopScreen::TimeJumpPurchase(TimeJump& timeJump) { OnTimeJumpPurchase(GetEngine()).Raise(timeJump); }

void ShopScreen::CurrencyPackPurchase(CurrencyPack& currencyPack) {
  OnCurrencyPackPurchase(GetEngine()).Raise(currencyPack);
}

void ShopScreen::OnDestroy() {
  // A shop torn down while open takes its close button with it, out of the header.
  if (_closeButton && _closeButtonParent) {
    if (ShopView* view = _context.Get(); view && view->GetHeader())
      view->GetHeader()->RemoveElementFromChildren(*_closeButton);
    // While lent out, the button is a child of the header and would outlive the popup, so it is
    // destroyed by hand.
    GetEngine().Destroy(*_closeButton);
  }
  _dealActive.Remove();
  _contentPackAdded.Remove();
  _enableChange.Remove();
  PopupScreen::OnDestroy();
}

}  // namespace bw
