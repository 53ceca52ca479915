// A link tapped in a text reaches the platform's opener through the application: web links open (in the
// playtest they are only noted), anything else is refused with a warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/ManualClock.h"
#include "presentation/textutils/TextVisibleCharacters.h"

using namespace bw;
namespace fs = std::filesystem;

TEST(LinksTest, TheApplicationOpensWebLinksAndRefusesOthers) {
  const fs::path data = fs::temp_directory_path() / ("brasswick-links-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  std::vector<std::string> lines;
  auto previous = Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  {
    ManualClock clock;
    AppOptions options;
    options.dataDir = data;
    options.contentDir = BRASSWICK_CONTENT_DIR;
    options.headless = true;
    Application app(options, clock);
    auto* links = app.GetEngine().TryService<LinkOpenerService>();
    ASSERT_NE(links, nullptr);
    links->Open("https://brasswick.example/terms");
    links->Open("file:///etc/passwd");
  }
  Log::SetSink(previous);
  Log::ResetErrorCount();
  fs::remove_all(data);
  auto said = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
  };
  EXPECT_TRUE(said("would open https://brasswick.example/terms"));
  EXPECT_TRUE(said("refused file:///etc/passwd"));
  EXPECT_FALSE(said("would open file:"));
}
