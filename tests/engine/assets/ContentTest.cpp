// Every content file loads, and every reference, address, action and registered check in it resolves.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/scene/ManualClock.h"

using namespace bw;

TEST(ContentTest, EveryFileLoadsAndResolves) {
  const std::filesystem::path folder = BRASSWICK_CONTENT_DIR;
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no content folder yet";
  std::vector<std::string> errors;
  auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  {
    ManualClock clock;
    Engine engine(clock);
    Assets& assets = engine.AddService<Assets>(engine);
    for (auto& [name, setup] : ContentSetups()) setup(engine, assets);
    assets.AddRoot(folder);
    EXPECT_FALSE(assets.Addresses().empty());
    assets.CheckAll();
    for (auto& [name, check] : ContentChecks()) {
      std::vector<std::string> found;
      check(assets, found);
      for (auto& e : found) errors.push_back(name + ": " + e);
    }
    engine.Tick(false);
  }
  Log::SetSink(previous);
  std::string all;
  for (auto& e : errors) all += e + "\n";
  EXPECT_TRUE(errors.empty()) << all;
  Log::ResetErrorCount();
}
