// Button: the game's touch button, in place of the engine's plain one: actions on click, on down, on down and
// release, or on hold with repeats; a separate action for presses while disabled; drags handed on to the
// scroll view around it; and feedback components driven through normal, pressed and disabled.
#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/content/ActionRef.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {
// Offers five interchangeable looks behind one interface and a button that owns a list of them.
// Each look maps the same three states onto its own target: a colour, an active flag, a material,
// a sprite or a scale. Switches with no in-between apply the same value from Play and Set, tint
// gives the two separate paths, and scale sends both through one method. The button's outcomes are
// paired as a code event and a content action list, joined in Fire. A look's target must be bound
// before use, since the inline paths dereference it unchecked.
class ScrollView;
}

namespace bw::presentation {

// One look of a button's states; Play animates towards a state, Set applies it at once.
class IButtonFeedback : public Describable {
 public:
  // The engine is passed in because a feedback is a plain object rather than a component. Tint and
  // scale forward it to their animations; the instant looks ignore it.
  virtual void PlayNormalAnimation(Engine& engine) = 0;
  virtual void PlayPressAnimation(Engine& engine) = 0;
  virtual void PlayDisableAnimation(Engine& engine) = 0;
  virtual void SetAsNormal(Engine& engine) = 0;
  virtual void SetAsPressed(Engine& engine) = 0;
  virtual void SetAsDisabled(Engine& engine) = 0;
};

// Both Play and Set take a State rather than a colour, so the six overrides are only a mapping
// onto it. A new state has to be added to the enum, the overrides and ColorOf together.
class GraphicTintFeedback : public IButtonFeedback {
 public:
  enum class State { Normal = 0, Pressed = 1, Disabled = 2 };
  void Describe(Fields& fields) override;
  void PlayNormalAnimation(Engine& engine) override { Play(engine, State::Normal); }
  void PlayPressAnimation(Engine& engine) override { Play(engine, State::Pressed); }
  void PlayDisableAnimation(Engine& engine) override { Play(engine, State::Disabled); }
  void SetAsNormal(Engine&) override { Set(State::Normal); }
  void SetAsPressed(Engine&) override { Set(State::Pressed); }
  void SetAsDisabled(Engine&) override { Set(State::Disabled); }
  Graphic* GetGraphic() const { return _graphic.Get(); }
  void SetGraphic(Graphic* graphic) { _graphic.Set(graphic); }
  // The colour setters go through Store, which is told the state as well as the colour.
  // SetCurrentAsNormal and its siblings write the field directly, as the graphic already shows the
  // colour they record.
  void SetNormalColor(Color color) { Store(State::Normal, color); }
  void SetPressedColor(Color color) { Store(State::Pressed, color); }
  void SetDisabledColor(Color color) { Store(State::Disabled, color); }
  void SetCurrentAsNormal() { CopyCurrent(_normalColor); }
  void SetCurrentAsPressed() { CopyCurrent(_pressedColor); }
  void SetCurrentAsDisabled() { CopyCurrent(_disabledColor); }
  // Kills the tween and nothing more: _currentState keeps the state last recorded, even if the
  // graphic stopped between two colours.
  void KillTween() { _tween.Kill(); }
  State CurrentState() const { return _currentState; }

