// The deals' side panel: a button for each active deal, placed by the deals' order, and released when it ends.
#include "monetisation/deals/DealsSidePanel.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/Layouts.h"
#include "framework/format/BigNumbersHelper.h"

namespace bw {

// Keeps a column of buttons, one for each active deal, and opens the deal popup when one is
// tapped. The panel waits for the deals module, then requests a button for each deal already
// active and for those that turn active later. A request stays in _requested while its button
// loads, then the button is set up, placed and moved to _dealButtons. When a deal ends its button
// shrinks and reports back to the panel, which releases it and lays out the column again.
BW_COMPONENT(DealButton, "DealButton");
BW_COMPONENT(DealsSidePanel, "DealsSidePanel");
BW_COMPONENT(DealIcon, "DealIcon");

void DealIcon::Start() {
  if (!_dealIcon) return;
  _originalPosY = _dealIcon->AnchoredPosition().y;
  auto& tweens = GetEngine().Service<Tweens>();
  // Both tweens share duration and ease, so the stretch keeps step with the move: at the top, 10
  // units up, the icon is 1.06 wide and 0.94 high. Yoyo plays this back, which makes 1.2 seconds a
  // cycle.
  tweens.AnchorMove(*_dealIcon, {_dealIcon->AnchoredPosition().x, _originalPosY + 10}, 0.6f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
  tweens.Scale(*_dealIcon, glm::vec2{1.06f, 0.94f}, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

namespace {
struct InteractEvent {};
}  // namespace
Event<DealController&>& DealButton::OnInteract(Engine& engine) {
  return engine.ClassEvent<InteractEvent, DealController&>();
}

void DealButton::Describe(Fields& fields) {
  fields("_iconContainer", _iconContainer);
  fields("_timerContainer", _timerContainer);
  fields("_timeInfoText", _timeInfoText);
  fields("_notify", _notify);
  fields.Action("GoToDeal", [this] { GoToDeal(); });
}

void DealButton::Setup(DealsSidePanel& view, DealController& deal) {
  _view.Reset(&view);
  _deal.Reset(&deal);
  // Named after its deal, so that each button of the column can be told apart.
  GetObject().SetName(deal.Model().Key() + "DealButton");
  RefreshBadge();
  // OnShow comes for whichever deal the popup opens, so RefreshBadge checks this deal's own count
  // and drops the subscription once that is above 0.
  if (deal.TimesViewed() <= 0)
    if (DealView* dealView = view.GetDealView())
      _viewShow = dealView->OnShow.Subscribe(*this, [this] { RefreshBadge(); });
  Object* parent = _iconContainer ? _iconContainer.Get() : &GetObject();
  _iconLoad = GetEngine().Service<AssetsHelper>().Instantiate<Component>(*this, deal.Model().IconKey(), parent,
                                                                         [this](Component* icon) {
                                                                           _iconLoad.reset();
                                                                           if (icon) _icon.Reset(&icon->GetObject());
                                                                         });
  const bool timed = deal.Model().HasActiveTimer();
  if (_timerContainer) _timerContainer->SetActive(timed);
  if (timed) {
    // Filled here so that the text does not depend on the routine's first run.
    RefreshTime();
    _timeRoutine = GetEngine().Service<Routines>().Every(
        *this, 1, [this] { RefreshTime(); }, TimeKind::Real);
  }
  GetObject().SetLocalScale({0, 0});
  GetEngine().Service<Tweens>().Scale(GetObject(), 1.f, 0.3f);
}

void DealButton::RefreshBadge() {
  DealController* deal = _deal.Get();
  const bool unseen = deal && deal->TimesViewed() <= 0;
  if (_notify) _notify->SetActive(unseen);
  if (!unseen) _viewShow.Remove();
}

// Writes the ended text once and stops its own routine; exactly 0 seconds left counts as ended.
void DealButton::RefreshTime() {
  DealController* deal = _deal.Get();
  if (!deal || !_timeInfoText) return _timeRoutine.Stop();
  if (!deal->IsActive() || deal->ActiveTimeLeft() <= 0) {
    _timeInfoText->SetText(GetEngine().Service<Localization>().Translate("Deal_TimeInfo_End"));
    return _timeRoutine.Stop();
  }
  _timeInfoText->SetText(BigNumbersHelper::FormatAsTime(deal->ActiveTimeLeft(), true, "{0:0.#}"));
}

void DealButton::GoToDeal() {
  DealsSidePanel* panel = _view.Get();
  DealController* deal = _deal.Get();
  // A shrinking button still exists for 0.25 seconds, and taps on it are ignored.
  if (_hiding || !panel || !deal) return;
  OnInteract(GetEngine()).Raise(*deal);
  if (DealView* view = panel->GetDealView()) view->Show(*deal);
}

void DealButton::Hide() {
  if (_hiding) return;
  _hiding = true;
  _timeRoutine.Stop();
  auto& tweens = GetEngine().Service<Tweens>();
  // Finishes the opening scale tween from Setup first, or a deal ending within its 0.3 seconds
  // would have two tweens driving one scale.
  tweens.Complete(&GetObject());
  tweens.Scale(GetObject(), 0.f, 0.25f).OnComplete([this, alive = Watch()] {
    if (!alive.Alive()) return;
    // The panel releases this button's object in the call, so nothing may touch the button
    // afterwards.
    if (DealsSidePanel* panel = _view.Get()) panel->OnDealButtonHide(*this);
  });
}

void DealButton::OnDestroy() {
  _timeRoutine.Stop();
  _viewShow.Remove();
  if (_iconLoad) _iconLoad->Cancel();
}

void DealsSidePanel::Describe(Fields& fields) {
  fields("_dealsModule", _dealsModule);
  fields("_dealView", _dealView);
  fields("_sidePanel", _sidePanel);
  fields("_dealsParent", _dealsParent);
  fields("_dealButtonKey", _dealButtonKey);
  fields("_maxShown", _maxShown);
  fields("_spacing", _spacing);
}

void DealsSidePanel::Start() {
  // Hides the still empty column before the wait for the module.
  UpdateActiveState();
  DealsModule* module = _dealsModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialize, [this] { Setup(); });
}

void DealsSidePanel::Setup() {
  DealsModule* module = _dealsModule.Get();
  DealsController* deals = module ? module->Controller() : nullptr;
  if (!deals) return;
  // Listening first, so that a deal that turns active while the first buttons load gets one too.
  _active = deals->OnDealActive.Subscribe(*this, [this](DealController& d) { Request(d); });
  _inactive = deals->OnDealInactive.Subscribe(*this, [this](DealController& d) { OnDealInactive(d); });
  std::vector<DealController*> active = deals->ActiveDeals();
  std::sort(active.begin(), active.end(),
            [](DealController* a, DealController* b) { return a->Model().Index() < b->Model().Index(); });
  for (DealController* deal : active) Request(*deal);
}

// A loading button counts and a hiding one does not, so a deal that turns active again during the
// shrink gets a new button.
bool DealsSidePanel::Shows(const DealController& deal) const {
  for (const auto& button : _dealButtons)
    if (button && !button->Hiding() && button->Deal() == &deal) return true;
  for (const auto& requested : _requested)
    if (requested.Get() == &deal) return true;
  return false;
}

void DealsSidePanel::Request(DealController& deal) {
  if (Shows(deal)) return;
  // Noted before the load starts, so that a second notice for the same deal is stopped by Shows.
  _requested.emplace_back(&deal);
  Object* parent = _dealsParent ? _dealsParent.Get() : &GetObject();
  Handle<DealController> held(&deal);
  GetEngine().Service<AssetsHelper>().Instantiate<DealButton>(
      *this, _dealButtonKey, parent, [this, held](DealButton* button) {
        // Cleared even when the load failed, so the deal can be requested again at its next
        // notice.
        std::erase_if(_requested, [&](const auto& r) { return !r || r.Get() == held.Get(); });
        if (!button) return;
        // A deal that ended while its button loaded gets none: it could not be bought.
        if (!held || !held->IsActive()) {
          GetEngine().Service<AssetsHelper>().ReleaseInstance(&button->GetObject());
          return;
        }
        // The order matters: Place reads the deal given in Setup, and ShowFirst counts the listed
        // buttons in the sibling order that Place sets.
        button->Setup(*this, *held);
        _dealButtons.emplace_back(button);
        Place(*button);
        ShowFirst();
        UpdateActiveState();
        Rebuild();
      });
}

void DealsSidePanel::Place(DealButton& button) {
  // Its place among the buttons shown, by the deals' order in the settings.
  const int index = button.Deal()->Model().Index();
  size_t position = 0;
  // Loads may finish in any order, so the place is counted afresh: with deals 0 and 3 shown, deal
  // 2 gets position 1.
  for (const auto& other : _dealButtons)
    if (other && other.Get() != &button && other->Deal() && other->Deal()->Model().Index() < index) ++position;
  button.GetObject().SetSiblingIndex(position);
}

void DealsSidePanel::OnDealInactive(DealController& deal) {
  // Reaches loaded buttons only; one still loading is released by the IsActive check when it
  // arrives.
  for (const auto& button : _dealButtons)
    if (button && button->Deal() == &deal) button->Hide();
}

void DealsSidePanel::OnDealButtonHide(DealButton& button) {
  // Off the list before its release, so that the delayed steps no longer count it and a button
  // held back by _maxShown can take its place.
  std::erase_if(_dealButtons, [&](const auto& b) { return !b || b.Get() == &button; });
  GetEngine().Service<AssetsHelper>().ReleaseInstance(&button.GetObject());
  GetEngine().Service<Routines>().Delay(*this, 0.1, [this] {
    ShowFirst();
    UpdateActiveState();
    Rebuild();
  });
}

void DealsSidePanel::ShowFirst() {
  // Zero or less means no limit.
  if (_maxShown <= 0 || !_dealsParent) return;
  int shown = 0;
  for (const auto& child : _dealsParent->Children()) {
    const bool held = std::any_of(_dealButtons.begin(), _dealButtons.end(),
                                  [&](const auto& b) { return b && &b->GetObject() == child.get(); });
    // With _maxShown 2 and deals 0, 1 and 3, deal 3 is hidden until one of the others goes.
    // Children that are not held buttons keep their state and use up no place.
    if (held) child->SetActive(shown++ < _maxShown);
  }
}

void DealsSidePanel::UpdateActiveState() {
  if (!_dealsParent) return;
  _dealsParent->SetActive(!_dealButtons.empty());
}

void DealsSidePanel::Rebuild() {
  // Stacked from the top by hand, not by a layout: a button's x is its own, so that it can stand at the other edge.
  if (_dealsParent) {
    float top = 0;
    for (const auto& child : _dealsParent->Children()) {
      // Inactive children take no room, so ShowFirst has to run before this.
      if (!child->ActiveSelf() || !child->IsRect()) continue;
      RectData d = child->RectSettings();
      d.anchorMin = d.anchorMax = d.pivot = {0.5f, 1.f};
      // Heights of 100 with a spacing of 10 give 0, -110 and -220.
      d.anchoredPosition.y = -top;
      child->SetRectSettings(d);
      top += child->Size().y + _spacing;
    }
    Layouts::ForceRebuild(*_dealsParent);
  }
  if (_sidePanel) Layouts::ForceRebuild(*_sidePanel);
}

void DealsSidePanel::OnDestroy() {
  // Dropped too, so that a module ready only after the panel is gone does not call Setup.
  _initialize.Remove();
  _active.Remove();
  _inactive.Remove();
}

}  // namespace bw
