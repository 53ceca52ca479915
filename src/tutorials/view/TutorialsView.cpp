// Handing out and taking back the tutorials' arrows and hands, and aiming a hand from its origin at its target.
#include "tutorials/view/TutorialsView.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace bw {

BW_COMPONENT(TutorialHand, "TutorialHand");
BW_COMPONENT(TutorialArrowsPool, "TutorialArrowsPool");
BW_COMPONENT(TutorialHandsPool, "TutorialHandsPool");
BW_COMPONENT(TutorialsView, "TutorialsView");

namespace {
// Passes between two measures of a still arrow's place again: about a third of a second, cheap beside a frame.
constexpr uint64_t kRecheckPasses = 20;
// Weighted square pixels more it may cover before that counts: a sway or a wisp is no reason to move.
constexpr float kRecheckSlack = 200;

template <class T>
bool Take(std::vector<Handle<T>>& list, T* item) {
  auto it = std::find_if(list.begin(), list.end(), [item](const Handle<T>& h) { return h.Get() == item; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
template <class T>
size_t Live(const std::vector<Handle<T>>& list) {
  return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const Handle<T>& h) { return h.Get(); }));
}
}  // namespace

// --- the hand

void TutorialHand::SetTarget(Object* target) {
  _target.Reset(target);
  Aim();
}

void TutorialHand::SetOrigin(Object* origin) {
  _origin.Reset(origin);
  if (origin) GetObject().SetPosition(glm::vec3(glm::vec2(origin->Position()), GetObject().Position().z));
  Aim();
}

void TutorialHand::Aim() {
  CyclicMove* move = _cyclicMove.Get();
  if (!move) return;
  move->ResetAnimation();
  Object* target = _target.Get();
  if (!target) return;
  // The picture moves in the hand's own space, which the board may scale.
  const glm::vec2 local = GetObject().WorldToLocal().Apply(glm::vec2(target->Position()));
  move->SetTranslation({local.x, local.y, 0});
}

// --- the view

void TutorialsView::CreateArrow(Object* parent, glm::vec3 position, bool worldPosition, const Owner& owner,
                                ArrowCallback callback) {
  TutorialArrowsPool* pool = _tutorialArrowsPool.Get();
  if (!pool) {
    if (callback) callback(nullptr);
    return;
  }
  pool->PickFromPoolAndSetInWorld(parent, position, worldPosition,
                                  [this, watch = Watch(), caller = owner.Watch(), callback](TutorialArrow* arrow) {
                                    if (!arrow) {
                                      if (callback && caller.Alive()) callback(nullptr);
                                      return;
                                    }
                                    if (!watch.Alive() || !caller.Alive()) {
                                      // Nobody is left to take it back: it goes home at once.
                                      if (watch.Alive() && _tutorialArrowsPool)
                                        _tutorialArrowsPool->ReturnToPool(arrow);
                                      return;
                                    }
                                    arrow->GetObject().SetActive(true);
                                    arrow->GetObject().SetLocalScale({1, 1});
                                    arrow->Face(TutorialArrow::ESide::Top);
                                    _arrows.emplace_back(arrow);
                                    Track(*arrow);
                                    if (callback) callback(arrow);
                                  });
}

void TutorialsView::CreateArrowOn(Object& target, TutorialArrow::ESide first, const Owner& owner,
                                  ArrowCallback callback) {
  const glm::vec2 at = ArrowRoom::Anchor(target, first);
  CreateArrow(&target, {at.x, at.y, 0}, false, owner,
              [this, first, target = Handle<Object>(&target), callback](TutorialArrow* arrow) {
                if (arrow && target) PlaceArrow(*arrow, *target.Get(), first);
                if (callback) callback(arrow);
              });
}

void TutorialsView::RemoveArrow(TutorialArrow* arrow) {
  if (!arrow || !Take(_arrows, arrow)) return;
  Untrack(*arrow);
  if (TutorialArrowsPool* pool = _tutorialArrowsPool.Get()) pool->ReturnToPool(arrow);
}

