// The game's button and its feedback components.
#include "presentation/buttons/Button.h"

#include "engine/scene/Object.h"
#include "engine/ui/ScrollView.h"
#include "presentation/audio/GameAudioController.h"

namespace bw::presentation {

// Turns pointer events into actions according to the button's mode, and plays every feedback in
// its list as the state changes. OnPointerDown records the press in _pointerDown and
// _pointerHover; the later handlers read both to decide whether leaving, returning or letting go
// should act, and EndPress clears the press together with its hold timer. Drags are passed on to a
// parent ScrollView and can cancel the press. SetEnabled and OnDisable may also end a press before
// the pointer is lifted.
BW_COMPONENT(Button, "GameButton");
BW_REGISTER_TYPE(IButtonFeedback, GraphicTintFeedback, "GraphicTintFeedback");
BW_REGISTER_TYPE(IButtonFeedback, ObjectActiveFeedback, "ObjectActiveFeedback");
BW_REGISTER_TYPE(IButtonFeedback, GraphicMaterialFeedback, "GraphicMaterialFeedback");
BW_REGISTER_TYPE(IButtonFeedback, ImageSpriteFeedback, "ImageSpriteFeedback");
BW_REGISTER_TYPE(IButtonFeedback, ScaleFeedback, "ScaleFeedback");

void GraphicTintFeedback::Describe(Fields& fields) {
  fields.Required("_graphic", _graphic);
  fields("_normalColor", _normalColor);
  fields("_pressedColor", _pressedColor);
  fields("_disabledColor", _disabledColor);
}

// Returns a reference so that Store can write through it as well as read; a state other than
// pressed or disabled falls to the normal colour.
Color& GraphicTintFeedback::ColorOf(State state) {
  return state == State::Pressed ? _pressedColor : state == State::Disabled ? _disabledColor : _normalColor;
}

void GraphicTintFeedback::Play(Engine& engine, State state) {
  // The running fade is killed first, so a quick press and release do not leave two tweens pulling
  // the same graphic towards different colours.
  _tween.Kill();
  auto& tween = engine.Service<Tweens>().ToColor(*_graphic, ColorOf(state), 0.1f).SetLink(_graphic->GetObject());
  _tween = tween;
  tween.OnComplete([this] { _tween.Reset(); });
  _currentState = state;
}

void GraphicTintFeedback::Set(State state) {
  _graphic->SetColor(ColorOf(state));
  _currentState = state;
}

void GraphicTintFeedback::Store(State state, Color color) {
  ColorOf(state) = color;
  // The new colour shows at once only if the graphic is in that state; otherwise it is used the
  // next time the state is entered.
  if (_currentState == state && _graphic) _graphic->SetColor(color);
}

void ObjectActiveFeedback::Describe(Fields& fields) {
  fields.Required("_target", _target);
  fields("_normalActive", _normalActive);
  fields("_pressedActive", _pressedActive);
  fields("_disabledActive", _disabledActive);
}

void GraphicMaterialFeedback::Describe(Fields& fields) {
  fields.Required("_graphic", _graphic);
  fields("_normalMaterial", _normalMaterial);
  fields("_pressedMaterial", _pressedMaterial);
  fields("_disabledMaterial", _disabledMaterial);
}

void ImageSpriteFeedback::Describe(Fields& fields) {
  fields.Required("_image", _image);
  fields("_normalSprite", _normalSprite);
  fields("_pressedSprite", _pressedSprite);
  fields("_disabledSprite", _disabledSprite);
}

void ScaleFeedback::Describe(Fields& fields) {
  fields.Required("_target", _target);
  fields("_scaleFactor", _scaleFactor);
  fields("_scaleDuration", _scaleDuration);
}

void ScaleFeedback::To(Engine& engine, float scale) {
  auto& tweens = engine.Service<Tweens>();
  // Without this, a release soon after a press would leave the shrinking and the growing tween
  // running on one target.
  tweens.Kill(_target.Get());
  tweens.Scale(*_target, scale, _scaleDuration);
}

void Button::Describe(Fields& fields) {
  fields("_mode", _mode);
  fields("_firstActionDelay", _firstActionDelay);
  fields("_holdActionRate", _holdActionRate);
  fields("_enabled", _enabled);
  fields("_action", _action);
  fields("_releaseAction", _releaseAction);
  fields("_disabledAction", _disabledAction);
  fields("_buttonFeedback", _buttonFeedback);
}

void Button::Awake() {
  // The search starts at the parent and the nearest ScrollView wins. If none is found, the three
  // drag handlers do nothing.
  for (Object* o = GetObject().Parent(); o; o = o->Parent())
    if (auto* scroll = o->GetComponent<ScrollView>()) {
      _parentScrollRect.Reset(scroll);
      break;
    }
}

void Button::FireAction() {
  // Every press that acts clicks; a refused one answers with its warning instead.
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayClickSfx();
  Fire(Action, _action);
}

void Button::Fire(Event<>& event, const std::vector<ActionRef>& actions) {
  // Subscribers in code hear the event before the described actions are invoked.
  event.Raise();
  for (auto& action : actions) action.Invoke();
}

void Button::PlayEnableAnimation() {
  for (auto& f : _buttonFeedback)
    if (f) f->PlayNormalAnimation(GetEngine());
}
void Button::PlayDisableAnimation() {
  for (auto& f : _buttonFeedback)
    if (f) f->PlayDisableAnimation(GetEngine());
}
void Button::PlayPressAnimation() {
  for (auto& f : _buttonFeedback)
    if (f) f->PlayPressAnimation(GetEngine());
}
void Button::PlayReleaseAnimation() {
  // A button disabled during the press has to settle in its disabled look, not the normal one.
  for (auto& f : _buttonFeedback)
    if (f) _enabled ? f->PlayNormalAnimation(GetEngine()) : f->PlayDisableAnimation(GetEngine());
}

void Button::EndPress() {
  _holdCall.Stop();
  _pointerDown = false;
  _repeating = false;
}

void Button::SetEnabled(bool enabled) {
  if (enabled == _enabled) return;
  _enabled = enabled;
  if (enabled) {
    PlayEnableAnimation();
  } else if (_pointerDown) {
    // A button disabled in mid-press still sends its release. _enabled is already false here, so
    // the release animation shows the disabled look, and EndPress makes the later pointer-up do
    // nothing.
    if (_mode == ButtonMode::OnDownAndRelease) FireRelease();
    PlayReleaseAnimation();
    EndPress();
  } else {
    PlayDisableAnimation();
  }
  _pointerHover = false;
  OnEnableChange.Raise();
}

void Button::OnPointerDown(PointerEventData&) {
  // A press never inherits the timers of the one before.
  _holdCall.Stop();
  _repeating = false;
  if (_enabled) {
    PlayPressAnimation();
    if (_mode == ButtonMode::OnDown || _mode == ButtonMode::OnDownAndRelease) {
      FireAction();
    } else if (_mode == ButtonMode::OnHold) {
      // The first action waits for _firstActionDelay and the following ones for _holdActionRate. A
      // press let go over the button before the first delay ends still acts once, from
      // OnPointerUp.
      _holdCall = GetEngine().Service<Routines>().Delay(GetObject(), _firstActionDelay, [this] { HoldStart(); });
    }
  } else if (_mode != ButtonMode::OnClick) {
    // The other modes answer a disabled press immediately; OnClick waits for a release over the
    // button, in OnPointerUp.
    FireDisabled();
  }
  _pointerDown = _pointerHover = true;
}

void Button::HoldStart() {
  if (!_pointerDown || !_pointerHover) return;
  _repeating = true;
  FireAction();
  _holdCall = GetEngine().Service<Routines>().Delay(GetObject(), _holdActionRate, [this] { Repeat(); });
}

void Button::Repeat() {
  if (!_pointerDown) {
    _repeating = false;
    return;
  }
  // If the pointer is outside when a tick comes, no further call is scheduled and the repeats end
  // for this press. Leaving and returning between two ticks does not interrupt them.
  if (!_pointerHover || !_repeating) return;
  FireAction();
  _holdCall = GetEngine().Service<Routines>().Delay(GetObject(), _holdActionRate, [this] { Repeat(); });
}

void Button::OnPointerUp(PointerEventData&) {
  // A press already ended by SetEnabled, a drag or OnDisable has cleared _pointerDown, so lifting
  // the pointer must not act again.
  if (!_pointerDown) return;
  const bool hover = _pointerHover;
  // The press ends before any action runs, so a handler that disables the button finds no press in
  // progress and does not set off a second release.
  EndPress();
  if (_enabled) {
    if (_mode == ButtonMode::OnDownAndRelease) {
      FireRelease();
    } else if (hover && (_mode == ButtonMode::OnClick || _mode == ButtonMode::OnHold)) {
      FireAction();
    }
    PlayReleaseAnimation();
  } else if (hover && _mode == ButtonMode::OnClick) {
    FireDisabled();
  }
  _pointerHover = false;
}

void Button::OnPointerEnter(PointerEventData&) {
  if (_enabled && !_dragging && _pointerDown && !_pointerHover) {
    // In this mode sliding off the button sends a release and sliding back counts as a new press;
    // the other modes only change their look.
    if (_mode == ButtonMode::OnDownAndRelease) FireAction();
    PlayPressAnimation();
  }
  _pointerHover = true;
}

void Button::OnPointerExit(PointerEventData&) {
  if (_enabled && !_dragging && _pointerDown && _pointerHover) {
    if (_mode == ButtonMode::OnDownAndRelease) FireRelease();
    PlayReleaseAnimation();
  }
  _pointerHover = false;
}

void Button::OnBeginDrag(PointerEventData& data) {
  if (!_parentScrollRect) return;
  if (_pointerDown && _pointerHover) {
    if (!_enabled) {
      // Dropping the press also keeps a disabled OnClick button from sending its disabled action
      // once the scroll is over.
      EndPress();
      _pointerHover = false;
    } else if (_mode != ButtonMode::OnDownAndRelease) {
      // The press becomes a scroll: no action at release.
      EndPress();
      _pointerHover = false;
      PlayReleaseAnimation();
    }
  }
  _parentScrollRect->OnBeginDrag(data);
  _dragging = false;
}

void Button::OnDrag(PointerEventData& data) {
  if (!_parentScrollRect) return;
  _parentScrollRect->OnDrag(data);
  _dragging = true;
}

void Button::OnEndDrag(PointerEventData& data) {
  if (!_parentScrollRect) return;
  // OnPointerExit sends no release while _dragging is set, so a press that was dragged off the
  // button and is still down gets its release here.
  if (_mode == ButtonMode::OnDownAndRelease && _pointerDown && !_pointerHover) {
    FireRelease();
    PlayReleaseAnimation();
  }
  _parentScrollRect->OnEndDrag(data);
}

void Button::OnEnable() {
  for (auto& f : _buttonFeedback)
    if (f) _enabled ? f->SetAsNormal(GetEngine()) : f->SetAsDisabled(GetEngine());
}

void Button::OnDisable() {
  // A button switched off in mid-press still sends its release, so whatever the press started can
  // be stopped.
  if (_pointerDown && _mode == ButtonMode::OnDownAndRelease) FireRelease();
  EndPress();
  _pointerHover = false;
}

}  // namespace bw::presentation
