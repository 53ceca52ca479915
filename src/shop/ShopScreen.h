// The shop popup: one scrolling column of groups (deals, manager chests, gem packs, time jumps), each a heading
// over a grid of panels that arrive one by one; it can open scrolled to a group and be scrolled to one while open.
#pragma once
#include <string>
#include <vector>

#include "engine/text/LocalizedText.h"
#include "engine/ui/ScrollView.h"
#include "framework/assets/RequestPacer.h"
#include "monetisation/store/DiscountNoticeView.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/ShopLink.h"
#include "shop/CurrencyPack.h"
#include "shop/TimeJump.h"

namespace bw {

class ShopView;
class DealController;
class DealPanel;
class CurrencyPackPanel;
class TimeJumpPanel;
class ManagerContentPack;
class ManagerContentPackPanel;

// The heading of one group; its rectangle is the group's and holds the group's container.
class MenuGroup : public UiBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields("_titlePanel", _titlePanel);
    fields("_titleText", _titleText);
  }
  Object* TitlePanel() const { return _titlePanel.Get(); }
  LocalizedText* TitleText() const { return _titleText.Get(); }

 private:
  Ref<Object> _titlePanel;
  Ref<LocalizedText> _titleText;
};

class ShopScreen : public PopupScreen {
 public:
  void Describe(Fields& fields) override;
  // A discount puts its remaining time on the variant of the shop it styles; null for the plain shop.
  void Setup(ShopView& context, Discount* discount = nullptr);
  ShopView* Context() const { return _context.Get(); }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  EStoreGroup SnapToGroupOnShow() const { return _snapToGroupOnShow; }
  bool Show(EStoreGroup snapTo);
  bool Show() override;
  void Hide() override;
  void SnapTo(EStoreGroup storeGroup);

  void AddDeal(DealController& deal, bool animate);
  void RemoveDeal(DealPanel& panel);
  void AddContentPack(ManagerContentPack& pack, bool animate);
  void RemoveContentPack(ManagerContentPackPanel& panel);
  void AddPanelAndTrySnapTo();
  void TimeJumpPurchase(TimeJump& timeJump);
  void CurrencyPackPurchase(CurrencyPack& currencyPack);
  // Heard by analytics: what the shop has sold.
  static Event<TimeJump&>& OnTimeJumpPurchase(Engine& engine);
  static Event<CurrencyPack&>& OnCurrencyPackPurchase(Engine& engine);
  size_t DealPanelCount() const { return _dealPanels.size(); }

 protected:
  void OnShowAnimationEnd() override;
  void OnHideAnimationEnd() override;
  void OnDestroy() override;

 private:
  void FillContentPacks();
  void RequestDealPanel(Handle<DealController> held, bool animate);
  void RequestContentPackPanel(Handle<ManagerContentPack> held, bool animate);
  void ReturnCloseButton();
  void TryFirstSnap();
  void SnapToGroup(Object& group, bool animate);
  void Relayout();
  Object* GroupOf(EStoreGroup group) const;
  template <class Panel, class Item>
  void FillCatalogueGroup(const std::vector<Item*>& items, Object* container, const std::string& panelKey,
                          std::vector<Handle<Panel>>& panels);

  Ref<ScrollView> _storeScrollRect;
  Ref<Object> _storeContainer;
  Ref<MenuGroup> _timeJumpsGroup, _dealsGroup, _contentPacksGroup, _hardCurrencyPacksGroup, _spinWheelTicketPacksGroup;
  Ref<Object> _timeJumpsContainer, _dealsContainer, _contentPacksContainer, _hardCurrencyPacksContainer,
      _spinWheelTicketPacksContainer;
  std::string _timeJumpPanelKey, _hardCurrencyPackPanelKey, _spinWheelTicketsPackPanelKey, _contentPackPanelKey;

  Handle<ShopView> _context;
  bool _enabled = true;
  bool _firstSnap = false;
  bool _setup = false;
  EStoreGroup _snapToGroupOnShow = EStoreGroup::None;
  int _totalPanelsAtOpen = 0;
  int _panelsInstantiatedAtOpen = 0;
  std::vector<Handle<CurrencyPackPanel>> _spinWheelTicketsPackPanels, _hardCurrencyPackPanels;
  std::vector<Handle<TimeJumpPanel>> _timeJumpsPanels;
  std::vector<Handle<DealPanel>> _dealPanels;
  std::vector<Handle<ManagerContentPackPanel>> _contentPackPanels;
  std::vector<bool> _previousLinksToStoreStates;
  Ref<Object> _closeButton;
  Handle<Object> _closeButtonParent;
  Ref<DiscountRemainingTimeText> _discountRemainingTimeText;
  Subscription _dealActive, _contentPackAdded, _enableChange;
  TweenHandle _snapTween;
  // The panels arrive two a frame, so opening the shop builds its first rows at once and the rest over its spring:
  // each large panel (a chest's picture, its texts) then lands in a frame of its own.
  RequestPacer _pacer{2};
};

}  // namespace bw
