// Object: a named node of a scene tree with a transform or UI rectangle, tags and components.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Owner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace bw {

class Scene;
class Engine;

class Object : public Owner {
 public:
  ~Object() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Scene& GetScene() const { return *_scene; }
  Engine& GetEngine() const;
  // "Root/Child/Name" within the scene.
  std::string Path() const;

  // --- hierarchy
  Object* Parent() const { return _parent; }
  const std::vector<std::unique_ptr<Object>>& Children() const { return _children; }
  size_t ChildCount() const { return _children.size(); }
  Object* Child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
  // A descendant by relative path "A/B/C"; ".." climbs. Null when absent.
  Object* Find(std::string_view path) const;
  Object* CreateChild(std::string name, bool rect = false);
  // Moves this object under parent (null: scene root); keepWorld keeps its place on screen.
  void SetParent(Object* parent, bool keepWorld = false);
  // Room for this many children, so that moving them under it later (a slot filled from a pool) takes none.
  void ReserveChildren(size_t count) { _children.reserve(count); }
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Object& ancestor) const;

  // --- activity
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // --- tags and layers
  const std::vector<std::string>& Tags() const { return _tags; }
  bool HasTag(std::string_view tag) const;
  void AddTag(std::string tag);
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  // --- components
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // Adds a component made elsewhere (content loading); returns it.
  Component& Attach(std::unique_ptr<Component> component);
  // The kinds of component that walks over the whole tree look for, held by any of this object's components: an
  // object without them is passed by without reading its components. kTakesRays: it blocks input or holds a
  // graphic that is a ray target.
  static constexpr uint8_t kHoldsGraphic = 1, kHoldsSortGroup = 2, kHoldsRaycastFilter = 4, kTakesRays = 8;
  uint8_t ComponentKinds() const { return _kinds; }
  // Whether this object or one below it may take rays, active or not: a ray cast passes a subtree without any by.
  // It only ever says "may", so it is set at once and left set until the object goes.
  bool RaysBelow() const { return _raysBelow; }
  // A graphic of this object, of this sorting order, has just become a ray target, or it blocks input.
  void NoteRayTaker(int sorting = 0);
  // The highest order that a sort group on this object or below it has held (SortCeiling), and the highest
  // sorting order that what took rays there has had (SortingCeiling), or kNoSort: a ray cast for the top passes by a
  // subtree that cannot draw over what it has found. They only ever rise.
  static constexpr int kNoSort = -2147483647 - 1;
  int SortCeiling() const { return _sortCeiling; }
  int SortingCeiling() const { return _sortingCeiling; }
  // A sort group of this object has this order now.
  void NoteSortOrder(int order);
  // A graphic of this object that takes rays has this sorting order now.
  void NoteSortingOrder(int sorting);
  // Something this object's ray casts hit by has changed otherwise than by a move: a graphic's own hit rectangle.
  void NoteHitChanged();
  // Bounds in this object's space of every point at which it may take rays (OwnHitBounds) and at which it or an
  // active object below it may (HitBounds), active or not itself: a ray cast passes by what holds none of its
  // points. Kept until something under it moves in it, turns on or changes what it hits; empty where none may.
  const Rect& HitBounds() const;
  const Rect& OwnHitBounds() const {
    HitBounds();
    return _ownHitBounds;
  }
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Graphic>) {
      if (!(_kinds & kHoldsGraphic)) return nullptr;
    } else if constexpr (std::is_same_v<T, SortGroup>) {
      if (!(_kinds & kHoldsSortGroup)) return nullptr;
    }
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = ComponentCast<T>(*c)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : _children)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = ComponentCast<T>(*c)) out.push_back(t);
    for (auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->_parent)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // --- placement: a plain transform, or a UI rectangle when IsRect()
  bool IsRect() const { return _isRect; }
  void MakeRect();
  glm::vec3 LocalPosition() const;
  float LocalDepth() const { return _position.z; }  // the local z, without placing a rectangle
  void SetLocalPosition(glm::vec3 position);
  float LocalRotation() const { return _rotation; }  // degrees about z
  void SetLocalRotation(float degrees);
  glm::vec2 LocalScale() const { return _scale; }
  void SetLocalScale(glm::vec2 scale);
  glm::vec3 Position() const;  // world
  void SetPosition(glm::vec3 world);
  float Rotation() const;
  const Affine& LocalToWorld() const;
  Affine WorldToLocal() const { return LocalToWorld().Inverse(); }

  // UI rectangle (valid when IsRect(); a plain object reads a zero rectangle).
  const RectData& RectSettings() const { return _rectData; }
  void SetRectSettings(const RectData& data);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);
  void SetAnchoredPosition(glm::vec2 position);
  glm::vec2 AnchoredPosition() const { return _rectData.anchoredPosition; }
  void SetSizeDelta(glm::vec2 size);
  glm::vec2 SizeDelta() const { return _rectData.sizeDelta; }
  // Sets the size along one axis (0 x, 1 y) whatever the anchors.
  void SetSize(int axis, float size);
  // The rectangle in local space, its pivot at the origin.
  Rect LocalRect() const;
  glm::vec2 Size() const { return LocalRect().Size(); }
  // The rectangle's four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void WorldCorners(glm::vec2 out[4]) const;
  // Axis-aligned bounds of the world corners.
  Rect WorldBounds() const;

  // --- visuals shared down the tree
  // Multiplies the alpha of everything drawn under this object (a group alpha).
  float GroupAlpha() const { return _groupAlpha; }
  void SetGroupAlpha(float alpha);
  float EffectiveAlpha() const;
  // Blocks pointer input to what lies behind, even when fully transparent.
  bool BlocksInput() const { return _blocksInput; }
  void SetBlocksInput(bool blocks);
  // Children are clipped to this object's rectangle.
  bool Clips() const { return _clips; }
  void SetClips(bool clips);
  bool Interactable() const;  // false when any ancestor group switched interaction off
  void SetInteractable(bool interactable) { _interactable = interactable; }

  bool IsDestroying() const { return _destroying; }
  bool IsPersistent() const;

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  Object(Scene& scene, std::string name, bool rect);
  void UpdateActivity(bool parentActive);
  void ComputeWorld() const;
  Rect ParentRect() const;
  void Construct();  // runs the deferred life cycle of content-built trees
  void ChangeRectNotify();
  void CountKinds();  // again, after a component left
  // Marks the cached world matrices (and rectangles) of this subtree stale. A stale object's subtree is stale
  // already, so the marking stops there.
  // kChildMoved: only the placed bounds of the children in the moved list may have changed.
  static constexpr uint8_t kWorldStale = 1, kRectStale = 2, kBoundsStale = 4, kPlacedStale = 8, kChildMoved = 16;
  void Moved(uint8_t stale);
  void MarkMoved(uint8_t stale);
  void NoteRaysBelow();
  // A child's placed bounds may have changed: it joins the moved list, and the parents learn that this one may have.
  void NoteChildChanged(const Object& child);
  void ComputeHitBounds() const;
  // Unites the moved children's new placed bounds with the union kept.
  void UpdateHitBounds() const;
  void FinishHitBounds() const;
  // The next child of the moved list, taken off it (null when it is empty).
  const Object* TakeMoved() const;
  void ForgetMoved() const;
  // Leaves the parent's moved list, before the parent lets go of this object.
  void LeaveParentBounds();
  // HitBounds taken through this object's placement in its parent, which the parent's unite.
  const Rect& PlacedHitBounds() const;

  Scene* _scene;
  std::string _name;
  Object* _parent = nullptr;
  std::vector<std::unique_ptr<Object>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::string> _tags;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _constructed = false;
  bool _destroying = false;
  bool _isRect = false;
  bool _blocksInput = false;
  bool _clips = false;
  bool _interactable = true;
  uint8_t _kinds = 0;
  bool _raysBelow = false;
  int _sortCeiling = kNoSort, _sortingCeiling = kNoSort;
  float _groupAlpha = 1;
  glm::vec3 _position{0, 0, 0};  // plain transforms only; rectangles derive theirs
  float _rotation = 0;
  glm::vec2 _scale{1, 1};
  RectData _rectData;
  // The world matrix and the rectangle follow the parents' up the tree: kept until this object or a parent moves.
  // They are worked out parents first, so an object whose cache holds has parents whose caches hold.
  mutable Affine _world;
  mutable Rect _rect;
  mutable uint8_t _stale = kWorldStale | kRectStale | kBoundsStale | kPlacedStale;
  // The hit bounds hold their children's as each is placed, and are worked out only where something below may
  // take rays. A move or a change marks them stale up the parents to the first that is stale already: above it,
  // they are stale too or left it out, as it was off when they were worked out (turning it on marks its parent). A
  // resize marks the subtree's; there a stale rectangle goes with stale bounds, so the marking stops as before.
  // Each child keeps its bounds as placed in its parent until it moves or they change, so a parent whose one child
  // of many walks unites the others' without placing them again.
  // The children's part is kept apart, unclipped (_belowBounds). A child that moves joins its parent's moved list
  // (_firstMoved, chained through _nextMoved), and only those are placed again.
  mutable Rect _hitBounds, _ownHitBounds, _placedHitBounds, _belowBounds;
  mutable const Object* _firstMoved = nullptr;
  mutable const Object* _nextMoved = nullptr;
  mutable bool _queued = false;
};

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroyed && _object && _object->ActiveInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
  return _object->GetComponent<T>();
}

}  // namespace bw
