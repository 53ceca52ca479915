// Carriers: binding to an item, the look of each carry state, and the small motions that make them walk and drive.
#include "production/world/CarrierPanel.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "production/board/MergeableGeneratorItemPanel.h"

namespace bw {

// Turns the carry state of one item into the look of a carrier. Initialize binds the two, and from
// then on each state change runs UpdateSprite, which picks one of the Set methods that the staff
// and vehicle looks supply. Staff fit a skeletal animation to the item's times, while vehicles
// switch their cargo and sprite. Carriers are pooled and bound again to other items, so a new
// binding first ends the old one.
BW_COMPONENT(StaffCarrierPanel, "StaffCarrierPanel");
BW_COMPONENT(VehicleCarrierPanel, "VehicleCarrierPanel");
BW_COMPONENT(CarrierPool, "CarrierPool");

namespace {
IMergeableGeneratorItemDisplay* DisplayOn(Object* object) {
  if (!object) return nullptr;
  for (auto& c : object->Components())
    if (auto* display = dynamic_cast<IMergeableGeneratorItemDisplay*>(c.get())) return display;
  return nullptr;
}
}  // namespace

namespace {
// Moving each order by the same amount through the whole subtree keeps the sprites of one carrier
// layered as they were.
void ShiftSprites(Object& o, int by) {
  for (const auto& component : o.Components())
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(component.get()))
      sprite->SetSortingOrder(sprite->SortingOrder() + by);
  for (const auto& child : o.Children()) ShiftSprites(*child, by);
}
}  // namespace

void CarrierPanel::SetSortingShift(int shift) {
  if (shift == _sortingShift) return;
  // Going from a shift of 3 to 1 applies -2, so a sprite authored at 10 goes from 13 to 11.
  ShiftSprites(GetObject(), shift - _sortingShift);
  _sortingShift = shift;
}

void CarrierPanel::Describe(Fields& f) {
  f("_displays", _displays);
  f("_setTravelingToSourceOnBecameInvisible", _setTravelingToSourceOnBecameInvisible);
}

void CarrierPanel::Initialize(Item& item) {
  // The old item's subscriptions must end before the handle changes, or a reused carrier would
  // still follow that item.
  UnSync();
  _item.Reset(&item);
  // The level is kept apart from the item's own, which may move on while this carrier still
  // belongs to the pool of the level it was made for.
  _panelLevel = item.Level();
  for (auto& display : _displays)
    if (auto* bound = DisplayOn(display.Get())) bound->Initialize(&item);
  Sync();
  // The subscription reports only later changes, so the present state is applied by hand.
  _state = item.State();
  UpdateSprite(_state);
}

void CarrierPanel::Sync() {
  Item* item = _item.Get();
  // The flag keeps a second call from subscribing twice.
  if (_sync || !item) return;
  _sync = true;
  _stateChange = item->OnStateChange.Subscribe(*this, [this](EItemState state) {
    _state = state;
    UpdateSprite(state);
  });
  _drop = item->OnDrop.Subscribe(*this, [this](double amount) { OnDrop.Raise(*this, amount); });
  for (auto& display : _displays)
    if (auto* bound = DisplayOn(display.Get())) bound->Sync();
}

void CarrierPanel::UnSync() {
  // The item stays bound, so Sync can take the same one up again.
  _sync = false;
  _stateChange.Remove();
  _drop.Remove();
  for (auto& display : _displays)
    if (auto* bound = DisplayOn(display.Get())) bound->UnSync();
}

void CarrierPanel::UpdateSprite(EItemState state) {
  Item* item = _item.Get();
  // Cargo is read when the state changes; an amount that changes within a state does not redraw
  // the carrier here.
  const bool cargo = item && item->CurrentAmount() > 0;
  switch (state) {
    case EItemState::Loading:
      SetLoading();
      break;
    case EItemState::Unloading:
      SetUnloading(cargo);
      break;
    case EItemState::TravelingToSource:
      SetTravelingToSource();
      break;
    case EItemState::TravelingToTarget:
      SetTravelingToTarget(cargo);
      break;
  }
}

void CarrierPanel::SetCurrentWaypoint(Object* waypoint) {
  if (_currentWaypoint.Get() == waypoint) return;
  // A waypoint scaled to zero counts as hidden. Reaching one can switch to the returning look
  // early; the stored state stays as it is, and the next state change sets the look again.
  const bool invisible = waypoint && waypoint->LocalScale() == glm::vec2(0, 0);
  if (_setTravelingToSourceOnBecameInvisible && invisible) SetTravelingToSource();
  _currentWaypoint.Reset(waypoint);
}

