// The merge gift's popup: the item's picture, the amount, the item's name and the time left of the gift on offer, and
// the ad that takes it; and its scene-side view, which opens it only while a gift is on offer.
#pragma once
#include <string>

#include "engine/render/Image.h"
#include "engine/routines/Routine.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "production/board/RestaurantsStylesheet.h"
#include "production/gifts/MergeableGeneratorGiftsModule.h"

namespace bw {

class GiftView;

class GiftScreen : public PopupScreen {
 public:
  static constexpr const char* AdKey = "mergeGift";
  // Raised at every opening; analytics listens.
  static Event<std::string, std::string>& OnCanWatchAd(Engine& engine);

  void Describe(Fields& f) override;
  // False without a gift on offer: a gift that expired while the screen loaded is not shown.
  bool Show(MergeableGeneratorItemsGift& gift, const MergeableGeneratorStyle& style);
  using PopupScreen::Show;
  void Hide() override;
  // Acts only while visible, with a gift on offer and no pick-up pending.
  void WatchVideo();
  void SetView(GiftView& view) { _context.Reset(&view); }

 protected:
  void OnDestroy() override;

 private:
  MergeableGeneratorGiftsController* Gifts() const;
  void RefreshRemainingTime();
  void OnAdEnd(bool rewarded);

  Ref<Text> _amountText;
  Ref<Image> _itemIcon;
  Ref<LocalizedText> _infoParams;
  Ref<LocalizedText> _remainingTimeParams;
  Handle<GiftView> _context;
  MergeableGeneratorStyle _style;
  RoutineHandle _updateTextRoutine;
  Subscription _deactive, _pickUp;
  // The granted pick-up waits for the hide to end.
  bool _pickUpOnHide = false;
};

class GiftView : public View<GiftScreen> {
 public:
  void Describe(Fields& f) override;
  void Show(MergeableGeneratorItemsGift& gift, const MergeableGeneratorStyle& style);
  // The scene's gift popup, for the boards' gift buttons; none once it is gone.
  static GiftView* Current(Engine& engine);
  MergeableGeneratorGiftsModule* GiftsModule() const { return _mergeableGeneratorGiftsModule.Get(); }
  AdView* AdsView() const { return _adsView.Get(); }
  void SetParts(MergeableGeneratorGiftsModule* gifts, AdView* ads) {
    _mergeableGeneratorGiftsModule.Set(gifts);
    _adsView.Set(ads);
  }

 protected:
  void Awake() override;
  void InitializeScreen(GiftScreen& screen) override;

 private:
  AssetRef<MergeableGeneratorGiftsModule> _mergeableGeneratorGiftsModule;
  Ref<AdView> _adsView;
};

}  // namespace bw