 private:
  Color& ColorOf(State state);
  void Play(Engine& engine, State state);
  void Set(State state);
  void Store(State state, Color color);
  // Needs a bound graphic. It records whatever colour shows at that moment, so a capture during a
  // tween can store an in-between value, such as 0.75 for a channel on its way from 1 to 0.5.
  void CopyCurrent(Color& into) { into = _graphic->GetColor(); }
  Ref<Graphic> _graphic;
  Color _normalColor{1, 1, 1, 1};
  // The defaults differ in kind: pressed halves the colour channels and stays opaque, while
  // disabled keeps white and halves the alpha.
  Color _pressedColor{0.5f, 0.5f, 0.5f, 1};
  Color _disabledColor{1, 1, 1, 0.5f};
  TweenHandle _tween;
  State _currentState = State::Normal;
};

// Being active has no in-between, so Play and Set do the same and take effect at once.
class ObjectActiveFeedback : public IButtonFeedback {
 public:
  void Describe(Fields& fields) override;
  void PlayNormalAnimation(Engine&) override { Apply(_normalActive); }
  void PlayPressAnimation(Engine&) override { Apply(_pressedActive); }
  void PlayDisableAnimation(Engine&) override { Apply(_disabledActive); }
  void SetAsNormal(Engine&) override { Apply(_normalActive); }
  void SetAsPressed(Engine&) override { Apply(_pressedActive); }
  void SetAsDisabled(Engine&) override { Apply(_disabledActive); }
  void SetCurrentAsNormal() { CopyCurrent(_normalActive); }
  void SetCurrentAsPressed() { CopyCurrent(_pressedActive); }
  void SetCurrentAsDisabled() { CopyCurrent(_disabledActive); }

 private:
  void Apply(bool active) { _target->SetActive(active); }
  // Reads the target's own flag, the same one Apply writes, so a captured state can be put back
  // exactly.
  void CopyCurrent(bool& into) { into = _target->ActiveSelf(); }
  Ref<Object> _target;
  // With all three true the target stays active in every state; at least one must be turned off,
  // by content or by a capture, before this look shows any change.
  bool _normalActive = true, _pressedActive = true, _disabledActive = true;
};

// Draws the graphic with the state's material; a state without one draws the graphic's own looks.
class GraphicMaterialFeedback : public IButtonFeedback {
 public:
  void Describe(Fields& fields) override;
  void PlayNormalAnimation(Engine&) override { Apply(_normalMaterial.Get()); }
  void PlayPressAnimation(Engine&) override { Apply(_pressedMaterial.Get()); }
  void PlayDisableAnimation(Engine&) override { Apply(_disabledMaterial.Get()); }
  void SetAsNormal(Engine&) override { Apply(_normalMaterial.Get()); }
  void SetAsPressed(Engine&) override { Apply(_pressedMaterial.Get()); }
  void SetAsDisabled(Engine&) override { Apply(_disabledMaterial.Get()); }
  void SetCurrentAsNormal() { CopyCurrent(_normalMaterial); }
  void SetCurrentAsPressed() { CopyCurrent(_pressedMaterial); }
  void SetCurrentAsDisabled() { CopyCurrent(_disabledMaterial); }
  // Replaces the graphic and all three materials together but draws nothing itself: the new look
  // appears with the next Play or Set call.
  void Set(SpriteGraphic* graphic, Material* normal, Material* pressed, Material* disabled) {
    _graphic.Set(graphic);
    _normalMaterial.Set(normal);
    _pressedMaterial.Set(pressed);
    _disabledMaterial.Set(disabled);
  }

 private:
  void Apply(Material* material) { _graphic->SetMaterial(material); }
  // Capture only while the graphic shows the wanted look. Capturing normal while the pressed
  // material is on would leave both states with the same material.
  void CopyCurrent(AssetRef<Material>& into) { into.Set(_graphic->GetMaterial()); }
  Ref<SpriteGraphic> _graphic;
  AssetRef<Material> _normalMaterial, _pressedMaterial, _disabledMaterial;
};

// There is no fallback between states: each hands its own sprite to the image, so a state left
// unset does not borrow the normal one.
class ImageSpriteFeedback : public IButtonFeedback {
 public:
  void Describe(Fields& fields) override;
  void PlayNormalAnimation(Engine&) override { Apply(_normalSprite.Get()); }
  void PlayPressAnimation(Engine&) override { Apply(_pressedSprite.Get()); }
  void PlayDisableAnimation(Engine&) override { Apply(_disabledSprite.Get()); }
  void SetAsNormal(Engine&) override { Apply(_normalSprite.Get()); }
  void SetAsPressed(Engine&) override { Apply(_pressedSprite.Get()); }
  void SetAsDisabled(Engine&) override { Apply(_disabledSprite.Get()); }
  void SetCurrentAsNormal() { CopyCurrent(_normalSprite); }
  void SetCurrentAsPressed() { CopyCurrent(_pressedSprite); }
  void SetCurrentAsDisabled() { CopyCurrent(_disabledSprite); }

