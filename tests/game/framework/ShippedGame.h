// The shipped game played from a fresh start, by lines of the playtest language; any error logged on the way or in
// the test fails it. FreshGame is a plain object (one a case, or one that stops before the terms of use);
// ShippedGame is the fixture that plays it to the first restaurant.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"

namespace bw::test {

class FreshGame {
 public:
  // Where the constructor leaves the game: still asking for the terms of use, or at the first restaurant with
  // them accepted.
  enum class Start { AtTerms, AtRestaurant };

  // The shipped content and sounds, and seed 1, the playtest's own, which the scripts' timing assumes.
  static PlaytestOptions ShippedOptions() {
    PlaytestOptions options = test::ShippedOptions();
    options.app.seed = 1;
    return options;
  }

  explicit FreshGame(Start start = Start::AtRestaurant, const PlaytestOptions& options = ShippedOptions()) {
    Log::ResetErrorCount();
    runner = std::make_unique<PlaytestRunner>(options, out, err);
    if (start == Start::AtRestaurant) AcceptTerms();
  }
  virtual ~FreshGame() { EndGame(); }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;

  // A new player accepts the terms before the restaurant takes a tap.
  void AcceptTerms() {
    Line("wait-for TermsOfUse/AcceptButton");
    Line("wait 0.5");
    Line("tap TermsOfUse/AcceptButton");
    Line("wait-for NextRestaurantButton");
  }
  // Checks the log and closes the game; a test whose own members the game still uses calls it first.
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

  std::ostringstream out, err;
  std::unique_ptr<PlaytestRunner> runner;
};

struct ShippedGame : ::testing::Test, FreshGame {};

}  // namespace bw::test
