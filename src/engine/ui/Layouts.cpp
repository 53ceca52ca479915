// Layout sizes, placing children, dirty tracking and the rebuild passes.
#include "engine/ui/Layouts.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "engine/core/Log.h"

namespace bw {

// Finds layouts whose inputs changed and rebuilds them from the topmost connected layout down.
// Controllers join the service's list when enabled; a change reaches them through MarkDirty or
// shows up as a different Signature. In the Layout phase, Frame runs BeforeLayout on the active
// controllers, compares signatures, then rebuilds from the root of each one still dirty. During a
// rebuild, controllers read sizes through LayoutUtility and write child rectangles back through
// it, while _rebuilding keeps those writes from marking layouts dirty again.
BW_COMPONENT(LayoutElement, "LayoutElement");

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
uint64_t Mix(uint64_t h, float v) { return Mix(h, static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
uint64_t Mix(uint64_t h, glm::vec2 v) { return Mix(Mix(h, v.x), v.y); }

// The highest priority with an opinion wins, and equal priorities give the largest value. If
// nobody answers, best stays at -1 and the fallback is returned.
template <class F>
float Query(const Object& object, F get, float fallback) {
  float best = -1;
  int bestPriority = INT_MIN;
  for (auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    auto* e = dynamic_cast<const ILayoutElement*>(c.get());
    if (!e) continue;
    const float v = get(*e);
    // Skipped before priority is looked at, so a high-priority element with no opinion does not
    // hide a lower one that has one.
    if (v < 0) continue;
    if (e->LayoutPriority() > bestPriority) {
      best = v;
      bestPriority = e->LayoutPriority();
    } else if (e->LayoutPriority() == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best < 0 ? fallback : best;
}

// What an element (not a controller, which has its own digest) asks for.
uint64_t ElementDigest(uint64_t h, const Object& object) {
  for (auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled() || dynamic_cast<const LayoutController*>(c.get())) continue;
    if (auto* e = dynamic_cast<const ILayoutElement*>(c.get()); e && !e->ReportsChanges()) {
      for (int axis = 0; axis < 2; ++axis)
        h = Mix(Mix(Mix(h, e->MinSize(axis)), e->PreferredSize(axis)), e->FlexibleSize(axis));
      h = Mix(h, static_cast<uint64_t>(e->IgnoreLayout()));
    }
  }
  return h;
}

}  // namespace

float LayoutUtility::Min(const Object& object, int axis) {
  return Query(
      object, [axis](const ILayoutElement& e) { return e.MinSize(axis); }, 0);
}

float LayoutUtility::Preferred(const Object& object, int axis) {
  const float preferred = Query(
      object, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); }, object.Size()[axis]);
  // The minimum wins over a smaller preferred size: minimum 80 and preferred 50 give 80.
  return std::max(Min(object, axis), preferred);
}

float LayoutUtility::Flexible(const Object& object, int axis) {
  return Query(
      object, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); }, 0);
}

bool LayoutUtility::Ignored(const Object& object) {
  for (auto& c : object.Components())
    if (c->IsActiveAndEnabled())
      if (auto* e = dynamic_cast<const ILayoutElement*>(c.get()); e && e->IgnoreLayout()) return true;
  return false;
}

std::vector<Object*> LayoutUtility::LayoutChildren(const Object& parent) {
  std::vector<Object*> out;
  for (auto& child : parent.Children())
    if (child->IsRect() && child->ActiveInHierarchy() && !child->IsDestroying() && !Ignored(*child))
      out.push_back(child.get());
  return out;
}

void LayoutUtility::SetChildAlongAxis(Object& child, int axis, float position, float size) {
  RectData d = child.RectSettings();
  const float s = size >= 0 ? size : child.Size()[axis];
  const float edge = axis == 0 ? 0.f : 1.f;
  // With both anchors on one edge the rectangle no longer stretches with the parent on this axis,
  // so sizeDelta is the size itself.
  d.anchorMin[axis] = d.anchorMax[axis] = edge;
  d.sizeDelta[axis] = s;
  // Converts the near edge to the pivot's place. On y the anchor is the top edge and down is
  // negative: position 10, size 40 and pivot 0.5 give -10 - 20 = -30.
  d.anchoredPosition[axis] = axis == 0 ? position + s * d.pivot.x : -position - s * (1 - d.pivot.y);
  const RectData& old = child.RectSettings();
  if (old.anchorMin != d.anchorMin || old.anchorMax != d.anchorMax || old.sizeDelta != d.sizeDelta ||
      old.anchoredPosition != d.anchoredPosition)
    child.SetRectSettings(d);
}

// ---------------------------------------------------------------- LayoutController

uint64_t LayoutController::Signature() const {
  const Object& o = GetObject();
  uint64_t h = Mix(0, o.Size());
  h = ElementDigest(h, o);
  for (auto& child : o.Children()) {
    // The address makes adding, removing or reordering children change the digest even when their
    // sizes match. The children's positions are not mixed in, so moving a child does not by itself
    // change it.
    h = Mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(child.get())));
    h = Mix(h, static_cast<uint64_t>(child->ActiveInHierarchy()));
    if (!child->ActiveInHierarchy()) continue;
    h = Mix(Mix(h, child->SizeDelta()), child->RectSettings().pivot);
    h = ElementDigest(h, *child);
  }
  return h;
}

void LayoutController::MarkDirty() {
  auto* layouts = GetEngine().TryService<Layouts>();
  if (layouts && layouts->_rebuilding) return;  // the rebuild's own changes
  _dirty = true;
}

