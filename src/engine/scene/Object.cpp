// Scene objects: hierarchy, activity, components and placement.
#include "engine/scene/Object.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <glm/common.hpp>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace bw {
namespace {
uint8_t KindsOf(Component& c) {
  return static_cast<uint8_t>(
      (c.AsGraphic() ? Object::kHoldsGraphic : 0) | (c.AsSortGroup() ? Object::kHoldsSortGroup : 0) |
      (c.AsRaycastFilter() ? Object::kHoldsRaycastFilter : 0) | (c.TakesRays() ? Object::kTakesRays : 0));
}

constexpr float kFar = std::numeric_limits<float>::infinity();
const Rect kNoHits{{kFar, kFar}, {-kFar, -kFar}};
// Below an object shrunk to nothing a ray cast reads the world's space for its own, as the inverse is the
// identity: bounds in the space above cannot tell where it hits.
const Rect kAnywhere{{-kFar, -kFar}, {kFar, kFar}};

bool Empty(const Rect& r) { return !(r.min.x <= r.max.x && r.min.y <= r.max.y); }

// Bitwise, so that a setter given what it holds leaves every cache as it is.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(glm::vec2 a, glm::vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

void Unite(Rect& bounds, const Rect& other) {
  bounds.min = glm::min(bounds.min, other.min);
  bounds.max = glm::max(bounds.max, other.max);
}

// Adds the bounds of a rectangle taken through a placement.
void Include(Rect& bounds, const Affine& place, const Rect& local) {
  if (Empty(local)) return;
  if (local.max.x == kFar || place.a * place.d - place.b * place.c == 0) {
    bounds = kAnywhere;
    return;
  }
  const glm::vec2 c[4] = {place.Apply(local.min), place.Apply({local.min.x, local.max.y}), place.Apply(local.max),
                          place.Apply({local.max.x, local.min.y})};
  Rect r{c[0], c[0]};
  for (const glm::vec2& p : c) Unite(r, {p, p});
  // A point on the edge, taken into a child's space through the world, may land a rounding inside: room for it.
  const glm::vec2 room = (glm::abs(r.min) + glm::abs(r.max) + 1.f) * 1e-3f;
  Unite(bounds, {r.min - room, r.max + room});
}
}  // namespace

Object::Object(Scene& scene, std::string name, bool rect) : _scene(&scene), _name(std::move(name)), _isRect(rect) {}

Object::~Object() {
  EndLife();
  _children.clear();
  _components.clear();
}

Engine& Object::GetEngine() const { return _scene->GetEngine(); }

std::string Object::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at->_parent;
      continue;
    }
    const Object* next = nullptr;
    for (auto& child : at->_children)
      if (child->_name == part && !child->_destroying) {
        next = child.get();
        break;
      }
    at = next;
  }
  return const_cast<Object*>(at);
}

Object* Object::CreateChild(std::string name, bool rect) {
  std::unique_ptr<Object> child(new Object(*_scene, std::move(name), rect));
  Object* raw = child.get();
  raw->_parent = this;
  raw->_constructed = _constructed;
  _children.push_back(std::move(child));
  if (_constructed) raw->UpdateActivity(_activeInHierarchy);
  return raw;
}

bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* o = _parent; o; o = o->_parent)
    if (o == &ancestor) return true;
  return false;
}

void Object::SetParent(Object* parent, bool keepWorld) {
  if (parent == _parent && (!parent || parent->_scene == _scene)) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("Object", "cannot parent " + Path() + " under its own descendant");
    return;
  }
  const Affine world = LocalToWorld();
  std::unique_ptr<Object> self;
  if (_parent) {
    LeaveParentBounds();
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = _scene->Detach(*this);
  }
  _parent = parent;
  if (parent) {
    _scene = parent->_scene;
    parent->_children.push_back(std::move(self));
  } else {
    _scene->Adopt(std::move(self), _scene->_roots.size());
  }
  // Scene membership follows the new parent for the whole subtree.
  std::function<void(Object&)> rescene = [&](Object& o) {
    for (auto& c : o._children) {
      c->_scene = _scene;
      rescene(*c);
    }
  };
  rescene(*this);
  Moved(kWorldStale | kRectStale);
  if (_raysBelow && parent) parent->NoteRaysBelow();
  if (parent) {
    parent->NoteSortOrder(_sortCeiling);
    parent->NoteSortingOrder(_sortingCeiling);
  }
  if (keepWorld) {
    const Affine parentInverse = parent ? parent->LocalToWorld().Inverse() : Affine{};
    const Affine local = parentInverse * world;
    _rotation = local.Rotation();
    _scale = local.Scale();
    SetLocalPosition({local.tx, local.ty, _position.z});
  }
  ChangeRectNotify();
  if (_constructed) UpdateActivity(parent ? parent->_activeInHierarchy : true);
}

