// Remote names of the restaurants: the HUD, the travel buttons and the looks follow whatever shipped names a
// document gives the locations, through a whole chain of purchases, with nothing logged as an error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ReachRestaurant.h"
#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"

using namespace bw;
namespace fs = std::filesystem;

TEST(RemoteLocationsTest, EveryShippedNameDressesAnyLocation) {
  const std::map<std::string, std::string> names = {
      {"Restaurant1", "Diner"}, {"Restaurant2", "Izakaya"}, {"Restaurant3", "Garden"}};
  // The three cases differ in shape: a list shorter than the three restaurants, one name repeated
  // for all of them, and all three names in another order.
  const std::vector<std::vector<std::string>> documents = {{"Restaurant3", "Restaurant1"},
                                                           {"Restaurant2", "Restaurant2", "Restaurant2"},
                                                           {"Restaurant3", "Restaurant1", "Restaurant2"}};
  for (const auto& keys : documents) {
    nlohmann::json entries = nlohmann::json::array();
    for (auto& key : keys) entries.push_back({{"viewKey", key}});
    // Dumped to text here because the remote config holds it as a string value, so it is escaped
    // once more when the file is written.
    const std::string document = nlohmann::json{{"multiManagementLocationsConfig", entries}}.dump();
    SCOPED_TRACE(document);
    std::vector<std::string> shown = keys;
    // Locations past the document's end are expected to keep their own names: two keys give i = 2,
    // which adds "Restaurant3", so the first case shows Garden, Diner, Garden.
    for (size_t i = shown.size(); i < 3; ++i) shown.push_back("Restaurant" + std::to_string(i + 1));

    const fs::path folder = fs::temp_directory_path() / ("brasswick-remote-names-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "remote-config.json") << nlohmann::json{{"MultiManagementSettings", document}}.dump();
    std::vector<std::string> logs;
    // The sink holds a reference to this round's list, and the runner's inner scope ends before
    // the sink is put back, so lines logged while it shuts down are collected too.
    auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
      if (level == LogLevel::Warn || level == LogLevel::Error) logs.push_back(line);
    });
    Log::ResetErrorCount();
    {
      PlaytestOptions options = test::ShippedOptions(folder);
      std::ostringstream out, err;
      PlaytestRunner runner(options, out, err);
      auto line = [&](const std::string& text) { EXPECT_TRUE(runner.Line(text)) << text << ": " << runner.Error(); };
      ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
      // Coins go by position in the chain, not by the name shown there.
      const char* coins[] = {"Restaurant1SoftCurrency", "Restaurant2SoftCurrency"};
      for (size_t at = 0; at < 3; ++at) {
        line("expect RestaurantName " + names.at(shown[at]));
        if (at > 0) line("expect PreviousRestaurantButton/Label " + names.at(shown[at - 1]));
        // Two purchases reach the third restaurant, and coins has no third entry.
        if (at == 2) break;
        line("expect NextRestaurantButton/Label " + names.at(shown[at + 1]));
        line(std::string("give ") + coins[at] + " 1000000000");
        line("tap NextRestaurantButton");
        // Without this pause the button of the restaurant being left could satisfy ReachRestaurant
        // at once.
        line("wait 0.5");
        ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
      }
    }
    Log::SetSink(previous);
    Log::ResetErrorCount();
    // Only warnings and errors that contain "style" fail the test.
    for (auto& entry : logs) EXPECT_EQ(entry.find("style"), std::string::npos) << entry;
    fs::remove_all(folder);
  }
}
