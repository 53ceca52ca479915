// Every content file loads with the game's own set-up, and every reference, address, action, term and registered
// check in it resolves, in every language. `content_tests --content-dir DIR` checks another copy, such as one a
// designer is editing.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>

#include "app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/scene/ManualClock.h"

using namespace bw;

namespace {
// The build's own content folder is the default, and main may replace it before the tests run.
std::filesystem::path gFolder = BRASSWICK_CONTENT_DIR;
}  // namespace

TEST(ContentTest, EveryFileLoadsAndResolves) {
  const std::filesystem::path folder = gFolder;
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder << " is not a folder";
  std::cout << "checking " << folder.string() << "\n";
  // The process id in the name keeps two runs at the same time out of each other's data.
  const auto data = std::filesystem::temp_directory_path() / ("brasswick-content-test-" + std::to_string(getpid()));
  std::vector<std::string> errors;
  // Errors are gathered instead of stopping at the first, so one run lists them all.
  auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  {
    // This block destroys the application before the sink is put back and the folder removed, so
    // errors logged during shutdown count too.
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
    // These checks hand back their findings in a list, so each finding is added to the errors here
    // under its check's name.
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

int main(int argc, char** argv) {
  // GoogleTest takes its own flags out of argv here, so the loop below does not meet them.
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    // A trailing --content-dir with no folder after it falls through to the usage text and exit
    // code 2.
    if (std::strcmp(argv[i], "--content-dir") == 0 && i + 1 < argc) {
      gFolder = argv[++i];
    } else {
      std::cerr << "usage: content_tests [--content-dir DIR] [gtest flags]\n";
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
