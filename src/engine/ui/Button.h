// Button: the plain button. Tints its target graphic for the normal, pressed and disabled states and raises
// OnClick when a press is released over it.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

namespace bw {

enum class ButtonState { Normal, Pressed, Disabled };
BW_ENUM_NAMES(ButtonState, "Normal", "Pressed", "Disabled")

// A graphic that can show another sprite, for buttons that swap sprites instead of tinting.
struct ISpriteTarget {
  virtual ~ISpriteTarget() = default;
  virtual void SetSprite(Sprite* sprite) = 0;
};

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
  // Sprites for a target that can swap them; null keeps the current one.
  void SetSprites(Sprite* normal, Sprite* pressed, Sprite* disabled);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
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
  std::string _targetPath;  // relative to the button's object; empty means the object itself
  Handle<Graphic> _target;
  Handle<Sprite> _sprites[3];
  bool _down = false;
  bool _hover = false;
  ButtonState _state = ButtonState::Normal;
  bool _shown = false;
};

}  // namespace bw
