// The dining room of the first restaurant played through the real game: the waiters carry the dishes that the
// cooks make, and the guests come only once the kitchen cooks, and eat what it makes.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "game/framework/ShippedGame.h"
#include "production/world/CarriersView.h"
#include "production/world/DiningGuest.h"

using namespace bw;
using namespace bw::test;

namespace {

struct Diner : FreshGame {
  bool Play(std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
      if (runner->Line(line)) continue;
      ADD_FAILURE() << line << ": " << runner->Error();
      return false;
    }
    return true;
  }
  Object* One(const std::string& path) {
    auto found = runner->App().GetEngine().FindAll(path, true);
    return found.size() == 1 ? found[0] : nullptr;
  }
  CarriersView& View(const std::string& path) {
    Object* holder = One(path);
    EXPECT_NE(holder, nullptr) << path;
    return *holder->GetComponent<CarriersView>();
  }
  // The sprite that the renderer at a path under each carrier of a view shows, in slot order.
  std::vector<const Sprite*> Shown(CarriersView& view, const std::string& path) {
    std::vector<const Sprite*> sprites;
    for (const auto& carrier : view.Carriers())
      if (carrier) sprites.push_back(carrier->GetObject().Find(path)->GetComponent<SpriteRenderer>()->GetSprite());
    return sprites;
  }
  std::vector<DiningGuest*> Guests() {
    std::vector<DiningGuest*> guests;
    for (Object* o : runner->App().GetEngine().FindAll("Decor/Dining", true))
      for (auto& table : o->Children())
        for (auto& child : table->Children())
          if (auto* guest = child->GetComponent<DiningGuest>()) guests.push_back(guest);
    return guests;
  }
};

}  // namespace

TEST(DiningRoomTest, WaitersCarryAndGuestsEatWhatTheCooksMakeAndNobodyDinesBeforeTheKitchenCooks) {
  Diner game;
  ASSERT_TRUE(game.Play({"wait 30"}));
  const auto guests = game.Guests();
  ASSERT_EQ(guests.size(), 4u);
  for (DiningGuest* guest : guests) EXPECT_FALSE(guest->Seated());

  ASSERT_TRUE(
      game.Play({"wait-for MealsBoard/Locked/UnlockButton", "tap MealsBoard/Locked/UnlockButton", "wait 1",
                 "tap MealsBoard/Unlocked/BuyButton", "wait-for StaffBoard/Locked/UnlockButton",
                 "tap StaffBoard/Locked/UnlockButton", "wait 1", "tap StaffBoard/Unlocked/BuyButton",
                 "give Restaurant1SoftCurrency 5000", "wait 1", "tap StaffBoard/Unlocked/BuyButton", "wait 30"}));
  const auto dishes = game.Shown(game.View("World/Kitchen/Cooks"), "Dish");
  const auto trays = game.Shown(game.View("World/Dining/Staff"), "Body/Tray/Dish");
  ASSERT_FALSE(dishes.empty());
  ASSERT_EQ(trays.size(), 2u);
  // A waiter's own tray holds a bare plate: each shows one of the cooks' dishes instead.
  for (const Sprite* tray : trays) EXPECT_NE(std::find(dishes.begin(), dishes.end(), tray), dishes.end());

  int seated = 0;
  for (DiningGuest* guest : guests) {
    if (!guest->Seated()) continue;
    ++seated;
    Object* table = guest->GetObject().Parent();
    const std::string side = guest->GetObject().Name() == "GuestL" ? "DishL" : "DishR";
    Object* plate = table->Find(side);
    EXPECT_TRUE(plate->ActiveSelf());
    const Sprite* eaten = plate->GetComponent<SpriteRenderer>()->GetSprite();
    EXPECT_NE(std::find(dishes.begin(), dishes.end(), eaten), dishes.end());
  }
  EXPECT_GT(seated, 0);
}
