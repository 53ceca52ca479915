// ShippedGame: a test that plays the shipped game from a fresh start, terms of use accepted, to the first
// restaurant; any error logged on the way or in the test fails it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"

namespace bw::test {

struct ShippedGame : ::testing::Test {
  std::ostringstream out, err;
  std::unique_ptr<PlaytestRunner> runner;

  ShippedGame() {
    PlaytestOptions options;
    options.app.contentDir = BRASSWICK_CONTENT_DIR;
#ifdef BRASSWICK_GENERATED_AUDIO_DIR
    options.app.soundsDir = BRASSWICK_GENERATED_AUDIO_DIR;
#endif
    options.app.seed = 1;
    Log::ResetErrorCount();
    runner = std::make_unique<PlaytestRunner>(options, out, err);
    Line("wait-for TermsOfUse/AcceptButton");
    Line("wait 0.5");
    Line("tap TermsOfUse/AcceptButton");
    Line("wait-for NextRestaurantButton");
  }
  ~ShippedGame() override { EndGame(); }
  // Checks the log and closes the game; a fixture whose own members the game still uses calls it first.
  void EndGame() {
    if (!runner) return;
    EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
    runner.reset();
    Log::ResetErrorCount();
  }

  Engine& GetEngine() { return runner->App().GetEngine(); }
  void Line(const std::string& line) { ASSERT_TRUE(runner->Line(line)) << line << ": " << runner->Error(); }
  // The one component T on the one object at path; null when there is none or several.
  template <class T>
  T* Find(const std::string& path) {
    auto found = GetEngine().FindAll(path);
    return found.size() == 1 ? found[0]->GetComponent<T>() : nullptr;
  }
  bool Shown(const std::string& path) { return GetEngine().FindAll(path).size() == 1; }
  ModulesManager& Modules() { return *GetEngine().Service<ScenesManager>().CurrentModulesManager(); }
};

}  // namespace bw::test
