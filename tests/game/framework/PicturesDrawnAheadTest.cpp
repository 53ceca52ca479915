// The pictures a restaurant draws ahead reach what its popups show by names code composes: the built look of a
// building bought in the yard, and the mystery card of every rarity a reward on the season's track may hold.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "framework/scenes/ScenesManager.h"
#include "game/framework/ShippedGame.h"

namespace bw::test {

TEST_F(ShippedGame, ThePicturesDrawnAheadHoldTheBuildingsBuiltLooksAndEveryRaritysMysteryCard) {
  Engine& engine = GetEngine();
  auto& provider = engine.Service<ScenesManager>().SceneLoadProvider();
  const auto ahead = provider.PicturesDrawnAhead();
  // The mystery cards are entries of a size of their own, kept as they are rather than as their file.
  for (const char* picture : {"Building_Workshop", "Building_Garland", "CardIconLarge_Common", "CardIconLarge_Rare",
                              "CardIconLarge_Epic", "CardIconLarge_Legendary"})
    EXPECT_NE(std::find(ahead.begin(), ahead.end(), picture), ahead.end()) << picture;
  // What the popups' templates show is warmed into the atlas, not drawn ahead as well.
  const auto warmed = engine.Service<Assets>().NamedTemplateReferences(provider.CurrentScene().SceneName, "sprite");
  for (const std::string& picture : warmed)
    EXPECT_EQ(std::find(ahead.begin(), ahead.end(), picture), ahead.end()) << picture;
}

}  // namespace bw::test
