// Starting the shipped game in a test: its content and sounds, and the way to the restaurant, through the terms of
// use when they are asked for and past the welcome popups, as a player would.
#pragma once
#include <filesystem>

#include "app/PlaytestRunner.h"
#include "engine/scene/Engine.h"
#include "presentation/screens/ViewManager.h"

namespace bw::test {

// The shipped content with the sounds the build renders, on that data folder (a fresh one when it is empty).
inline PlaytestOptions ShippedOptions(const std::filesystem::path& data = {}) {
  PlaytestOptions options;
  options.app.contentDir = BRASSWICK_CONTENT_DIR;
#ifdef BRASSWICK_GENERATED_AUDIO_DIR
  options.app.soundsDir = BRASSWICK_GENERATED_AUDIO_DIR;
#endif
  options.app.dataDir = data;
  return options;
}

inline bool ReachRestaurant(PlaytestRunner& runner) {
  Engine* engine = &runner.App().GetEngine();
  for (int i = 0; i < 240 && engine->FindAll("NextRestaurantButton").size() != 1; ++i) runner.Line("wait 0.25");
  // The welcome popups come a moment after the restaurant.
  runner.Line("wait 3");
  for (int i = 0; i < 6 && !engine->Service<ViewManager>().CurrentScreens().empty(); ++i) {
    if (engine->FindAll("TermsOfUse/AcceptButton").size() == 1) {
      runner.Line("tap TermsOfUse/AcceptButton");
    } else {
      runner.Line("key back");
    }
    runner.Line("wait 1");
  }
  return runner.Line("wait-for NextRestaurantButton");
}

}  // namespace bw::test
