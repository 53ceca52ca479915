// The shop's scene-side view: it makes the shop popup from its template at each show, names the modules and
// popups the panels need, and keeps the shop's enabled state across screens.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "presentation/screens/View.h"
#include "shop/ShopModule.h"
#include "shop/ShopScreen.h"

namespace bw {

class InAppPurchasesModule;
class DealsModule;
class DealView;
class DealPurchasedView;
class ConfirmPurchaseView;
class ActionFailedTooltip;
class CurrencyView;
class ManagerContentPacksModule;
class ManagerLevelUpView;
class AdView;
class IManagerChestOpener;
class OpenChestView;
class DiscountsStylesheet;
class FreeManagerContentPackModule;
class Header;

class ShopView : public View<ShopScreen> {
 public:
  void Describe(Fields& fields) override;
  // The visible discount's shop when its style names one, else the default.
  std::string AssetKey() const override;
  void Show() { Show(EStoreGroup::None); }
  void Show(EStoreGroup snapTo);
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  Event<bool> OnEnableChange;

  ShopModule* GetShopModule() const { return _shopModule.Get(); }
  InAppPurchasesModule* GetInAppPurchasesModule() const { return _inAppPurchasesModule.Get(); }
  DealsModule* GetDealsModule() const { return _dealsModule.Get(); }
  ManagerContentPacksModule* GetManagerContentPacksModule() const { return _managerContentPacksModule.Get(); }
  ConfirmPurchaseView* GetConfirmPurchaseView() const { return _confirmPurchaseView.Get(); }
  DealView* GetDealView() const { return _dealView.Get(); }
  DealPurchasedView* GetDealPurchasedView() const { return _dealPurchasedView.Get(); }
  ActionFailedTooltip* NotEnoughCurrencyTooltip() const { return _notEnoughCurrencyTooltip.Get(); }
  CurrencyView* HardCurrencyView() const { return _hardCurrencyView.Get(); }
  ManagerLevelUpView* GetManagerLevelUpView() const { return _managerLevelUpView.Get(); }
  AdView* GetAdView() const { return _adView.Get(); }
  FreeManagerContentPackModule* FreeManagerContentPack() const { return _freeManagersContentPacks.Get(); }
  // The wheel sits above the shop: its module is known only as a module, and its tickets as a currency.
  bool SpinWheelOpen() const { return _spinWheelModule && _spinWheelModule->IsInitialized(); }
  Header* GetHeader() const { return _header.Get(); }
  const std::vector<Ref<Object>>& ObjectsToDisable() const { return _objectsToDisable; }
  const std::vector<bool>& PreviousObjectsToDisableActive() const { return _previousObjectsToDisableActive; }
  void HideStart() override;
  void HideEnd() override;
  // Where a chest bought in the shop opens; without one its tokens are granted at once.
  IManagerChestOpener* ChestOpener() const;

  // The suffixes of the deals' time texts.
  static std::string SecondsString(Engine& engine);
  static std::string MinutesString(Engine& engine);
  static std::string HoursString(Engine& engine);
  static std::string DaysString(Engine& engine);

 protected:
  void InitializeScreen(ShopScreen& screen) override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::string _defaultShopKey;
  AssetRef<ShopModule> _shopModule;
  AssetRef<InAppPurchasesModule> _inAppPurchasesModule;
  AssetRef<DealsModule> _dealsModule;
  AssetRef<ManagerContentPacksModule> _managerContentPacksModule;
  Ref<ConfirmPurchaseView> _confirmPurchaseView;
  Ref<DealView> _dealView;
  Ref<DealPurchasedView> _dealPurchasedView;
  Ref<ActionFailedTooltip> _notEnoughCurrencyTooltip;
  Ref<CurrencyView> _hardCurrencyView;
  Ref<ManagerLevelUpView> _managerLevelUpView;
  Ref<AdView> _adView;
  Ref<OpenChestView> _openChestView;
  AssetRef<DiscountsStylesheet> _discountsStylesheet;
  AssetRef<FreeManagerContentPackModule> _freeManagersContentPacks;
  AssetRef<Module> _spinWheelModule;
  Ref<Object> _spinWheelTicketsPanel;
  Ref<Header> _header;
  std::vector<Ref<Object>> _objectsToDisable;
  std::vector<bool> _previousObjectsToDisableActive;
  bool _previousSpinWheelTicketPanelActive = false;
  bool _enabled = true;
  Subscription _goToGems;
};

}  // namespace bw