namespace {
// Whether the marker is what the request still waits for; if so the request holds it from now on.
template <class T>
bool Wanted(T* marker, unsigned number, MarkerRequest<T>* request) {
  if (!request || request->number != number) return false;
  request->pending = false;
  request->marker.Reset(marker);
  return true;
}
}  // namespace

bool TutorialsView::Arrived(TutorialArrow* arrow, unsigned number, ArrowRequest* request) {
  if (Wanted(arrow, number, request)) return arrow != nullptr;
  RemoveArrow(arrow);
  return false;
}

bool TutorialsView::Arrived(TutorialHand* hand, unsigned number, HandRequest* request) {
  if (Wanted(hand, number, request)) return hand != nullptr;
  RemoveHand(hand);
  return false;
}

void TutorialsView::CreateHand(Object* parent, Object* origin, Object* target, const Owner& owner,
                               HandCallback callback) {
  TutorialHandsPool* pool = _tutorialHandsPool.Get();
  if (!pool) {
    if (callback) callback(nullptr);
    return;
  }
  pool->PickFromPoolAndSetInWorld(
      parent, [this, watch = Watch(), caller = owner.Watch(), callback, origin = Handle<Object>(origin),
               target = Handle<Object>(target)](TutorialHand* hand) {
        if (!hand) {
          if (callback && caller.Alive()) callback(nullptr);
          return;
        }
        if (!watch.Alive() || !caller.Alive()) {
          if (watch.Alive() && _tutorialHandsPool) _tutorialHandsPool->ReturnToPool(hand);
          return;
        }
        hand->GetObject().SetActive(true);
        hand->GetObject().SetLocalScale({1, 1});
        hand->SetTarget(target.Get());
        hand->SetOrigin(origin.Get());
        _hands.emplace_back(hand);
        Track(*hand);
        if (callback) callback(hand);
      });
}

void TutorialsView::RemoveHand(TutorialHand* hand) {
  if (!hand || !Take(_hands, hand)) return;
  Untrack(*hand);
  hand->GetObject().SetActive(true);  // a hand that was waiting still shrinks where it stood
  _handsHiding.emplace_back(hand);
  Handle<TutorialHand> held(hand);
  GetEngine()
      .Service<Tweens>()
      .Scale(hand->GetObject(), {0, 0}, HAND_HIDE_TIME)
      .SetLink(*this)
      .OnComplete([this, held] {
        TutorialHand* done = held.Get();
        if (!done || !Take(_handsHiding, done)) return;
        if (TutorialHandsPool* pool = _tutorialHandsPool.Get()) pool->ReturnToPool(done);
      });
}

size_t TutorialsView::ArrowsOut() const { return Live(_arrows); }
size_t TutorialsView::HandsOut() const { return Live(_hands) + Live(_handsHiding); }

WorldBehaviour* TutorialsView::Shown() const {
  for (const Marker& m : _markers)
    if (WorldBehaviour* marker = m.marker.Get(); marker && marker->GetObject().ActiveInHierarchy()) return marker;
  return nullptr;
}

void TutorialsView::PlaceArrow(TutorialArrow& arrow, Object& parent, TutorialArrow::ESide first, float scale) {
  Object& object = arrow.GetObject();
  object.SetParent(&parent, false);
  const glm::vec2 at = ArrowRoom::Anchor(parent, first);
  object.SetLocalPosition({at.x, at.y, 0});
  object.SetLocalScale({scale, scale});
  arrow.Face(first);
  if (Marker* m = Find(arrow)) {
    m->sided = true;
    m->first = first;
    m->choose = true;
    StandOf(parent, m->last);
    m->lastAt = _placements;
  }
}

TutorialsView::Marker* TutorialsView::Find(const WorldBehaviour& marker) {
  for (Marker& m : _markers)
    if (m.marker.Get() == &marker) return &m;
  return nullptr;
}

