// Handing out and taking back the tutorials' arrows and hands, and aiming a hand from its origin at its target.
#include "tutorials/view/TutorialsView.h"

#include <algorithm>

#include "engine/tween/Tween.h"

namespace bw {

BW_COMPONENT(TutorialArrow, "TutorialArrow");
BW_COMPONENT(TutorialHand, "TutorialHand");
BW_COMPONENT(TutorialArrowsPool, "TutorialArrowsPool");
BW_COMPONENT(TutorialHandsPool, "TutorialHandsPool");
BW_COMPONENT(TutorialsView, "TutorialsView");

namespace {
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
                                    if (callback) callback(arrow);
                                  });
}

void TutorialsView::RemoveArrow(TutorialArrow* arrow) {
  if (!arrow || !Take(_arrows, arrow)) return;
  if (TutorialArrowsPool* pool = _tutorialArrowsPool.Get()) pool->ReturnToPool(arrow);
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
        if (callback) callback(hand);
      });
}

void TutorialsView::RemoveHand(TutorialHand* hand) {
  if (!hand || !Take(_hands, hand)) return;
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

glm::vec3 TutorialsView::TopOf(const Object& target) {
  if (!target.IsRect()) return {0, 0, 0};
  const Rect rect = target.LocalRect();
  return {(rect.min.x + rect.max.x) / 2, rect.max.y, 0};
}

glm::vec3 TutorialsView::RightOf(const Object& target) {
  if (!target.IsRect()) return {0, 0, 0};
  const Rect rect = target.LocalRect();
  return {rect.max.x, (rect.min.y + rect.max.y) / 2, 0};
}

void TutorialsView::PlaceArrow(TutorialArrow& arrow, Object& parent, TutorialArrow::ESide side, float scale) {
  Object& object = arrow.GetObject();
  object.SetParent(&parent, false);
  object.SetLocalPosition(side == TutorialArrow::ESide::Top ? TopOf(parent) : RightOf(parent));
  object.SetLocalScale({scale, scale});
  arrow.Face(side);
}

// --- the arrow

void TutorialArrow::Face(ESide side) {
  // Two pictures rather than a turn, so the word stays upright and the tip stays on the pivot.
  _side = side;
  const bool top = side == ESide::Top;
  if (Object* down = _pointDown.Get()) down->SetActive(top);
  if (Object* left = _pointLeft.Get()) left->SetActive(!top);
  if (Object* label = _label.Get()) label->SetAnchoredPosition(top ? glm::vec2(38, 44) : glm::vec2(84, 0));
}

void TutorialsView::OnDestroy() {
  _arrows.clear();
  _hands.clear();
  _handsHiding.clear();
}

}  // namespace bw
