// DiningGuest: a guest who walks in to a seat, eats what the kitchen is making and walks out again, over and over;
// while the kitchen has no cooks the dining room stays empty. A guest takes the seat only while the HUD's side
// buttons leave the face in it in sight, and one whose seat goes under a button finishes and leaves.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "framework/behaviours/Behaviours.h"
#include "production/world/CarriersView.h"
#include "production/world/SideButtonsOverWorld.h"

namespace bw {

class SpriteRenderer;

class DiningGuest : public SerializedWorldBehaviour {
 public:
  void Describe(Fields& f) override {
    f("_figure", _figure);
    f("_face", _face);
    f("_sideButtons", _sideButtons);
    f("_hiddenShare", _hiddenShare);
    f("_door", _door);
    f("_seat", _seat);
    f("_dish", _dish);
    f("_kitchen", _kitchen);
    f("_kitchenDish", _kitchenDish);
    f("_turn", _turn);
    f("_delay", _delay);
    f("_walkTime", _walkTime);
    f("_eatTime", _eatTime);
    f("_awayTime", _awayTime);
  }
  bool Seated() const { return _seated; }

 protected:
  void Start() override;

 private:
  Routine Visit();
  // The dish of the next cook in this guest's turn; none while the kitchen has no cooks.
  Sprite* NextDish();
  void Walk(Object& to);
  void Leave();
  // Whether the face, were the guest seated, would stand behind a side button.
  bool SeatHidden() const;

  Ref<Object> _figure;  // hidden while the guest is away
  Ref<Object> _face;    // what of the figure must be seen at the seat
  Ref<SideButtonsOverWorld> _sideButtons;
  float _hiddenShare = 0.2f;  // of the face a button may cover before the seat counts as out of sight
  Ref<Object> _door, _seat;
  Ref<SpriteRenderer> _dish;  // on the table, shown while the guest eats
  Ref<CarriersView> _kitchen;
  std::string _kitchenDish = "Dish";  // the renderer in a cook that shows what it makes
  int _turn = 0;                      // which cook's dish comes first, so neighbours eat different things
  float _delay = 0, _walkTime = 2, _eatTime = 8, _awayTime = 4;
  bool _seated = false;
};

}  // namespace bw