size_t Object::SiblingIndex() const {
  const auto& siblings = _parent ? _parent->_children : _scene->_roots;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void Object::SetSiblingIndex(size_t index) {
  auto& siblings = _parent ? _parent->_children : _scene->_roots;
  const size_t from = SiblingIndex();
  index = std::min(index, siblings.size() - 1);
  if (from == index) return;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Object::SetAsLastSibling() {
  const auto& siblings = _parent ? _parent->_children : _scene->_roots;
  SetSiblingIndex(siblings.size() - 1);
}

void Object::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  if (_constructed) UpdateActivity(_parent ? _parent->_activeInHierarchy : true);
  GetEngine().FlushIfIdle();
}

void Object::UpdateActivity(bool parentActive) {
  const bool now = parentActive && _activeSelf && !_destroying;
  Engine& engine = GetEngine();
  if (now != _activeInHierarchy) {
    _activeInHierarchy = now;
    // The parent's bounds may have left this object out while it was off.
    if (now && _raysBelow) {
      _stale |= kBoundsStale;
      if (_parent) _parent->NoteChildChanged(*this);
    }
    // Components of this object switch before its children, as the tree reads.
    for (size_t i = 0; i < _components.size(); ++i) {
      Component& c = *_components[i];
      if (c._destroyed) continue;
      if (now) {
        if (!c._awoken) {
          c._awoken = true;
          engine.CallLifecycle(c, &Component::Awake, "Awake");
        }
        if (c._enabled && !c._enabledCalled && _activeInHierarchy) {
          c._enabledCalled = true;
          engine.Register(c);
          engine.CallLifecycle(c, &Component::OnEnable, "OnEnable");
        }
      } else if (c._enabledCalled) {
        c._enabledCalled = false;
        engine.Unregister(c);
        engine.CallLifecycle(c, &Component::OnDisable, "OnDisable");
      }
    }
  }
  // Children may have been added or removed by the callbacks: walk a snapshot of handles. The snapshots of the
  // whole walk share one stack, each level above the one that called it, so taking a pooled object out allocates
  // nothing.
  thread_local std::vector<Handle<Object>> snapshots;
  const size_t first = snapshots.size();
  struct Pop {
    size_t first;
    ~Pop() { snapshots.resize(first); }
  } pop{first};
  for (auto& child : _children) snapshots.emplace_back(child.get());
  const size_t last = snapshots.size();
  for (size_t i = first; i < last; ++i)
    if (auto* c = snapshots[i].Get(); c && c->_parent == this) c->UpdateActivity(_activeInHierarchy);
}

void Object::Construct() {
  // Children are marked constructed before any callback so objects made by Awake join the life cycle.
  std::function<void(Object&)> mark = [&](Object& o) {
    o._constructed = true;
    for (auto& c : o._children) mark(*c);
  };
  mark(*this);
  UpdateActivity(_parent ? _parent->_activeInHierarchy : true);
  GetEngine().FlushIfIdle();
}

bool Object::HasTag(std::string_view tag) const { return std::find(_tags.begin(), _tags.end(), tag) != _tags.end(); }

void Object::AddTag(std::string tag) {
  if (!HasTag(tag)) _tags.push_back(std::move(tag));
}

void Object::CountKinds() {
  _kinds = _blocksInput ? kTakesRays : 0;
  for (auto& c : _components) _kinds |= KindsOf(*c);
}

void Object::NoteRayTaker(int sorting) {
  _kinds |= kTakesRays;
  NoteRaysBelow();
  NoteSortingOrder(sorting);
}

void Object::NoteRaysBelow() {
  // Every parent of an object that says so says so too: the climb stops at the first. The bounds of those it
  // passes were worked out as empty.
  Object* o = this;
  for (; o && !o->_raysBelow; o = o->_parent) {
    o->_raysBelow = true;
    o->_stale |= kBoundsStale;
  }
  if (o) o->NoteHitChanged();
}

// Every parent's ceilings are at least its children's, so each climb stops at the first that holds the order.
void Object::NoteSortOrder(int order) {
  for (Object* o = this; o && o->_sortCeiling < order; o = o->_parent) o->_sortCeiling = order;
}

void Object::NoteSortingOrder(int sorting) {
  for (Object* o = this; o && o->_sortingCeiling < sorting; o = o->_parent) o->_sortingCeiling = sorting;
}

void Object::NoteHitChanged() {
  // Stale already, it is in its parent's moved list, or its parent is stale or left it out.
  const bool known = _stale & (kBoundsStale | kChildMoved);
  _stale |= kBoundsStale;
  if (!known && _parent) _parent->NoteChildChanged(*this);
}

void Object::NoteChildChanged(const Object& child) {
  // Bounds worked out whole again read every child.
  if (_stale & kBoundsStale) return;
  if (!child._queued) {
    child._queued = true;
    child._nextMoved = _firstMoved;
    _firstMoved = &child;
  }
  if (_stale & kChildMoved) return;
  _stale |= kChildMoved;
  if (_parent) _parent->NoteChildChanged(*this);
}

const Object* Object::TakeMoved() const {
  const Object* child = _firstMoved;
  if (!child) return nullptr;
  _firstMoved = child->_nextMoved;
  child->_nextMoved = nullptr;
  child->_queued = false;
  return child;
}

void Object::ForgetMoved() const {
  while (TakeMoved()) {
  }
}

void Object::LeaveParentBounds() {
  if (!_queued) return;
  const Object** link = &_parent->_firstMoved;
  while (*link != this) link = &(*link)->_nextMoved;
  *link = _nextMoved;
  _nextMoved = nullptr;
  _queued = false;
}

const Rect& Object::HitBounds() const {
  if (_stale & kBoundsStale)
    ComputeHitBounds();
  else if (_stale & kChildMoved)
    UpdateHitBounds();
  return _hitBounds;
}

void Object::ComputeHitBounds() const {
  _hitBounds = _ownHitBounds = kNoHits;
  ForgetMoved();
  // Left stale where nothing below takes rays, so that nothing is worked out here.
  if (!_raysBelow) return;
  // Read even when no hit needs it, so that a stale rectangle goes with stale bounds.
  const Rect rect = LocalRect();
  if (_kinds & kTakesRays) {
    if (_blocksInput && _isRect) Include(_ownHitBounds, Affine{}, rect);
    for (auto& c : _components)
      if (Rect local; !c->_destroyed && c->TakesRays() && c->HitRect(local)) Include(_ownHitBounds, Affine{}, local);
  }
  _belowBounds = kNoHits;
  for (auto& child : _children)
    if (child->_activeSelf && child->_raysBelow) Unite(_belowBounds, child->PlacedHitBounds());
  FinishHitBounds();
}

void Object::UpdateHitBounds() const {
  // The union only grows by where the moved children are now: a figure that bobs or walks to and fro soon stays
  // inside it, and what a child left stays counted, as with a child switched off, until the bounds are worked out
  // whole again.
  while (const Object* child = TakeMoved())
    if (child->_activeSelf && child->_raysBelow) Unite(_belowBounds, child->PlacedHitBounds());
  FinishHitBounds();
}

void Object::FinishHitBounds() const {
  Rect below = _belowBounds;
  // Nothing below a clipping rectangle is hit outside it.
  if (_clips && _isRect) {
    const Rect rect = LocalRect();
    below = {glm::max(below.min, rect.min), glm::min(below.max, rect.max)};
  }
  _hitBounds = _ownHitBounds;
  if (!Empty(below)) Unite(_hitBounds, below);
  // Placed again even when these are the same: a parent's resize moves a rectangle without a move of its own.
  _stale = static_cast<uint8_t>((_stale & ~(kBoundsStale | kChildMoved)) | kPlacedStale);
}

const Rect& Object::PlacedHitBounds() const {
  const Rect& bounds = HitBounds();
  if (_stale & kPlacedStale) {
    _placedHitBounds = kNoHits;
    if (!Empty(bounds)) {
      const glm::vec3 p = LocalPosition();
      Include(_placedHitBounds, Affine::Compose({p.x, p.y}, _rotation, _scale), bounds);
    }
    _stale &= ~kPlacedStale;
  }
  return _placedHitBounds;
}

void Object::SetBlocksInput(bool blocks) {
  _blocksInput = blocks;
  if (blocks) NoteRayTaker();
}

Component& Object::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c._object = this;
  if (c._typeName.empty()) {
    c._typeName = TypeRegistry<Component>::Instance().NameOf(c);
  }
  _components.push_back(std::move(component));
  _kinds |= KindsOf(c);
  if (c.TakesRays()) {
    NoteRaysBelow();
    NoteSortingOrder(c.RaySorting());
  }
  if (_constructed && _activeInHierarchy) {
    c._awoken = true;
    GetEngine().CallLifecycle(c, &Component::Awake, "Awake");
    if (c._enabled && !c._destroyed && _activeInHierarchy && !c._enabledCalled) {
      c._enabledCalled = true;
      GetEngine().Register(c);
      GetEngine().CallLifecycle(c, &Component::OnEnable, "OnEnable");
    }
  }
  GetEngine().FlushIfIdle();
  return c;
}

