// CarriedDishes: the carriers of one line show on their trays what the carriers of the line before them make, so
// the waiters take up the dishes the cooks are making, one cook's dish each in turn.
#pragma once
#include <string>

#include "framework/behaviours/Behaviours.h"
#include "production/world/CarriersView.h"

namespace bw {

class CarriedDishes : public SerializedWorldBehaviour {
 public:
  void Describe(Fields& f) override {
    f("_carriersView", _carriersView);
    f("_sourceView", _sourceView);
    f("_tray", _tray);
    f("_dish", _dish);
  }
  // Puts the makers' dishes on the carriers' trays, one maker each in slot order; without makers the trays keep
  // what they show.
  void Refresh();
  // The dish shown by the carrier at this turn among a view's carriers, counted round; none without carriers.
  static Sprite* DishOf(const CarriersView& makers, const std::string& path, size_t turn);

 protected:
  void Start() override;

 private:
  Ref<CarriersView> _carriersView;
  Ref<CarriersView> _sourceView;
  std::string _tray = "Body/Tray/Dish";  // the renderer in a carrier that shows what it carries
  std::string _dish = "Dish";            // the renderer in a maker that shows what it makes
};

}  // namespace bw
