// The notice of a discount that begins while the game runs: a popup with its time left, shown once a calendar
// year for each discount, when no other popup is up; and the text of a discount's time left.
#pragma once
#include <string>

#include "engine/routines/Routine.h"
#include "engine/text/LocalizedText.h"
#include "framework/modules/ModulesManager.h"
#include "monetisation/store/DiscountsStylesheet.h"
#include "monetisation/store/InAppPurchasesModule.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "presentation/screens/WelcomeBackStepAside.h"

namespace bw {

class DiscountNoticeView;

// The time a discount has left, "Discount_LastChance" once it has none.
class DiscountRemainingTimeText : public UiBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields("_paramsManager", _paramsManager);
    fields("_localize", _localize);
  }
  void Setup(Discount& discount);

 private:
  void Refresh();
  Ref<LocalizedText> _paramsManager;
  std::string _localize;
  Discount* _discount = nullptr;
  RoutineHandle _routine;
};

class DiscountNoticeScreen : public PopupScreen {
 public:
  void Describe(Fields& fields) override;
  bool Show(DiscountController& discount, const DiscountStyle& style);
  using PopupScreen::Show;
  DiscountController* GetDiscount() const { return _discount.Get(); }
  // Closes the notice and opens the shop once it has gone.
  void OpenShop();

 protected:
  void OnDestroy() override;
  bool PlaysCloseSound() const override { return !_openedShop && PopupScreen::PlaysCloseSound(); }

 private:
  Ref<LocalizedText> _titleText;
  Ref<DiscountRemainingTimeText> _remainingTime;
  Handle<DiscountController> _discount;
  bool _openedShop = false;
  Subscription _end, _toShop;
};

class DiscountNoticeView : public View<DiscountNoticeScreen> {
 public:
  void Describe(Fields& fields) override;
  std::string AssetKey() const override { return _screenKey; }
  void TryShowDiscountNotice(bool checkPersistence);
  // The preference that marks the notice of a discount as shown in the local calendar year of the timestamp.
  static std::string GetNoticeShownKey(const DiscountController& discount, double localTimestamp);

 protected:
  void Start() override;
  void OnDestroy() override;
  void InitializeScreen(DiscountNoticeScreen& screen) override;

 private:
  void Listen();
  void Initialize();
  void OnDiscountBegin(DiscountController& discount);
  void Show(const std::shared_ptr<DiscountController>& discount, const DiscountStyle& style);
  const DiscountStyle* VisibleStyle() const;

  AssetRef<ModulesManager> _modulesManager;
  AssetRef<InAppPurchasesModule> _inAppPurchasesModule;
  AssetRef<DiscountsStylesheet> _discountsStylesheet;
  std::string _screenKey;
  bool _initialized = false;
  std::shared_ptr<DiscountController> _discountToShow;
  Subscription _setup, _begin, _loaded, _hideEnd;
  // The welcome-back screen takes the stage: the popup steps aside until it has gone.
  WelcomeBackStepAside _stepAside;
  RoutineHandle _try;
};

}  // namespace bw