bool Object::IsPersistent() const { return _scene->IsPersistent(); }

// --- placement

void Object::MakeRect() {
  if (_isRect) return;
  _isRect = true;
  _rectData.anchoredPosition = {_position.x, _position.y};
  Moved(kWorldStale | kRectStale);
}

void Object::Moved(uint8_t stale) {
  // A change of size reaches the rectangles below, and so their hits (and their places, which work theirs out
  // again); a move only where this subtree's hits lie in its parent.
  _stale |= kPlacedStale;
  MarkMoved(stale & kRectStale ? stale | kBoundsStale : stale);
  if (_raysBelow && _parent) _parent->NoteChildChanged(*this);
}

void Object::MarkMoved(uint8_t stale) {
  if ((_stale & stale) == stale) return;
  _stale |= stale;
  for (auto& child : _children) child->MarkMoved(stale);
}

// Asked of every parent, a rectangle or not, so that a parent's cache holds whenever its child's does.
Rect Object::ParentRect() const { return _parent ? _parent->LocalRect() : Rect{}; }

glm::vec3 Object::LocalPosition() const {
  if (!_isRect) return _position;
  const Rect parent = ParentRect();
  const glm::vec2 size = parent.Size();
  const glm::vec2 anchorMin = parent.min + _rectData.anchorMin * size;
  const glm::vec2 anchorMax = parent.min + _rectData.anchorMax * size;
  const glm::vec2 reference = anchorMin + (anchorMax - anchorMin) * _rectData.pivot;
  const glm::vec2 p = reference + _rectData.anchoredPosition;
  return {p.x, p.y, _position.z};
}

