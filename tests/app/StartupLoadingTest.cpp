// What a start reads before the restaurant takes a touch: the content folders once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ReachRestaurant.h"
#include "app/PlaytestRunner.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "platform/TempFolder.h"

using namespace bw;

TEST(StartupLoadingTest, EveryContentFolderIsReadOnce) {
  // A mistake met while reading is reported each time the folders are read, so the count says how often.
  test::TempFolder extra;
  std::ofstream(extra.Path() / "Broken.yaml") << "assets: [unclosed\n";
  PlaytestOptions options = test::ShippedOptions();
  options.app.testContentDir = extra.Path();
  std::vector<std::string> errors;
  auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  {
    std::ostringstream out, err;
    PlaytestRunner runner(options, out, err);
    const auto& found = runner.App().GetEngine().Service<Assets>().ContentErrors();
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [](const std::string& e) { return e.find("Broken.yaml") != std::string::npos; }),
              1)
        << ::testing::PrintToString(found);
  }
  Log::SetSink(previous);
  Log::ResetErrorCount();
  EXPECT_FALSE(errors.empty());
}