void StaffCarrierPanel::Describe(Fields& f) {
  CarrierPanel::Describe(f);
  f.Required("_skeletonAnimation", _skeletonAnimation);
  f.Required("_tray", _tray);
  f("_loadingAnimation", _loadingAnimation);
  f("_unloadingAnimation", _unloadingAnimation);
  f("_travelingToSourceAnimation", _travelingToSourceAnimation);
  f("_travelingToTargetAnimation", _travelingToTargetAnimation);
  f("_idleSpeedMultiplier", _idleSpeedMultiplier);
  f("_walkingSpeedMultiplier", _walkingSpeedMultiplier);
  f("_trayWhileLoading", _trayWhileLoading);
}

// Track 0, looping; one loop of the animation takes the state's time divided by the multiplier.
void StaffCarrierPanel::Play(bool tray, const std::string& animation, float multiplier, double seconds) {
  _tray->SetActive(tray);
  SkeletonAnimation* skeleton = _skeletonAnimation.Get();
  if (!skeleton) return;
  // Setting the animation that already plays would start it over, so only a different one is set.
  if (skeleton->Animation(0) != animation) skeleton->SetAnimation(0, animation, true);
  // A multiplier of 2 over 4 seconds gives a time scale of 0.5; a time of zero or less uses the
  // multiplier alone.
  skeleton->SetTimeScale(seconds > 0 ? static_cast<float>(multiplier / seconds) : multiplier);
}

void StaffCarrierPanel::SetTravelingToSource() {
  Play(false, _travelingToSourceAnimation, _walkingSpeedMultiplier, GetItem() ? GetItem()->MovementTime() : 1);
}
void StaffCarrierPanel::SetTravelingToTarget(bool hasCargo) {
  Play(hasCargo, _travelingToTargetAnimation, _walkingSpeedMultiplier, GetItem() ? GetItem()->MovementTime() : 1);
}
void StaffCarrierPanel::SetLoading() {
  Play(_trayWhileLoading, _loadingAnimation, _idleSpeedMultiplier, GetItem() ? GetItem()->LoadTime() : 1);
}
void StaffCarrierPanel::SetUnloading(bool hasCargo) {
  Play(hasCargo, _unloadingAnimation, _idleSpeedMultiplier, GetItem() ? GetItem()->LoadTime() : 1);
}

void VehicleCarrierPanel::Describe(Fields& f) {
  CarrierPanel::Describe(f);
  f.Required("_spriteRenderer", _spriteRenderer);
  f("_emptyCargoSprite", _emptyCargoSprite);
  f("_travelingToTargetWithCargo", _travelingToTargetWithCargo);
  f.Required("_cargo", _cargo);
}

void VehicleCarrierPanel::Cargo(bool shown) {
  _cargo->SetActive(shown);
  Sprite* sprite = shown ? _travelingToTargetWithCargo.Get() : _emptyCargoSprite.Get();
  // A look without a sprite keeps the one shown, though the cargo object still switches.
  if (sprite) _spriteRenderer->SetSprite(sprite);
}

void VehicleCarrierPanel::SetTravelingToSource() { Cargo(false); }
void VehicleCarrierPanel::SetTravelingToTarget(bool hasCargo) { Cargo(hasCargo); }
// Unloading has no override here and the base does nothing, so entering that state leaves the
// vehicle's look alone.
void VehicleCarrierPanel::SetLoading() { Cargo(false); }

void VehicleCarrierPanel::Update() {
  // A small rumble while it drives; parked vehicles keep still.
  const bool driving = State() == EItemState::TravelingToTarget || State() == EItemState::TravelingToSource;
  _phase += GetEngine().GetTime().deltaTime * 18;
  // Only the sprite's object moves, up to 0.025 either way, because the view places the carrier's
  // own object each frame.
  _spriteRenderer->GetObject().SetLocalPosition({0, driving ? static_cast<float>(std::sin(_phase)) * 0.025f : 0.f, 0});
}

void CarrierPool::Dispose() {
  // Releasing every instance ends their subscriptions with them; none is in use once its level has gone.
  Clear();
}

}  // namespace bw