void Object::SetLocalPosition(glm::vec3 position) {
  const glm::vec2 anchored = _rectData.anchoredPosition;
  const glm::vec3 was = _position;
  if (_isRect) {
    const glm::vec3 current = LocalPosition();
    _rectData.anchoredPosition += glm::vec2(position.x - current.x, position.y - current.y);
    _position.z = position.z;
  } else {
    _position = position;
  }
  if (Same(anchored, _rectData.anchoredPosition) && Same(glm::vec2(was), glm::vec2(_position)) &&
      Same(was.z, _position.z))
    return;
  Moved(kWorldStale);
}

void Object::SetLocalRotation(float degrees) {
  if (Same(_rotation, degrees)) return;
  _rotation = degrees;
  Moved(kWorldStale);
}

void Object::SetLocalScale(glm::vec2 scale) {
  if (Same(_scale, scale)) return;
  _scale = scale;
  Moved(kWorldStale);
}

// The plane's transform leaves depth alone, so world depth is the sum of the local depths up the parents.
glm::vec3 Object::Position() const {
  const Affine& w = LocalToWorld();
  float z = _position.z;
  for (const Object* p = _parent; p; p = p->_parent) z += p->_position.z;
  return {w.tx, w.ty, z};
}

void Object::SetPosition(glm::vec3 world) {
  const glm::vec2 local = _parent ? _parent->WorldToLocal().Apply({world.x, world.y}) : glm::vec2(world.x, world.y);
  SetLocalPosition({local.x, local.y, world.z - (_parent ? _parent->Position().z : 0.f)});
}

