// The managers' cards and chests are made from templates whose names code composes (from a rarity, from a pack's
// view key): the restaurant's pictures drawn ahead must still reach every rarity's card and ribbon and the free chest.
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

}  // namespace bw::test
