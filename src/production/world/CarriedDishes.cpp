// A carrier that comes or goes on either line deals the dishes out again.
#include "production/world/CarriedDishes.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace bw {

// Copies the sprites that one view's carriers show onto the trays of another view's carriers. Both
// views are read in slot order, and a panel shown or hidden in either one runs the whole deal
// again.
BW_COMPONENT(CarriedDishes, "CarriedDishes");

namespace {
SpriteRenderer* RendererAt(CarrierPanel& panel, const std::string& path) {
  // An empty path or "." means the panel's own object.
  Object* holder = path.empty() || path == "." ? &panel.GetObject() : panel.GetObject().Find(path);
  return holder ? holder->GetComponent<SpriteRenderer>() : nullptr;
}
}  // namespace

Sprite* CarriedDishes::DishOf(const CarriersView& makers, const std::string& path, size_t turn) {
  size_t count = 0;
  for (const auto& maker : makers.Carriers())
    if (maker) ++count;
  if (count == 0) return nullptr;
  // The turn wraps over the makers present, not over the slots: with three makers, turn 4 gives 1,
  // the second of them.
  size_t wanted = turn % count;
  for (const auto& maker : makers.Carriers()) {
    CarrierPanel* panel = maker.Get();
    if (!panel) continue;
    if (wanted-- > 0) continue;
    SpriteRenderer* dish = RendererAt(*panel, path);
    return dish ? dish->GetSprite() : nullptr;
  }
  return nullptr;
}

void CarriedDishes::Start() {
  for (CarriersView* view : {_carriersView.Get(), _sourceView.Get()}) {
    if (!view) continue;
    view->OnPanelShow.Subscribe(*this, [this](CarrierPanel&) { Refresh(); });
    view->OnPanelHide.Subscribe(*this, [this](CarrierPanel&) { Refresh(); });
  }
  Refresh();
}

void CarriedDishes::Refresh() {
  CarriersView* carriers = _carriersView.Get();
  CarriersView* makers = _sourceView.Get();
  if (!carriers || !makers) return;
  size_t turn = 0;
  for (const auto& carrier : carriers->Carriers()) {
    CarrierPanel* panel = carrier.Get();
    if (!panel) continue;
    // The turn moves on only for a carrier that is there, so an empty slot does not use up a
    // maker.
    Sprite* dish = DishOf(*makers, _dish, turn++);
    if (!dish) return;
    if (SpriteRenderer* tray = RendererAt(*panel, _tray)) tray->SetSprite(dish);
  }
}

}  // namespace bw
