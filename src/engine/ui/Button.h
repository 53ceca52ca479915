// Button: the plain button. Tints its target graphic (or swaps its sprite) for the normal, pressed and disabled
// states, and on a press released over it raises OnClick and runs the actions content bound to it.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/content/ActionRef.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

namespace bw {

enum class ButtonState { Normal, Pressed, Disabled };
BW_ENUM_NAMES(ButtonState, "Normal", "Pressed", "Disabled")

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  void Describe(Fields& fields) override;

  Event<> OnClick;

  // Own setting; the button also reads as not interactable when a parent group switched interaction off.
  bool Interactable() const;
  void SetInteractable(bool interactable);
  ButtonState State() const { return _state; }

  // The graphic that shows the state (defaults to one on the button's own object).
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  void SetColors(Color normal, Color pressed, Color disabled);
  // Sprites for a sprite graphic target; null keeps the current one.
  void SetSprites(Sprite* normal, Sprite* pressed, Sprite* disabled);
  // Actions run on click after OnClick, in order.
  void AddAction(ActionRef action) { _actions.push_back(std::move(action)); }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Shows the state; called whenever it changes.
  virtual void Show(ButtonState state);

 private:
  ButtonState Evaluate() const;
  void Refresh();

  bool _interactable = true;
  bool _tint = true;
  Color _normalColor{1, 1, 1, 1};
  Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Ref<Graphic> _target;  // empty: a graphic on the button's own object
  AssetRef<Sprite> _pressedSprite, _disabledSprite;
  Handle<Sprite> _sprites[3];
  std::vector<ActionRef> _actions;
  bool _down = false;
  bool _hover = false;
  ButtonState _state = ButtonState::Normal;
  bool _shown = false;
};

}  // namespace bw
