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

namespace {
constexpr float kLook = 0.25f;  // seconds between looks at the seat while eating
}  // namespace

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

bool DiningGuest::SeatHidden() const {
  if (!_sideButtons || !_face || !_seat) return false;
  const auto* sprite = _face->GetComponent<SpriteRenderer>();
  Rect drawn;
  if (!sprite || !sprite->DrawBounds(drawn)) return false;
  const glm::vec2 toSeat = glm::vec2(_seat->Position() - GetObject().Position());
  return _sideButtons->Covered({drawn.min + toSeat, drawn.max + toSeat}) > _hiddenShare;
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
    while (!dish || SeatHidden()) {
      co_await Seconds(1);
      if (!dish) dish = NextDish();
    }
    if (!_seat || !_door) co_return;
    if (_figure) _figure->SetActive(true);
    Walk(*_seat);
    co_await Seconds(_walkTime);
    GetObject().SetPosition(_seat->Position());
    if (!SeatHidden()) {
      _seated = true;
      if (_dish) {
        _dish->SetSprite(dish);
        _dish->GetObject().SetActive(true);
      }
      // A few looks a second, so a scroll that hides the seat sends the guest off before the player settles.
      for (float eaten = 0; eaten < _eatTime && !SeatHidden(); eaten += kLook) co_await Seconds(kLook);
    }
    if (_dish) _dish->GetObject().SetActive(false);
    _seated = false;
    Walk(*_door);
    co_await Seconds(_walkTime);
  }
}

}  // namespace bw