bool TutorialsView::StandOf(const Object& target, Stand& out) const {
  Camera* camera = Camera::Main(GetEngine());
  if (!camera || !target.IsRect()) return false;
  glm::vec2 corners[4];
  target.WorldCorners(corners);
  out.target = {camera->WorldToReference(corners[0]), camera->WorldToReference(corners[0])};
  for (const glm::vec2& c : corners) {
    const glm::vec2 r = camera->WorldToReference(c);
    out.target.min = glm::min(out.target.min, r);
    out.target.max = glm::max(out.target.max, r);
  }
  out.origin = camera->WorldToReference({0, 0});
  out.unit = camera->WorldToReference({1, 1});
  return true;
}

void TutorialsView::FollowRoom(Marker& m, TutorialArrow& arrow) {
  Object* target = arrow.GetObject().Parent();
  Stand now;
  if (!target || !StandOf(*target, now)) return;
  const auto apart = [](const Stand& a, const Stand& b, float by) {
    const auto far = [by](glm::vec2 x, glm::vec2 y) {
      return glm::any(glm::greaterThan(glm::abs(x - y), glm::vec2(by)));
    };
    return far(a.target.min, b.target.min) || far(a.target.max, b.target.max) || far(a.origin, b.origin) ||
           far(a.unit, b.unit);
  };
  // Moved this many reference pixels (the target, or the world under a HUD target), the arrow looks for room again
  // once it stands still; a pulsing button stays within them.
  if (!m.choose && apart(now, m.chosen, 8)) m.choose = true;
  // Back in view after frames away, the target is compared with the frame before, not with where it last stood:
  // a jump of the camera back to that place lands before the HUD has followed it.
  const bool still = m.lastAt + 1 == _placements && !apart(now, m.last, 0.5f);
  // Under a still target the world changes too (a cook hired beside a side button, a button shown below it): now
  // and then the place taken is measured again, and covering more at two checks in a row, not a passer-by, it looks
  // for room again.
  if (!m.choose && still && _placements - m.checkedAt >= kRecheckPasses) {
    m.checkedAt = _placements;
    const float cost = _room.Cost(GetEngine(), arrow, *target, m.place);
    m.worse = cost > m.place.cost + kRecheckSlack ? m.worse + 1 : 0;
    if (m.worse >= 2) m.choose = true;
    // Measured against the least it has covered there: a neighbour that stepped away and came back counts too.
    m.place.cost = std::min(m.place.cost, cost);
  }
  if (m.choose && still) {
    m.place = _room.Choose(GetEngine(), arrow, *target, m.first);
    const glm::vec2 at = ArrowRoom::Anchor(*target, m.place.side);
    arrow.GetObject().SetLocalPosition({at.x, at.y, 0});
    arrow.Face(m.place.side, m.place.label);
    m.choose = false;
    m.chosen = now;
    m.checkedAt = _placements;
    m.worse = 0;
  }
  m.last = now;
  m.lastAt = _placements;
}

void TutorialsView::Track(WorldBehaviour& marker) {
  _markers.push_back(Marker{Handle<WorldBehaviour>(&marker), marker.GetObject().Parent(), _placements});
}

void TutorialsView::Untrack(WorldBehaviour& marker) {
  std::erase_if(_markers, [&](const Marker& m) { return m.marker.Get() == &marker; });
}

TutorialsView::Sight TutorialsView::FirstSight(const Object& marker, glm::vec2& look) const {
  Camera* camera = Camera::Main(GetEngine());
  if (!camera) return Sight::In;
  const auto onScreen = [camera](glm::vec2 world) {
    const glm::vec2 at = camera->WorldToReference(world);
    return at.x >= 0 && at.y >= 0 && at.x <= kReferenceScreen.x && at.y <= kReferenceScreen.y;
  };
  if (!onScreen(glm::vec2(marker.Position()))) return Sight::Out;
  // A target peeking out under a bar or a panel drawn over it is not what the player is looking at.
  const Object* target = marker.Parent();
  if (!target || !target->IsRect()) return Sight::In;
  const glm::vec2 middle = target->WorldBounds().Center();
  if (!onScreen(middle)) return Sight::Out;
  look = camera->WorldToScreen(middle);
  return Sight::Look;
}

