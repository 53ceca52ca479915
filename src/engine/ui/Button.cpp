// Button: press tracking and the state look.
#include "engine/ui/Button.h"

#include "engine/render/SpriteGraphic.h"
#include "engine/scene/Object.h"

namespace bw {

// Pointer events only set the _down and _hover flags; Refresh combines them with the interactable
// setting into one state and calls Show when that state differs from the last one shown. Polling
// it from Update is therefore cheap. Setters that change colors, sprites or the target clear
// _shown first, because the state alone would not reveal such a change.
BW_COMPONENT(Button, "Button");

void Button::Describe(Fields& fields) {
  fields("interactable", _interactable);
  fields("tint", _tint);
  fields("normalColor", _normalColor);
  fields("pressedColor", _pressedColor);
  fields("disabledColor", _disabledColor);
  fields("targetGraphic", _target);
  fields("pressedSprite", _pressedSprite);
  fields("disabledSprite", _disabledSprite);
  fields("onClick", _actions);
}

void Button::Awake() {
  // Slots follow the order of ButtonState (0 normal, 1 pressed, 2 disabled), since Show indexes
  // them by the state's value.
  if (_pressedSprite) _sprites[1] = _pressedSprite.Get();
  if (_disabledSprite) _sprites[2] = _disabledSprite.Get();
  if (auto* sprites = dynamic_cast<SpriteGraphic*>(TargetGraphic()); sprites && !_sprites[0])
    _sprites[0] = sprites->GetSprite();
}

bool Button::Interactable() const { return _interactable && GetObject().Interactable(); }

void Button::SetInteractable(bool interactable) {
  _interactable = interactable;
  // Forgets the press, so switching back on while the pointer is still held shows Normal, not
  // Pressed.
  if (!interactable) _down = false;
  Refresh();
}

Graphic* Button::TargetGraphic() const {
  if (_target) return _target.Get();
  // A path that is set but does not resolve yields null instead of falling back to the button's
  // own graphic.
  return _target.Path().empty() ? GetObject().GetComponent<Graphic>() : nullptr;
}

void Button::SetTargetGraphic(Graphic* graphic) {
  _target.Set(graphic);
  _shown = false;
  Refresh();
}

void Button::SetColors(Color normal, Color pressed, Color disabled) {
  _normalColor = normal;
  _pressedColor = pressed;
  _disabledColor = disabled;
  _shown = false;
  Refresh();
}

void Button::SetSprites(Sprite* normal, Sprite* pressed, Sprite* disabled) {
  _sprites[0] = normal;
  _sprites[1] = pressed;
  _sprites[2] = disabled;
  _shown = false;
  Refresh();
}

ButtonState Button::Evaluate() const {
  if (!Interactable()) return ButtonState::Disabled;
  // Leaving while held clears only _hover, so the look goes to Normal and returns to Pressed when
  // the pointer slides back.
  return _down && _hover ? ButtonState::Pressed : ButtonState::Normal;
}

void Button::Refresh() {
  // Nothing is recorded while inactive; OnEnable clears _shown and so forces a fresh draw.
  if (!GetObject().ActiveInHierarchy()) return;
  const ButtonState state = Evaluate();
  if (_shown && state == _state) return;
  _state = state;
  _shown = true;
  Show(state);
}

void Button::Show(ButtonState state) {
  Graphic* graphic = TargetGraphic();
  if (!graphic) return;
  if (_tint)
    graphic->SetColor(state == ButtonState::Pressed    ? _pressedColor
                      : state == ButtonState::Disabled ? _disabledColor
                                                       : _normalColor);
  if (auto* swap = dynamic_cast<SpriteGraphic*>(graphic)) {
    if (Sprite* sprite = _sprites[static_cast<int>(state)].Get()) swap->SetSprite(sprite);
  }
}

void Button::OnEnable() {
  _shown = false;
  Refresh();
}

void Button::OnDisable() {
  _down = false;
  _hover = false;
}

// A parent group may switch interaction off without telling the button.
void Button::Update() { Refresh(); }

void Button::OnPointerDown(PointerEventData&) {
  _down = Interactable();
  _hover = true;
  Refresh();
}

void Button::OnPointerUp(PointerEventData&) {
  _down = false;
  Refresh();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!Interactable()) return;
  OnClick.Raise();
  // Copied after OnClick has run, so actions its handlers add still take part in this click.
  auto actions = _actions;  // an action may rebind this button
  for (auto& action : actions)
    if (!action.Invoke()) Log::Warn(Engine::Origin(*this), "click action " + action.ActionName() + " is not bound");
}

void Button::OnPointerEnter(PointerEventData&) {
  _hover = true;
  Refresh();
}

void Button::OnPointerExit(PointerEventData&) {
  _hover = false;
  Refresh();
}

}  // namespace bw
