// A guest's visit is one routine: away, in, eat, out; the walk is a hopping tween, so it costs nothing between steps.
#include "production/world/DiningGuest.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "production/world/CarriedDishes.h"
#include "production/world/CarriersView.h"

namespace bw {

BW_COMPONENT(DiningGuest, "DiningGuest");

void DiningGuest::Start() { GetEngine().Service<Routines>().Start(*this, Visit(), "DiningGuest.Visit"); }

Sprite* DiningGuest::NextDish() {
  CarriersView* kitchen = _kitchen.Get();
  if (!kitchen) return nullptr;
  return CarriedDishes::DishOf(*kitchen, _kitchenDish, static_cast<size_t>(_turn++));
}

void DiningGuest::Walk(Object& to) {
  auto& tweens = GetEngine().Service<Tweens>();
  const glm::vec3 from = GetObject().Position();
  if (SpriteRenderer* figure = _figure ? _figure->GetComponentInChildren<SpriteRenderer>(true) : nullptr)
    figure->SetFlip(to.Position().x < from.x, false);
  // Hops of a fifth of a unit, about two a second: a walk at this size.
  const int hops = std::max(1, static_cast<int>(_walkTime * 2));
  Tween& walk =
      tweens.LocalJump(GetObject(), GetObject().LocalPosition() + (to.Position() - from), 0.12f, hops, _walkTime);
  walk.SetEase(Ease::Linear).SetLink(*this);
}

void DiningGuest::Leave() {
  _seated = false;
  if (_figure) _figure->SetActive(false);
  if (_dish) _dish->GetObject().SetActive(false);
  if (_door) GetObject().SetPosition(_door->Position());
}

Routine DiningGuest::Visit() {
  Leave();
  if (_delay > 0) co_await Seconds(_delay);
  for (;;) {
    Leave();
    co_await Seconds(_awayTime);
    Sprite* dish = NextDish();
    while (!dish) {
      co_await Seconds(1);
      dish = NextDish();
    }
    if (!_seat || !_door) co_return;
    if (_figure) _figure->SetActive(true);
    Walk(*_seat);
    co_await Seconds(_walkTime);
    GetObject().SetPosition(_seat->Position());
    _seated = true;
    if (_dish) {
      _dish->SetSprite(dish);
      _dish->GetObject().SetActive(true);
    }
    co_await Seconds(_eatTime);
    if (_dish) _dish->GetObject().SetActive(false);
    _seated = false;
    Walk(*_door);
    co_await Seconds(_walkTime);
  }
}

}  // namespace bw
