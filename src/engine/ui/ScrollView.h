// ScrollView: drags a content rectangle inside a clipping viewport, springs back past its edges (or stops at
// them), and glides on after release.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"

namespace bw {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };
BW_ENUM_NAMES(ScrollMovement, "Unrestricted", "Elastic", "Clamped")

class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  void Describe(Fields& fields) override;

  Object* Content() const;
  void SetContent(Object* content) { _content = content; }
  // The clipping rectangle; the scroll view's own object unless content names another.
  Object* Viewport() const;
  void SetViewport(Object* viewport);
  void SetDirections(bool horizontal, bool vertical);
  void SetMovement(ScrollMovement movement) { _movement = movement; }
  void SetInertia(bool inertia) { _inertia = inertia; }
  glm::vec2 Velocity() const { return _velocity; }
  void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
  void StopMovement() { _velocity = {0, 0}; }
  bool Dragging() const { return _dragging; }

  // 0 at the left or bottom, 1 at the right or top; content no larger than the view reads 0.
  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  Event<glm::vec2> OnValueChanged;  // the normalised position

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // The content's and the view's bounds in the viewport's space; content smaller than the view is grown to
  // it around the content's pivot, so it rests on that side.
  void Bounds(Rect& content, Rect& view) const;
  // How far content moved by delta would have to move back to sit inside the view.
  glm::vec2 Offset(glm::vec2 delta) const;
  void SetContentPosition(glm::vec2 position);

  std::string _contentPath = "Content";
  std::string _viewportPath;
  Handle<Object> _content;
  Handle<Object> _viewport;
  bool _axes[2] = {false, true};
  ScrollMovement _movement = ScrollMovement::Elastic;
  float _elasticity = 0.1f;  // seconds to spring back
  bool _inertia = true;
  float _decelerationRate = 0.135f;  // velocity kept after one second
  bool _dragging = false;
  int _pointer = -1;
  glm::vec2 _pointerStart{0, 0};
  glm::vec2 _contentStart{0, 0};
  glm::vec2 _previous{0, 0};
  glm::vec2 _velocity{0, 0};
  glm::vec2 _lastNormalized{-1, -1};
};

}  // namespace bw