void LayoutController::OnEnable() {
  auto& list = GetEngine().Service<Layouts>()._controllers;
  // Removes an earlier entry for this controller, which stays in the list after a disable, so
  // enabling again does not list it twice.
  std::erase_if(list, [this](const Handle<LayoutController>& c) { return !c || c.Get() == this; });
  list.emplace_back(this);
  // Set directly because MarkDirty does nothing during a rebuild, and a controller enabled then
  // would miss its first layout.
  _dirty = true;
  if (Object* parent = GetObject().Parent()) Layouts::MarkDirty(*parent);
}

void LayoutController::OnDisable() {
  if (Object* parent = GetObject().Parent()) Layouts::MarkDirty(*parent);
}

// ---------------------------------------------------------------- Layouts

void Layouts::MarkDirty(Object& object) {
  // The parent is marked too, since its layout may depend on this object's size. Layouts further
  // up are reached through LayoutRoot when the rebuild starts.
  for (Object* o : {&object, object.Parent()}) {
    if (!o) continue;
    for (auto& c : o->Components())
      if (auto* controller = dynamic_cast<LayoutController*>(c.get())) controller->MarkDirty();
  }
}

void Layouts::ForceRebuild(Object& root) { root.GetEngine().Service<Layouts>().Rebuild(root); }

Object& Layouts::LayoutRoot(Object& object) {
  Object* root = &object;
  // The climb ends at the first parent without an active controller, even if there is another
  // layout above it.
  while (Object* parent = root->Parent()) {
    bool controlled = false;
    for (auto& c : parent->Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<LayoutController*>(c.get())) controlled = true;
    if (!controlled) break;
    root = parent;
  }
  return *root;
}

void Layouts::Rebuild(Object& root) {
  if (_rebuilding) return;
  // Parents come before children in this list. Handles are resolved again at each use, since a
  // SetLayout may destroy a controller that is still waiting its turn.
  std::vector<Handle<LayoutController>> order;
  std::function<void(Object&)> collect = [&](Object& o) {
    if (!o.ActiveInHierarchy()) return;
    // Self-sizing comes before placing the children, so a group lays out in its final size.
    std::vector<LayoutController*> here;
    for (auto& c : o.Components())
      if (c->IsActiveAndEnabled())
        if (auto* controller = dynamic_cast<LayoutController*>(c.get())) here.push_back(controller);
    // Groups are also layout elements and fitters are not, which is how the two are told apart
    // here.
    std::stable_partition(here.begin(), here.end(),
                          [](LayoutController* c) { return !dynamic_cast<ILayoutElement*>(c); });
    for (auto* c : here) order.emplace_back(c);
    for (auto& child : o.Children()) collect(*child);
  };
  collect(root);
  _rebuilding = true;
  // Heights can depend on widths, as a flexible grid's row count does, so every x is final before
  // the first y.
  for (int axis = 0; axis < 2; ++axis)
    for (auto& h : order)
      if (LayoutController* c = h.Get()) Guarded(Engine::Origin(*c), [&] { c->SetLayout(axis); });
  // Signatures are taken after all controllers have run, so they include the sizes this rebuild
  // wrote. Taken earlier, they would differ next frame and cause another rebuild.
  for (auto& h : order)
    if (LayoutController* c = h.Get()) {
      c->_dirty = false;
      c->_signature = c->Signature();
    }
  _rebuilding = false;
  ++_rebuilds;
}

void Layouts::Frame(FramePhase phase) {
  if (phase != FramePhase::Layout) return;
  std::erase_if(_controllers, [](const Handle<LayoutController>& c) { return !c; });
  // A kept buffer: a frame whose layouts are unchanged allocates nothing.
  auto& snapshot = _snapshot;
  // Callbacks below can enable a controller, and OnEnable edits _controllers, so the loops walk a
  // copy.
  snapshot.assign(_controllers.begin(), _controllers.end());
  for (auto& h : snapshot)
    if (LayoutController* c = h.Get(); c && c->IsActiveAndEnabled())
      Guarded([&] { return Engine::Origin(*c); }, [&] { c->BeforeLayout(); });
  for (auto& h : snapshot) {
    LayoutController* c = h.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (!c->_dirty && c->Signature() != c->_signature) c->_dirty = true;
  }
  for (auto& h : snapshot) {
    LayoutController* c = h.Get();
    // The flag is read afresh for each entry because a rebuild clears it on all the controllers it
    // covered: three dirty layouts under one root cost one rebuild.
    if (c && c->_dirty && c->IsActiveAndEnabled()) Rebuild(LayoutRoot(c->GetObject()));
  }
  snapshot.clear();
}

// ---------------------------------------------------------------- LayoutElement

void LayoutElement::Describe(Fields& fields) {
  fields("minSize", _min);
  fields("preferredSize", _preferred);
  fields("flexibleSize", _flexible);
  fields("layoutPriority", _priority);
  fields("ignoreLayout", _ignore);
}

void LayoutElement::Changed() {
  // Query passes over a disabled element, so its changes affect no layout.
  if (IsActiveAndEnabled()) Layouts::MarkDirty(GetObject());
}

void LayoutElement::SetPreferred(glm::vec2 size) {
  _preferred = size;
  Changed();
}
void LayoutElement::SetMin(glm::vec2 size) {
  _min = size;
  Changed();
}
void LayoutElement::SetFlexible(glm::vec2 flexible) {
  _flexible = flexible;
  Changed();
}
void LayoutElement::SetIgnoreLayout(bool ignore) {
  _ignore = ignore;
  Changed();
}

}  // namespace bw
