// The gift side panel and its button: loading, replacing and removing the button as offers come and go.
#include "production/gifts/GiftPanel.h"

#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layouts.h"
#include "framework/format/BigNumbersHelper.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

// Keeps at most one gift button in the panel, in step with the gifts controller. Once the module
// is initialized, the panel shows an offer already running and then listens for offers starting
// and ending. Each offer loads a button by the gift's view key. When the offer ends, a loaded
// button shrinks away and is removed on its OnHide, while a load still under way is cancelled.
BW_COMPONENT(GiftButton, "GiftButton");
BW_COMPONENT(GiftPanel, "GiftPanel");

// --- button

void GiftButton::Describe(Fields& f) {
  f.Required("_remainingTimeText", _remainingTimeText);
  f.Action("ShowGiftView", [this] { ShowGiftView(); });
}

void GiftButton::Setup(GiftView& giftView, MergeableGeneratorItemsGift& gift, const MergeableGeneratorStyle& style) {
  _giftView.Reset(&giftView);
  _gift.Reset(&gift);
  _mergeableGeneratorStyle = style;
}

void GiftButton::Start() {
  GetObject().SetLocalScale({0, 0});
  GetEngine().Service<Tweens>().Scale(GetObject(), 1.f, 0.3f);
}

void GiftButton::Update() {
  auto* view = _giftView.Get();
  auto* module = view ? view->GiftsModule() : nullptr;
  auto* gifts = module ? module->GiftsController() : nullptr;
  // A hiding button reads zero, even if the controller is already counting down a new offer.
  const double left = _hiding || !gifts ? 0.0 : gifts->RemainingTime();
  _remainingTimeText->SetText(BigNumbersHelper::FormatAsTime(left, true, "{0:0.0}"));
}

void GiftButton::ShowGiftView() {
  if (_hiding) return;
  if (auto* view = _giftView.Get(); view && _gift) view->Show(*_gift, _mergeableGeneratorStyle);
}

void GiftButton::Hide() {
  auto& tweens = GetEngine().Service<Tweens>();
  // Finishes a grow tween still running from Start, so that two tweens do not drive the scale at
  // once.
  tweens.Complete(&GetObject());
  _hiding = true;
  // A new offer may release the button before the 0.3 seconds are over, so the callback checks
  // that it is still alive before raising OnHide.
  tweens.Scale(GetObject(), 0.f, 0.3f).OnComplete([this, alive = Watch()] {
    if (alive.Alive()) OnHide.Raise();
  });
}

// --- panel

void GiftPanel::Describe(Fields& f) {
  f.Required("_giftsModule", _giftsModule);
  f.Required("_multiManagementModule", _multiManagementModule);
  f.Required("_giftView", _giftView);
  f.Required("_restaurantsStylesheet", _restaurantsStylesheet);
  f("_sidePanel", _sidePanel);
  f("_giftsParent", _giftsParent);
}

void GiftPanel::Start() {
  auto* module = _giftsModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialize, [this] { Setup(); });
}

void GiftPanel::Setup() {
  auto* module = _giftsModule.Get();
  auto* gifts = module ? module->GiftsController() : nullptr;
  if (!gifts) return;
  // An offer that began before the subscription below has already raised its event, so it is
  // picked up here.
  if (gifts->ActiveGift() && gifts->ActiveGeneratorController())
    ShowGift(*gifts->ActiveGift(), *gifts->ActiveGeneratorController());
  _active = gifts->OnGiftActive.Subscribe(
      *this, [this](MergeableGeneratorItemsGift& gift, MergeableGeneratorController& line) { ShowGift(gift, line); });
  _deactive = gifts->OnGiftDeactive.Subscribe(*this, [this] { OnGiftDeactive(); });
}

void GiftPanel::ShowGift(MergeableGeneratorItemsGift& gift, MergeableGeneratorController& line) {
  // A button still hiding from the last offer gives way at once.
  RemoveButton();
  Object* parent = _giftsParent ? _giftsParent.Get() : &GetObject();
  // The button arrives later, and the gift or the line may be gone by then.
  Handle<MergeableGeneratorItemsGift> held(&gift);
  Handle<MergeableGeneratorController> heldLine(&line);
  _giftButtonLoadOperation = GetEngine().Service<AssetsHelper>().Instantiate<GiftButton>(
      *this, gift.ViewKey() + "Button", parent, [this, held, heldLine](GiftButton* button) {
        // Cleared on every outcome, so that a later CancelLoad does not touch a finished
        // operation.
        _giftButtonLoadOperation.reset();
        if (!button) return;
        if (!held || !heldLine) {
          // Nothing holds the new instance yet, so it has to be released here or it would stay in
          // the panel.
          GetEngine().Service<AssetsHelper>().ReleaseInstance(&button->GetObject());
          return;
        }
        _giftPanelButton.Reset(button);
        button->GetObject().SetAsFirstSibling();
        // Stays at its defaults when the stylesheet has no style for this line.
        MergeableGeneratorStyle style;
        if (auto* styles = _restaurantsStylesheet.Get())
          if (auto* found = styles->LineStyle(_multiManagementModule.Get(), heldLine->Model())) style = *found;
        if (auto* view = _giftView.Get()) button->Setup(*view, *held, style);
        _buttonHide = button->OnHide.Subscribe(*this, [this] {
          RebuildLayout();
          RemoveButton();
        });
        RebuildLayout();
      });
}

void GiftPanel::OnGiftDeactive() {
  // With no button there may still be a load; left running, it would bring up a button for an
  // offer that has ended.
  if (auto* button = _giftPanelButton.Get()) return button->Hide();
  CancelLoad();
}

void GiftPanel::CancelLoad() {
  if (_giftButtonLoadOperation) _giftButtonLoadOperation->Cancel();
  _giftButtonLoadOperation.reset();
}

void GiftPanel::RemoveButton() {
  if (auto* button = _giftPanelButton.Get()) {
    // Unsubscribed before the release, so the outgoing button can no longer call back into the
    // panel.
    _buttonHide.Remove();
    GetEngine().Service<AssetsHelper>().ReleaseInstance(&button->GetObject());
    _giftPanelButton.Reset();
    return;
  }
  CancelLoad();
}

void GiftPanel::RebuildLayout() {
  if (_giftsParent) Layouts::ForceRebuild(*_giftsParent);
  if (_sidePanel) Layouts::ForceRebuild(*_sidePanel);
}

void GiftPanel::OnDestroy() {
  // The subscriptions go first, so no offer can start a new load after RemoveButton has cleared
  // the button or the pending one.
  _initialize.Remove();
  _active.Remove();
  _deactive.Remove();
  RemoveButton();
}

}  // namespace bw
