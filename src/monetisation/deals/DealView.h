// The deal popup: one deal with its picture, what it gives, its price and time left and the buy button; and its
// scene-side view, which opens it from the side panel and by itself when a deal asks, once no popup is up.
#pragma once
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Image.h"
#include "engine/routines/Routine.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "framework/modules/ModulesManager.h"
#include "monetisation/deals/DealRewardPanel.h"
#include "monetisation/deals/DealsModule.h"
#include "monetisation/store/DiscountsStylesheet.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class DealView;
class DealPurchasedView;

class DealScreen : public PopupScreen {
 public:
  void Describe(Fields& fields) override;
  // Sets up for the deal with the price state captured when it was asked for, and shows; false when visible.
  bool Show(DealController& deal, std::shared_ptr<IPriceState> priceState);
  using PopupScreen::Show;
  void Hide() override;
  // Bound to the buy button; one purchase at a time, however often it is tapped.
  void Purchase();
  DealController* GetDealController() const { return _dealController.Get(); }
  void SetView(DealView& view) { _context.Reset(&view); }
  // The text of a deal's time: the time left while active, else that it has ended.
  static std::string TimeText(Engine& engine, DealController& deal);
  // Raised when the popup has been set up for a deal; analytics listens.
  static Event<DealController&>& OnCanPurchase(Engine& engine);

 protected:
  void OnDestroy() override;

 private:
  void RefreshPrice();
  void SetUpRewardPanels(Deal& deal);
  void PlaceDiscountLabel();
  void RefreshTime();
  void OnPurchased(std::shared_ptr<IRewardController> reward);
  void HandOverPendingPurchase();

  Ref<LocalizedText> _titleTextLocalize;
  Ref<LocalizedText> _infoTextLocalize;
  Ref<Image> _icon;
  Ref<Object> _timeLeftContainer;
  Ref<Text> _timeLeftText;
  std::vector<Ref<DealRewardPanel>> _rewardPanels;
  Ref<Text> _priceText;
  Ref<Text> _discountedPriceText;
  Ref<Button> _purchaseButton;
  AssetRef<PriceViewModelStylesheet> _priceViewModelStylesheet;
  Ref<Object> _discountLabelSlot;
  AssetRef<DiscountsStylesheet> _discountsStylesheet;

  Handle<DealView> _context;
  Handle<DealController> _dealController;
  std::shared_ptr<IPriceState> _priceState;
  bool _purchased = false;
  RoutineHandle _timeRoutine;
  Subscription _inactive, _purchase, _canPay;
  OperationPtr _iconLoad;
  OperationPtr _discountLabelLoadOperation;
  Handle<Object> _discountLabel;
};

class DealView : public View<DealScreen> {
 public:
  void Describe(Fields& fields) override;
  DealsModule* GetDealsModule() const { return _dealsModule.Get(); }
  DealPurchasedView* GetDealPurchasedView() const { return _dealPurchasedView.Get(); }
  // Opens the popup for the deal; a null state takes the price's current one.
  void Show(DealController& deal, std::shared_ptr<IPriceState> priceState = nullptr);
  std::string AssetKey() const override { return _screenPathPrefix + "DealScreen"; }
  // A payment still on its way when the popup closes thanks and presents its rewards all the same.
  void AwaitPurchase(DealController& deal);
  // A popup that asks again for the deal's payment thanks for it itself.
  void ForgetPurchase(DealController& deal);

 protected:
  void Start() override;
  void OnDestroy() override;
  void InitializeScreen(DealScreen& screen) override;

 private:
  void Listen();
  void TryShow();
  void OnAutoImpress(DealController& deal);

  AssetRef<ModulesManager> _modulesManager;
  AssetRef<DealsModule> _dealsModule;
  Ref<DealPurchasedView> _dealPurchasedView;
  std::string _screenPathPrefix;
  std::deque<Handle<DealController>> _dealsToShow;
  Subscription _setup, _autoImpress, _loaded, _hideEnd;
  // The welcome-back screen takes the stage: the popup steps aside until it has gone.
  Subscription _welcomeBack;
  std::list<std::pair<Handle<DealController>, Subscription>> _pendingPurchases;
  RoutineHandle _tryShow;
};

}  // namespace bw
