// Every content file loads with the game's own set-up, and every reference, address, action, term and registered
// check in it resolves, in every language.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/scene/ManualClock.h"

using namespace bw;

TEST(ContentTest, EveryFileLoadsAndResolves) {
  const std::filesystem::path folder = BRASSWICK_CONTENT_DIR;
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  const auto data = std::filesystem::temp_directory_path() / ("brasswick-content-test-" + std::to_string(getpid()));
  std::vector<std::string> errors;
  auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  {
    ManualClock clock;
    AppOptions options;
    options.dataDir = data;
    options.contentDir = folder;
    options.soundsDir = BRASSWICK_GENERATED_AUDIO_DIR;
    options.headless = true;
    Application app(options, clock);
    Assets& assets = app.GetEngine().Service<Assets>();
    EXPECT_FALSE(assets.Addresses().empty());
    assets.CheckAll();
    for (auto& [name, check] : ContentChecks()) {
      std::vector<std::string> found;
      check(assets, found);
      for (auto& e : found) errors.push_back(name + ": " + e);
    }
    app.GetEngine().Tick(false);
  }
  Log::SetSink(previous);
  std::filesystem::remove_all(data);
  std::string all;
  for (auto& e : errors) all += e + "\n";
  EXPECT_TRUE(errors.empty()) << all;
  Log::ResetErrorCount();
}