bool TutorialsView::Uncovered(const Object& marker, const Object* top) {
  // Only something outside the target's own branch covers it: its list, panel or a child of it does not.
  const Object* target = marker.Parent();
  return !top || top == target || top->IsChildOf(*target) || target->IsChildOf(*top) || top == &marker ||
         top->IsChildOf(marker);
}

bool TutorialsView::ClippedAway(const Object& target) {
  // A target scrolled mostly out of its list: an arrow there would point at the list's edge.
  if (!target.IsRect()) return false;
  const Rect bounds = target.WorldBounds();
  const glm::vec2 size = bounds.Size();
  for (const Object* o = target.Parent(); o; o = o->Parent()) {
    if (!o->Clips() || !o->IsRect()) continue;
    const Rect clip = o->WorldBounds();
    const glm::vec2 seen = glm::min(bounds.max, clip.max) - glm::max(bounds.min, clip.min);
    if (seen.x * 2 < size.x || seen.y * 2 < size.y) return true;
  }
  return false;
}

void TutorialsView::LateUpdate() {
  // Markers placed in one frame count as placed together, and the first of them (the earlier line) wins.
  ++_placements;
  std::erase_if(_markers, [](const Marker& m) { return !m.marker; });
  _looks.clear();
  for (Marker& m : _markers) {
    const Object* parent = m.marker->GetObject().Parent();
    if (parent != m.parent) {
      // Moved onto something new (into a popup and back): that is where the player looks now.
      m.parent = parent;
      m.placed = _placements;
    }
    m.showing = parent && parent->ActiveInHierarchy() && !ClippedAway(*parent);
    if (!m.showing) continue;
    glm::vec2 look;
    const Sight sight = FirstSight(m.marker->GetObject(), look);
    m.inView = sight == Sight::In;
    m.look = sight == Sight::Look ? static_cast<int>(_looks.size()) : -1;
    if (sight == Sight::Look) _looks.push_back(look);
  }
  // What covers each target is found in one walk of the scenes, however many markers ask.
  _covers.resize(_looks.size());
  if (!_looks.empty()) GetEngine().Service<PointerEvents>().RaycastTop(_looks, _covers);
  Marker* shown = nullptr;
  bool shownInView = false;
  for (Marker& m : _markers) {
    if (!m.showing) continue;
    const bool inView = m.look >= 0 ? Uncovered(m.marker->GetObject(), _covers[static_cast<size_t>(m.look)]) : m.inView;
    if (!shown || inView > shownInView || (inView == shownInView && m.placed > shown->placed)) {
      shown = &m;
      shownInView = inView;
    }
  }
  for (Marker& m : _markers) {
    Object& object = m.marker->GetObject();
    const bool show = &m == shown;
    if (object.ActiveSelf() == show) continue;
    object.SetActive(show);
    // A hand switched off stopped gliding; start it again from its origin.
    if (auto* hand = dynamic_cast<TutorialHand*>(m.marker.Get()); show && hand) hand->SetOrigin(hand->Origin());
    // An arrow shown again looks at what surrounds it now.
    if (show) m.choose = true;
  }
  // Room is measured on screen: an arrow on a target scrolled away waits to be seen.
  if (shown && shown->sided && shownInView)
    if (auto* arrow = dynamic_cast<TutorialArrow*>(shown->marker.Get())) FollowRoom(*shown, *arrow);
}

void TutorialsView::OnDestroy() {
  _markers.clear();
  _arrows.clear();
  _hands.clear();
  _handsHiding.clear();
}

}  // namespace bw
