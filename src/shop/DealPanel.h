// One active deal in the shop: its name, price and time left; a tap on it opens the deal popup, the button buys
// at once with the price captured when the panel was made. Each payment shows one thanks.
#pragma once
#include <memory>

#include "engine/routines/Routine.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "framework/behaviours/Behaviours.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class ShopScreen;
class DealController;
class IPriceState;
class IRewardController;

class DealPanel : public UiBehaviour {
 public:
  void Describe(Fields& fields) override;
  void Setup(ShopScreen& screen, DealController& dealController);
  void ShowDeal();
  void Purchase();
  void Hide();
  void Dispose();
  DealController* GetDealController() const { return _dealController.Get(); }
  // Analytics listens: the panel offers the deal (at set-up, and after a purchase while it stays active), the
  // player opened it, and a purchase with the reward it granted.
  static Event<DealController&>& OnCanPurchase(Engine& engine);
  static Event<DealController&>& OnInteract(Engine& engine);
  static Event<DealController&, IRewardController&>& OnPurchase(Engine& engine);

 protected:
  void OnDestroy() override;

 private:
  void OnPurchased(DealController& deal, std::shared_ptr<IRewardController> reward);
  void RefreshTime();

  Ref<LocalizedText> _titleTextLocalize;
  Ref<Button> _purchaseButton;
  Ref<Text> _priceText, _discountedPriceText, _timeLeftText;
  Ref<Object> _timeLeftContainer;
  AssetRef<PriceViewModelStylesheet> _priceViewModelStylesheet;
  Handle<ShopScreen> _screen;
  Handle<DealController> _dealController;
  std::shared_ptr<IPriceState> _priceState;
  RoutineHandle _timeRoutine;
  Subscription _inactive, _purchase, _popupHide;
};

}  // namespace bw
