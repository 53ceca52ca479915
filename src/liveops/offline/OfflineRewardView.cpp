// The welcome-back view: one popup for one earning; an earning that finds the popup up or closing only flies to
// the counter, so a spent instance is never shown or stacked again.
#include "liveops/offline/OfflineRewardView.h"

#include "engine/routines/Routine.h"
#include "production/module/MergeableGeneratorsOfflineController.h"

namespace bw {

BW_COMPONENT(OfflineRewardView, "OfflineRewardView");

void OfflineRewardView::Describe(Fields& f) {
  View<OfflineRewardScreen>::Describe(f);
  f.Required("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
  f("_redeemDelay", _redeemDelay);
  f("_header", _header);
  f("_canvas", _canvas);
  f.Required("_adView", _adView);
  f("_improveOfflineTimeMaxTime", _improveOfflineTimeMaxTime);
  f("_multiplyIncome", _multiplyIncome);
  f("_specialImprovementsModule", _specialImprovementsModule);
  f("_dealView", _dealView);
  f("_multiplyIncomeDeal", _multiplyIncomeDeal);
  f("_improveOfflineMaxTimeDeals", _improveOfflineMaxTimeDeals);
  f("_dealsModule", _dealsModule);
  f("_dealPurchasedView", _dealPurchasedView);
  f("_dealsNotShowOnOfferwall", _dealsNotShowOnOfferwall);
}

void OfflineRewardView::Start() {
  auto* module = _mergeableGeneratorsModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialize, [this] { Subscribe(); });
}

void OfflineRewardView::Subscribe() {
  auto* module = _mergeableGeneratorsModule.Get();
  if (!module || !module->Offline()) return;
  _earn.Remove();
  _earn = module->Offline()->OnOfflineRewardEarn.Subscribe(
      *this, [this](float offlineTime, double offlineReward) { OnOfflineRewardEarn(offlineTime, offlineReward); });
}

void OfflineRewardView::OnOfflineRewardEarn(float offlineTime, double offlineReward) {
  SetWillBeShow(true);
  // A closing instance, or one behind its ad-success popup, counts as visible until it is released.
  if (auto* screen = Screen(); screen && screen->IsSpent()) {
    screen->Setup(offlineTime, offlineReward);
    SetWillBeShow(false);
    return;
  }
  ExecuteWhenScreenIsCreate([this, offlineTime, offlineReward] {
    auto* screen = Screen();
    if (screen && screen->Setup(offlineTime, offlineReward)) {
      InitShow();
    } else {
      SetWillBeShow(false);
    }
  });
}

void OfflineRewardView::SetWillBeShow(bool value) {
  _willBeShow = value;
  GetEngine().Service<ViewManager>().HoldAutomaticPopups(*this, value);
}

void OfflineRewardView::InitShow() {
  GetEngine().Service<Routines>().Start(*this, ShowSoon(), "OfflineRewardView.InitShow");
}

// The frame that builds the screen may be a resume's long step, which would spend the wait and most of the
// opening at once: the wait counts from the next frame, so the popup springs open over frames of its own.
Routine OfflineRewardView::ShowSoon() {
  co_await NextFrame();
  co_await Seconds(0.15);
  Show();
}

void OfflineRewardView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    OnBeforeShow.Raise();
    auto* screen = Screen();
    if (!screen || !screen->Show()) return;
    Stacked();
    SetWillBeShow(false);
  });
}

void OfflineRewardView::Show(double offlineTime, double offlineReward) {
  ExecuteWhenScreenIsCreate([this, offlineTime, offlineReward] {
    OnBeforeShow.Raise();
    auto* screen = Screen();
    if (screen && screen->Show(offlineTime, offlineReward)) Stacked();
  });
}

// The HUD header stays above the popup; the camera is held and the screen joins the stack.
void OfflineRewardView::Stacked() {
  if (Header* header = _header.Get(); header && header->Canvas()) {
    _previousHeaderSortingOrder = header->Canvas()->Order();
    header->Canvas()->SetOrder((_canvas ? _canvas->Order() : 0) + 1);
  }
  OnScreenShown(ViewManager::EScreen::OfflineReward);
}

void OfflineRewardView::HideEnd() {
  if (Header* header = _header.Get(); header && header->Canvas())
    header->Canvas()->SetOrder(_previousHeaderSortingOrder);
  View<OfflineRewardScreen>::HideEnd();
}

void OfflineRewardView::InitializeScreen(OfflineRewardScreen& screen) {
  View<OfflineRewardScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void OfflineRewardView::OnDestroy() {
  View<OfflineRewardScreen>::OnDestroy();
  _initialize.Remove();
  _earn.Remove();
}

}  // namespace bw
