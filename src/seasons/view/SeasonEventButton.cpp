// The season button's life with the seasons, and its icon's loop.
#include "seasons/view/SeasonEventButton.h"

#include <cmath>

#include "engine/tween/Tween.h"
#include "framework/format/BigNumbersHelper.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/SeasonEventView.h"

namespace bw {

// Start keeps the button off until the module is ready and the first-time flow has ended; then
// Initialize takes up the running season and listens for later starts and ends. ShowEvent loads
// the season's icon and lets the button appear when the icon has arrived, while HideCurrentEvent
// shrinks it and ends in SetCurrentEventToNull, the common cleanup. The icon component runs apart
// from this and animates its own position and scale while enabled.
BW_COMPONENT(SeasonEventButton, "SeasonEventButton");
BW_COMPONENT(SeasonEventIcon, "SeasonEventIcon");

void SeasonEventButton::Describe(Fields& f) {
  f.Required("_seasonEventsModule", _seasonEventsModule);
  f.Required("_seasonEventsStylesheet", _seasonEventsStylesheet);
  f("_gameStateModule", _gameStateModule);
  f.Required("_seasonEventView", _seasonEventView);
  f.Required("_button", _button);
  f.Required("_iconSlot", _iconSlot);
  f("_remainingTimeText", _remainingTimeText);
  f.Action("OpenCurrentSeasonEventScreen", [this] { OpenCurrentSeasonEventScreen(); });
}

SeasonEvent* SeasonEventButton::CurrentEvent() const { return _currentEvent.Get(); }

void SeasonEventButton::Start() {
  _button->SetActive(false);
  _seasonEventsModule->WhenInitialized(
      *this, _moduleReady, [this] { _flow.WhenFlowEnded(*this, _gameStateModule.Get(), [this] { Initialize(); }); });
}

void SeasonEventButton::Initialize() {
  auto* controller = _seasonEventsModule->Controller();
  if (!controller) return;
  if (auto* season = controller->CurrentEvent()) {
    ShowEvent(*season);
  } else {
    SetCurrentEventToNull();
  }
  _end = controller->OnEndEvent.Subscribe(*this, [this](SeasonEvent&) { HideCurrentEvent(); });
  _start = controller->OnStartEvent.Subscribe(*this, [this](SeasonEvent& season) { ShowEvent(season); });
}

void SeasonEventButton::ShowEvent(SeasonEvent& season) {
  // A season that starts the frame after another ended finishes that one's hide first.
  if (_hiding) GetEngine().Service<Tweens>().Kill(_button.Get());
  // Clears the earlier icon and any load still under way, so two seasons' icons do not end up in
  // the slot together.
  SetCurrentEventToNull();
  auto* sheet = _seasonEventsStylesheet.Get();
  // A season without a skin leaves the button hidden, as the cleanup above has just switched it
  // off.
  if (!sheet->HasSkin(season.Key())) return;
  _currentEvent.Reset(&season);
  const auto& skin = sheet->GetSkin(season.Key());
  _iconLoad = GetEngine().Service<AssetsHelper>().Instantiate<SeasonEventIcon>(
      *this, skin.IconKey(), _iconSlot.Get(), [this](SeasonEventIcon* iconComponent) {
        // After a failed load the button stays off, since it is switched on further down.
        if (!iconComponent) return;
        Object* icon = &iconComponent->GetObject();
        _eventIcon.Reset(icon);
        _button->SetActive(true);
        icon->SetSiblingIndex(0);
        UpdateRemainingTimeText();
        _updateTimeText = GetEngine().Service<Routines>().Every(
            *this, 0.5, [this] { UpdateRemainingTimeText(); }, TimeKind::Real);
        _button->SetLocalScale({0, 0});
        GetEngine().Service<Tweens>().Scale(*_button, 1.f, 0.2f).SetEase(Ease::OutBack);
      });
}

// The season is dropped at once, so CurrentEvent is already empty while the button shrinks. If the
// button is not up, for instance because its icon is still loading, there is nothing to animate
// and the cleanup runs directly, cancelling that load.
void SeasonEventButton::HideCurrentEvent() {
  _currentEvent.Reset();
  if (!_button->ActiveSelf()) return SetCurrentEventToNull();
  _hiding = true;
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Kill(_button.Get());
  tweens.Scale(*_button, 0.f, 0.2f).SetEase(Ease::InBack).OnComplete([this] { SetCurrentEventToNull(); });
}

void SeasonEventButton::SetCurrentEventToNull() {
  _hiding = false;
  _currentEvent.Reset();
  _button->SetActive(false);
  // The shrink ends at scale zero, so full size is restored here while the button is off.
  _button->SetLocalScale({1, 1});
  _updateTimeText.Stop();
  if (_iconLoad && !_iconLoad->Completed()) _iconLoad->Cancel();
  _iconLoad.reset();
  if (auto* icon = _eventIcon.Get()) GetEngine().Service<AssetsHelper>().ReleaseInstance(icon);
  _eventIcon.Reset();
}

// Reads the season from the module, not from _currentEvent. A negative remaining time leaves the
// last text standing.
void SeasonEventButton::UpdateRemainingTimeText() {
  auto* season = _seasonEventsModule ? _seasonEventsModule->CurrentEvent() : nullptr;
  if (!season || !_remainingTimeText || season->RemainingTime() < 0) return;
  _remainingTimeText->SetText(
      BigNumbersHelper::FormatAsTime(season->RemainingTime(), true, "{0:0.#}", "s", "m", "h", "d"));
}

void SeasonEventButton::OpenCurrentSeasonEventScreen() {
  // The field holds a plain Component, so the cast finds the view; an empty field or another type
  // makes the tap do nothing.
  if (auto* view = dynamic_cast<SeasonEventView*>(_seasonEventView.Get())) view->ShowCurrent();
}

// The tween and the icon load have callbacks that use this object, so both are ended before it
// goes.
void SeasonEventButton::OnDestroy() {
  if (_button) GetEngine().Service<Tweens>().Kill(_button.Get());
  _moduleReady.Remove();
  _flow.Remove();
  _start.Remove();
  _end.Remove();
  _updateTimeText.Stop();
  if (_iconLoad && !_iconLoad->Completed()) _iconLoad->Cancel();
}

void SeasonEventIcon::OnEnable() {
  _originalPosY = GetObject().AnchoredPosition().y;
  _time = 0;
}

void SeasonEventIcon::OnDisable() {
  // Puts the icon back at its resting height, because OnEnable takes the height it finds as the
  // base of the next hops; left in mid-hop, the icon would drift upwards.
  GetObject().SetAnchoredPosition({GetObject().AnchoredPosition().x, _originalPosY});
  GetObject().SetLocalScale({1, 1});
}

void SeasonEventIcon::Update() {
  // One 1.68 s loop: a hop up and down after a pause, and a slow squash and stretch beside it.
  constexpr float kLoop = 1.68f;
  // The remainder carries over into the next loop, so a long frame does not shift the rhythm.
  _time = std::fmod(_time + GetEngine().GetTime().deltaTime, kLoop);
  float hop = 0;
  if (_time >= 0.4f && _time < 0.58f)
    hop = (_time - 0.4f) / 0.18f;
  else if (_time >= 0.58f && _time < 0.88f)
    hop = 1 - (_time - 0.58f) / 0.3f;
  // Smooths the straight rise and fall so that the hop eases in and out. At 0.49 s the rise is 0.5
  // and stays 0.5, lifting the icon by 16; at 0.58 s it is 1, the full 32.
  hop = hop * hop * (3 - 2 * hop);
  // One whole cosine wave per loop, so the end meets the start without a jump: 0 at the start
  // gives a scale of 1.1 by 0.8, and 1 at 0.84 s gives 0.95 by 1.1.
  const float squash = 0.5f - 0.5f * std::cos(_time / kLoop * 6.2831853f);
  GetObject().SetAnchoredPosition({GetObject().AnchoredPosition().x, _originalPosY + 32 * hop});
  GetObject().SetLocalScale({1.1f - 0.15f * squash, 0.8f + 0.3f * squash});
}

}  // namespace bw
