// The game without a window, on a virtual clock, driven by a script.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/PlaytestRunner.h"
#include "engine/text/Fonts.h"
#include "platform/DataFolder.h"
#include "platform/desktop/InstanceLock.h"

// Turns the command line into PlaytestOptions, opens the script and hands both to a
// PlaytestRunner, whose result becomes the exit code. Once the arguments have been parsed, the
// window size, content folder, date, script, data folder and its lock are checked in that order.
// The first one that fails prints its reason to standard error and ends the program with 2, as a
// missing font does later.
int main(int argc, char** argv) {
  CLI::App cli{"Plays a script through the game without a window, at 60 virtual frames a second."};
  std::string dataDir, contentDir, testContentDir, firstScene, date, script;
  uint64_t seed = 1;
  std::string screen = "1080x1920";
  cli.add_option("--data-dir", dataDir, "the data folder (default: a fresh temporary one)");
  cli.add_option("--content-dir", contentDir, "the content folder");
  cli.add_option("--test-content", testContentDir, "a folder whose assets replace the content's of the same name");
  cli.add_option("--first-scene", firstScene, "start in this scene instead of the game's own start-up");
  cli.add_option("--seed", seed, "the random seed");
  cli.add_option("--date", date, "the starting date and time in UTC, e.g. 2026-03-02T12:00:00");
  cli.add_option("--screen", screen, "the window in pixels, e.g. 1440x1920 for 3:4 (default 1080x1920)");
  cli.add_option("SCRIPT", script, "the script to play, or - for standard input")->required();
  cli.set_version_flag("--version", std::string("brasswick-playtest ") + BRASSWICK_VERSION);
  CLI11_PARSE(cli, argc, argv);

  bw::PlaytestOptions options;
  // Both numbers must be read and be positive: 1440x1920 gives two and passes, 1440 gives one and
  // is refused, and 0x1920 fails the range test.
  if (int w = 0, h = 0; std::sscanf(screen.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
    options.screen = {w, h};
  } else {
    std::cerr << "brasswick-playtest: not a window size: " << screen << " (write 1440x1920)\n";
    return 2;
  }
  options.app.dataDir = dataDir;
  options.app.seed = seed;
  options.app.contentDir = contentDir.empty() ? bw::FindContentFolder(argv[0]) : std::filesystem::path(contentDir);
  if (options.app.contentDir.empty() || !std::filesystem::is_directory(options.app.contentDir)) {
    std::cerr << "brasswick-playtest: no content folder" << (contentDir.empty() ? "" : " at " + contentDir)
              << "; give one with --content-dir\n";
    return 2;
  }
  options.app.soundsDir = bw::FindSoundsFolder(argv[0]);
  options.app.testContentDir = testContentDir;
  options.app.firstScene = firstScene;
  if (!date.empty()) {
    auto millis = bw::ParseDate(date);
    if (!millis) {
      std::cerr << "brasswick-playtest: not a date: " << date << " (write 2026-03-02T12:00:00)\n";
      return 2;
    }
    options.utcMillis = *millis;
  }

  // Declared outside the branch because the runner reads through a pointer to it until Run
  // returns.
  std::ifstream file;
  std::istream* in = &std::cin;
  if (script != "-") {
    file.open(script);
    if (!file) {
      std::cerr << "brasswick-playtest: cannot read " << script << "\n";
      return 2;
    }
    in = &file;
  }
  // Only a folder named by the caller is prepared and locked; an empty path goes on to the runner
  // as it is.
  if (!options.app.dataDir.empty()) {
    if (std::string why = bw::PrepareDataFolder(options.app.dataDir); !why.empty()) {
      std::cerr << "brasswick-playtest: " << why << "\n";
      return 2;
    }
  }
  // Outlives the runner, which is made in an inner scope, so the folder stays locked until the
  // play has ended.
  std::unique_ptr<bw::InstanceLock> lock;
  if (!options.app.dataDir.empty()) {
    std::string error;
    lock = bw::InstanceLock::Acquire(options.app.dataDir, error);
    if (!lock) {
      std::cerr << "brasswick-playtest: " << error << "\n";
      return 2;
    }
  }
  try {
    bw::PlaytestRunner runner(options, std::cout, std::cerr);
    return runner.Run(*in, script == "-" ? "stdin" : script, script == "-");
  } catch (const bw::FontError& e) {
    std::cerr << "brasswick-playtest: a font is missing: " << e.what() << "\n";
    return 2;
  }
}