 private:
  void Apply(Sprite* sprite) { _image->SetSprite(sprite); }
  void CopyCurrent(AssetRef<Sprite>& into) { into.Set(_image->GetSprite()); }
  Ref<Image> _image;
  AssetRef<Sprite> _normalSprite, _pressedSprite, _disabledSprite;
};

class ScaleFeedback : public IButtonFeedback {
 public:
  void Describe(Fields& fields) override;
  void PlayNormalAnimation(Engine& engine) override { To(engine, 1); }
  void PlayPressAnimation(Engine& engine) override { To(engine, _scaleFactor); }
  void PlayDisableAnimation(Engine& engine) override { To(engine, 1); }
  // The Set operations animate too.
  void SetAsNormal(Engine& engine) override { To(engine, 1); }
  // A press goes to the factor and the other two states to 1, so with the default 0.9 the target
  // moves between 0.9 and 1. Normal and disabled look alike here, and telling them apart takes
  // another feedback beside this one.
  void SetAsPressed(Engine& engine) override { To(engine, _scaleFactor); }
  void SetAsDisabled(Engine& engine) override { To(engine, 1); }

 private:
  void To(Engine& engine, float scale);
  Ref<Object> _target;
  float _scaleFactor = 0.9f;
  float _scaleDuration = 0.1f;
};

// Feedbacks belong to the button through unique_ptr and are destroyed with it. The surrounding
// scroll view is held by a handle and is not owned.
class Button : public SerializedUiBehaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IBeginDragHandler,
               public IDragHandler,
               public IEndDragHandler {
 public:
  enum class ButtonMode { OnClick = 0, OnDown = 1, OnDownAndRelease = 2, OnHold = 3 };

  void Describe(Fields& fields) override;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  ButtonMode Mode() const { return _mode; }
  // Only stores the mode; it neither ends a press in progress nor touches a pending hold call.
  void SetMode(ButtonMode mode) { _mode = mode; }
  // Code listeners; content binds its actions by name.
  Event<> Action;
  Event<> ReleaseAction;
  Event<> DisabledAction;
  Event<> OnEnableChange;
  // Gives direct access to the owned list. Adding a feedback through it does not apply the
  // button's present state to the newcomer, and removing one destroys it unless the caller moves
  // it out first.
  std::vector<std::unique_ptr<IButtonFeedback>>& ButtonFeedback() { return _buttonFeedback; }

  void PlayEnableAnimation();
  void PlayDisableAnimation();
  void PlayPressAnimation();
  void PlayReleaseAnimation();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Takes the code event and the content actions as a pair, so both kinds of listener are served
  // from one place. Release and disabled presses differ only in the pair they pass.
  void Fire(Event<>& event, const std::vector<ActionRef>& actions);
  void FireAction();
  void FireRelease() { Fire(ReleaseAction, _releaseAction); }
  void FireDisabled() { Fire(DisabledAction, _disabledAction); }
  void HoldStart();
  void Repeat();
  // The end of a press stops its pending hold start and repeats, so a new press starts its own chain.
  void EndPress();

  ButtonMode _mode = ButtonMode::OnClick;
  float _firstActionDelay = 0.5f;
  float _holdActionRate = 0.1f;
  bool _enabled = true;
  std::vector<ActionRef> _action, _releaseAction, _disabledAction;
  std::vector<std::unique_ptr<IButtonFeedback>> _buttonFeedback;
  Handle<ScrollView> _parentScrollRect;
  bool _pointerDown = false, _pointerHover = false, _repeating = false, _dragging = false;
  // A single handle serves the whole hold, so it can track one call at a time.
  RoutineHandle _holdCall;
};

// The names follow the enumerators' order, 0 to 3; a new mode must be added in the same position
// in both lists.
BW_ENUM_NAMES(Button::ButtonMode, "OnClick", "OnDown", "OnDownAndRelease", "OnHold")

}  // namespace bw::presentation