float Object::Rotation() const { return LocalToWorld().Rotation(); }

void Object::ComputeWorld() const {
  const glm::vec3 p = LocalPosition();
  const Affine local = Affine::Compose({p.x, p.y}, _rotation, _scale);
  _world = _parent ? _parent->LocalToWorld() * local : local;
  _stale &= ~kWorldStale;
}

const Affine& Object::LocalToWorld() const {
  if (_stale & kWorldStale) ComputeWorld();
  return _world;
}

void Object::SetRectSettings(const RectData& data) {
  MakeRect();
  _rectData = data;
  Moved(kWorldStale | kRectStale);
  ChangeRectNotify();
}

void Object::SetAnchors(glm::vec2 min, glm::vec2 max) {
  MakeRect();
  _rectData.anchorMin = min;
  _rectData.anchorMax = max;
  Moved(kWorldStale | kRectStale);
  ChangeRectNotify();
}

void Object::SetPivot(glm::vec2 pivot) {
  MakeRect();
  _rectData.pivot = pivot;
  Moved(kWorldStale | kRectStale);
  ChangeRectNotify();
}

void Object::SetAnchoredPosition(glm::vec2 position) {
  MakeRect();
  if (Same(_rectData.anchoredPosition, position)) return;
  _rectData.anchoredPosition = position;
  Moved(kWorldStale);
}

void Object::SetSizeDelta(glm::vec2 size) {
  MakeRect();
  if (_rectData.sizeDelta == size) return;
  _rectData.sizeDelta = size;
  Moved(kWorldStale | kRectStale);
  ChangeRectNotify();
}

void Object::SetSize(int axis, float size) {
  MakeRect();
  const float parentSize = ParentRect().Size()[axis];
  glm::vec2 delta = _rectData.sizeDelta;
  delta[axis] = size - (_rectData.anchorMax[axis] - _rectData.anchorMin[axis]) * parentSize;
  SetSizeDelta(delta);
}

Rect Object::LocalRect() const {
  if (!(_stale & kRectStale)) return _rect;
  const glm::vec2 parentSize = ParentRect().Size();
  if (_isRect) {
    const glm::vec2 size = (_rectData.anchorMax - _rectData.anchorMin) * parentSize + _rectData.sizeDelta;
    const glm::vec2 min = -_rectData.pivot * size;
    _rect = {min, min + size};
  } else {
    _rect = {};
  }
  _stale &= ~kRectStale;
  return _rect;
}

void Object::WorldCorners(glm::vec2 out[4]) const {
  const Rect r = LocalRect();
  const Affine& w = LocalToWorld();
  out[0] = w.Apply({r.min.x, r.min.y});
  out[1] = w.Apply({r.min.x, r.max.y});
  out[2] = w.Apply({r.max.x, r.max.y});
  out[3] = w.Apply({r.max.x, r.min.y});
}

Rect Object::WorldBounds() const {
  glm::vec2 c[4];
  WorldCorners(c);
  Rect r{c[0], c[0]};
  for (auto& p : c) {
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

void Object::ChangeRectNotify() {
  for (size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    if (!c._destroyed && c._awoken) Guarded([&] { return Engine::Origin(c); }, [&] { c.OnRectChanged(); });
  }
  for (size_t i = 0; i < _children.size(); ++i)
    if (_children[i]->_isRect) _children[i]->ChangeRectNotify();
}

void Object::SetClips(bool clips) {
  if (_clips && !clips) NoteHitChanged();  // what is below may now be hit outside the rectangle
  _clips = clips;
}

void Object::SetGroupAlpha(float alpha) { _groupAlpha = alpha; }

float Object::EffectiveAlpha() const {
  float alpha = 1;
  for (const Object* o = this; o; o = o->_parent) alpha *= o->_groupAlpha;
  return alpha;
}

bool Object::Interactable() const {
  for (const Object* o = this; o; o = o->_parent)
    if (!o->_interactable) return false;
  return true;
}

}  // namespace bw
