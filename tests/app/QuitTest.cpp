// Quitting while the season's runner game is open: the runner's module list keeps the store's module set up from
// the restaurant's list, and the quit clears it too, before the content it points into is freed (the address
// sanitizer reports a use after free otherwise).
#include <gtest/gtest.h>

#include <sstream>

#include "ReachRestaurant.h"
#include "app/PlaytestRunner.h"
#include "engine/scene/Scene.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"
#include "monetisation/store/InAppPurchasesModule.h"
#include "platform/TempFolder.h"
#include "seasons/domain/EventGame.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/domain/SeasonEventsModule.h"

using namespace bw;

TEST(QuitTest, QuittingInTheSeasonsRunnerClearsTheModulesKeptFromTheRestaurant) {
  test::TempFolder data;
  PlaytestOptions options = test::ShippedOptions(data.Path());
  std::ostringstream out, err;
  PlaytestRunner runner(options, out, err);
  ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
  Engine& engine = runner.App().GetEngine();
  auto& scenes = engine.Service<ScenesManager>();
  ModulesManager* restaurant = scenes.CurrentModulesManager();
  ASSERT_NE(restaurant, nullptr);
  auto* store = restaurant->GetModule<InAppPurchasesModule>();
  auto* seasons = restaurant->GetModule<SeasonEventsModule>();
  SeasonEvent* season = seasons ? seasons->CurrentEvent() : nullptr;
  EventGame* game = season ? season->GetFirstEventGameActive() : nullptr;
  ASSERT_TRUE(store && game) << "the restaurant has no store or no season game to enter";

  // As the game's panel enters it.
  season->StartPlayingEventGame(game);
  scenes.ChangeScene(game->GetSceneInfo());
  for (int frame = 0; frame < 20 * 60 && !(engine.ActiveScene().Name() == "Runner" && scenes.CurrentModulesManager() &&
                                           scenes.CurrentModulesManager()->IsLoaded());
       ++frame)
    runner.Frames(1);
  ASSERT_EQ(engine.ActiveScene().Name(), "Runner");
  runner.Frames(60);
  ASSERT_FALSE(scenes.CurrentModulesManager()->Exists(*store));
  ASSERT_TRUE(store->IsSetup()) << "the runner no longer keeps the store set up";
  // The runner's end quits the game here, with the store still set up.
}
