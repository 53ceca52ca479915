// The gift popup's set-up, its countdown, the guarded ad request and the pick-up after the hide.
#include "production/gifts/GiftView.h"

#include <fmt/format.h>

#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "framework/behaviours/Singleton.h"
#include "framework/format/BigNumbersHelper.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"

namespace bw {

// Opens the popup for the gift on offer, runs the rewarded ad and reports its outcome to the gifts
// controller. GiftView loads the screen by the gift's view key, and the screen reaches the
// controller back through that view. WatchVideo starts the pick-up; EndPickup follows at once
// after a refused ad, or after the hide for a granted one. If the screen goes first, the ad
// callback or OnDestroy ends it instead.
BW_COMPONENT(GiftScreen, "GiftScreen");
BW_COMPONENT(GiftView, "GiftView");

namespace {
struct CanWatchAdEvent {};
}  // namespace
Event<std::string, std::string>& GiftScreen::OnCanWatchAd(Engine& engine) {
  return engine.ClassEvent<CanWatchAdEvent, std::string, std::string>();
}

void GiftScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f.Required("_amountText", _amountText);
  f.Required("_itemIcon", _itemIcon);
  f.Required("_infoParams", _infoParams);
  f.Required("_remainingTimeParams", _remainingTimeParams);
  f.Action("WatchVideo", [this] { WatchVideo(); });
}

// A null at any step of view, module and controller gives null, so callers test only the result.
MergeableGeneratorGiftsController* GiftScreen::Gifts() const {
  auto* view = _context.Get();
  auto* module = view ? view->GiftsModule() : nullptr;
  return module ? module->GiftsController() : nullptr;
}

void GiftScreen::RefreshRemainingTime() {
  auto* gifts = Gifts();
  if (!gifts) return;
  _remainingTimeParams->SetParameter("REMAINING_TIME",
                                     BigNumbersHelper::FormatAsTime(gifts->RemainingTime(), true, "{0:0.0}"));
}

bool GiftScreen::Show(MergeableGeneratorItemsGift& gift, const MergeableGeneratorStyle& style) {
  auto* gifts = Gifts();
  // Compared by address, so a different gift that took over the offer during the load is refused
  // too.
  if (!gifts || gifts->ActiveGift() != &gift) return false;
  _style = style;
  _deactive.Remove();
  _deactive = gifts->OnGiftDeactive.Subscribe(*this, [this] {
    _deactive.Remove();
    Hide();
  });
  _updateTextRoutine.Stop();
  // Ten ticks a second match the single decimal of the time format. The routine stops itself once
  // the object is inactive.
  _updateTextRoutine = GetEngine().Service<Routines>().Every(*this, 0.1, [this] {
    if (!GetObject().ActiveInHierarchy()) return _updateTextRoutine.Stop();
    RefreshRemainingTime();
  });
  _amountText->SetText(fmt::format("X{}", gift.ItemAmount()));
  // Cleared first, so a reused screen does not keep the earlier gift's picture if the new one
  // comes late.
  _itemIcon->SetSprite(nullptr);
  _style.SetItemLargeIcon(gifts->GetActiveGiftItemsLevel(), true, *_itemIcon);
  _infoParams->SetParameter("AMOUNT", fmt::format("{}", gift.ItemAmount()));
  _infoParams->SetParameter("ITEM_NAME", _style.GetItemName(GetEngine(), gifts->GetActiveGiftItemsLevel()));
  RefreshRemainingTime();
  OnCanWatchAd(GetEngine()).Raise(AdKey, AdView::RewardedAdTypeKey);
  return Show();
}

void GiftScreen::WatchVideo() {
  auto* gifts = Gifts();
  auto* view = _context.Get();
  AdView* ads = view ? view->AdsView() : nullptr;
  // A second tap, a tap while closing, or an offer gone: the pick-up must start once and end once.
  if (!IsVisible() || !gifts || !ads || !gifts->ActiveGift() || gifts->PickingUp()) return;
  // Before the ad, because this stops the countdown: the offer cannot run out while the ad plays.
  gifts->StartPickup();
  Handle<MergeableGeneratorGiftsController> controller(gifts);
  ads->ShowRewardedAd(
      AdKey,
      [this, self = Handle<GiftScreen>(this), controller](bool rewarded) {
        if (self) return OnAdEnd(rewarded);
        // The screen is gone: the pick-up still ends, so gifts keep coming.
        if (auto* c = controller.Get()) c->EndPickup(rewarded);
      },
      false);
}

void GiftScreen::OnAdEnd(bool rewarded) {
  auto* gifts = Gifts();
  if (!gifts) return;
  if (!rewarded) return gifts->EndPickup(false);
  _pickUpOnHide = true;
  // Subscribed before Hide is called, so a hide that ends at once is still heard.
  _pickUp = OnHide.Subscribe(*this, [this] {
    _pickUp.Remove();
    // Cleared before EndPickup, so OnDestroy does not grant the same items again.
    _pickUpOnHide = false;
    if (auto* c = Gifts()) c->EndPickup(true);
  });
  // A screen already hiding brings the items at its end.
  Hide();
}

void GiftScreen::Hide() {
  // EndPickup(true) raises OnGiftDeactive, whose handler calls Hide once more; this test stops
  // that second round.
  if (!IsVisible()) return;
  _updateTextRoutine.Stop();
  PopupScreen::Hide();
}

void GiftScreen::OnDestroy() {
  _updateTextRoutine.Stop();
  _deactive.Remove();
  _pickUp.Remove();
  // Released before its hide ended: the granted items still arrive.
  if (_pickUpOnHide)
    if (auto* c = Gifts()) c->EndPickup(true);
  _pickUpOnHide = false;
  PopupScreen::OnDestroy();
}

void GiftView::Describe(Fields& f) {
  View<GiftScreen>::Describe(f);
  f.Required("_mergeableGeneratorGiftsModule", _mergeableGeneratorGiftsModule);
  f.Required("_adsView", _adsView);
}

GiftView* GiftView::Current(Engine& engine) {
  // Null both when nothing is registered and when the entry is of another type.
  return dynamic_cast<GiftView*>(engine.Service<SingletonRegistry>().Get(typeid(GiftView)));
}

void GiftView::Awake() { GetEngine().Service<SingletonRegistry>().Set(typeid(GiftView), this); }

void GiftView::InitializeScreen(GiftScreen& screen) {
  View<GiftScreen>::InitializeScreen(screen);
  // Without this link Gifts() returns null and Show refuses the gift.
  screen.SetView(*this);
}

void GiftView::Show(MergeableGeneratorItemsGift& gift, const MergeableGeneratorStyle& style) {
  auto* module = GiftsModule();
  auto* gifts = module ? module->GiftsController() : nullptr;
  // No popup without the gift on offer.
  if (!gifts || gifts->ActiveGift() != &gift) return;
  // A view key "box" gives the screen "boxScreen"; the board's slot loads its button from the bare
  // "box".
  SetAssetKey(gift.ViewKey() + "Screen");
  // The screen may be created later, so the gift is tested again then, and the style is captured
  // by value.
  Handle<MergeableGeneratorItemsGift> held(&gift);
  ExecuteWhenScreenIsCreate([this, held, style] {
    auto* screen = Screen();
    if (screen && held && screen->Show(*held, style)) OnScreenShown(ViewManager::EScreen::GiftView);
  });
}

}  // namespace bw
