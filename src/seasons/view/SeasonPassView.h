// The season pass offer: its store price, what it opens, the list of the premium row's rewards, and the purchase
// through the store. A store answer that arrives after the offer closed still grants the pass; only the offer's own
// steps are skipped.
#pragma once
#include <memory>

#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "monetisation/store/DiscountsStylesheet.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"
#include "seasons/view/SeasonEventsStylesheet.h"

namespace bw {

class ManagerInfoView;
class SeasonEvent;
class SeasonEventPassRewardsPopup;
class SeasonPassView;

class SeasonPassScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  bool Show(std::shared_ptr<SeasonEvent> season);
  void Purchase();
  bool Purchasing() const { return _purchasing; }
  void Setup(SeasonPassView& context) { _context.Reset(&context); }
  void OpenSeasonEventPassRewardsPopup();
  // The list over the offer while it exists; the back key closes it first.
  SeasonEventPassRewardsPopup* RewardsPopup() const { return _successPopup.Get(); }
  bool Back() override;

 protected:
  bool PlaysCloseSound() const override { return !_purchased && PopupScreen::PlaysCloseSound(); }
  void OnHideAnimationEnd() override { _season.reset(); }
  void OnDestroy() override;

 private:
  bool Show() override { return false; }
  void ShowPrice();
  void ReleaseDiscountLabel();
  Ref<Text> _discountedPriceText;
  Ref<Text> _priceText;
  Ref<LocalizedText> _title;
  Ref<LocalizedText> _reward2Description;
  Ref<Object> _discountLabelSlot;
  AssetRef<DiscountsStylesheet> _discountsStylesheet;
  // Writes the price, its struck regular part in the style the deals use.
  AssetRef<PriceViewModelStylesheet> _priceViewModelStylesheet;
  OperationPtr _discountLabelLoadOperation;
  Handle<Object> _discountLabel;
  Handle<SeasonPassView> _context;
  Handle<SeasonEventPassRewardsPopup> _successPopup;
  OperationPtr _successPopupLoad;
  std::shared_ptr<SeasonEvent> _season;
  bool _purchasing = false;
  bool _purchased = false;
};

class SeasonPassView : public View<SeasonPassScreen> {
 public:
  void Describe(Fields& f) override;
  ManagerInfoView* GetManagerInfoView() const { return _managerInfoView.Get(); }
  void Show(std::shared_ptr<SeasonEvent> season, const SeasonEventViewModel& skin);
  std::string AssetKey() const override { return _assetKey; }
  void HideIfVisible();

 protected:
  void InitializeScreen(SeasonPassScreen& screen) override;

 private:
  Ref<ManagerInfoView> _managerInfoView;
};

}  // namespace bw
