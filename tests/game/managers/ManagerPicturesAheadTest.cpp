// The managers' cards, chests and faces are shown from names code composes (from a rarity, a pack's view key, a
// manager's key): the restaurant's pictures drawn ahead must still reach every rarity's card and ribbon, the free
// chest and every manager's face.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "framework/scenes/ScenesManager.h"
#include "game/framework/ShippedGame.h"

namespace bw::test {

TEST_F(ShippedGame, TheRestaurantsPicturesDrawnAheadHoldEveryRaritysCardAndRibbonAndTheFreeChest) {
  Engine& engine = GetEngine();
  auto& assets = engine.Service<Assets>();
  const std::string scene = engine.Service<ScenesManager>().SceneLoadProvider().CurrentScene().SceneName;
  const auto named = assets.NamedTemplateValues(
      scene, [&assets](const std::string& value) { return !assets.FindFile(value, {"svg"}).empty(); });
  // The free chest joins the offer after the packs have named their own pictures.
  for (const char* picture : {"Card_Common", "Card_Rare", "Card_Epic", "Card_Legendary", "Ribbon_Rare", "Ribbon_Epic",
                              "Ribbon_Legendary", "Chest_FreeContentPack_Closed"})
    EXPECT_NE(std::find(named.begin(), named.end(), picture), named.end()) << picture;
}

TEST_F(ShippedGame, TheRestaurantsPicturesDrawnAheadHoldEveryManagersFace) {
  Engine& engine = GetEngine();
  auto& assets = engine.Service<Assets>();
  const std::string scene = engine.Service<ScenesManager>().SceneLoadProvider().CurrentScene().SceneName;
  const auto named =
      assets.NamedTemplateValues(scene, [&assets](const std::string& value) { return value.ends_with("Icon_Large"); });
  for (const char* manager : {"R1Rosie", "R1Gus", "R1Dede", "R1June", "R1Peggy", "R1Marco", "R1Skye", "R1Vance",
                              "R1Dusty", "R1Lou", "R1Toni", "R1Cosmo"}) {
    const std::string face = std::string(manager) + "Icon_Large";
    EXPECT_EQ(assets.EntryType(face), "Sprite") << face;
    EXPECT_NE(std::find(named.begin(), named.end(), face), named.end()) << face;
  }
}

}  // namespace bw::test
