// A small engine on a manual clock with the framework's services over a fresh data folder.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "../../platform/TempFolder.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ManualClock.h"
#include "framework/context/FrameworkContext.h"
#include "framework/persistence/SaveFiles.h"
#include "framework/time/TimeHelper.h"
#include "platform/Workers.h"
#include "platform/desktop/DataFolderFiles.h"
#include "platform/desktop/FilePreferences.h"

namespace bw::test {

struct SwitchableReach : Reachability {
  Reach reach = Reach::NotReachable;
  Reach Current() override { return reach; }
};

struct EngineWorld {
  explicit EngineWorld(int64_t utcMillis = 1772452800000) : clock(utcMillis) {}
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  Routines& routines = engine->AddService<Routines>(*engine);
  Scene& scene = engine->CreateScene("Test");

  void Frames(int n, double step = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(step);
      engine->Tick(false);
    }
  }
  // Runs frames until the given time has passed.
  void RunFor(double seconds, double step = 1.0 / 60) { Frames(static_cast<int>(seconds / step + 0.5), step); }
};

struct EngineFixture : testing::Test, EngineWorld {};

// The framework over real files; offline, so time comes from the manual clock.
struct FrameworkWorld : EngineWorld {
  FrameworkWorld() = default;
  // Another run of the game on an existing data folder.
  explicit FrameworkWorld(const std::filesystem::path& root, int64_t utcMillis = 1772452800000)
      : EngineWorld(utcMillis), files(root) {}
  // The files go before the engine that owns the writer: what is still queued lands first.
  ~FrameworkWorld() { saves.WaitAll(); }
  TempFolder folder;
  DataFolderFiles files{folder.Path()};
  std::unique_ptr<FilePreferences> prefs = std::make_unique<FilePreferences>(files);
  SwitchableReach reach;
  Workers& workers = engine->AddService<Workers>(*engine, 2);
  FrameworkContext& context = engine->AddService<FrameworkContext>(files, *prefs, &reach);
  SaveFiles& saves = engine->AddService<SaveFiles>(*engine, files);
  TimeHelper& time = engine->AddService<TimeHelper>(*engine, NetworkTimeServer{"127.0.0.1", 9, 50});

  std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }
  std::string ReadFile(const std::string& name) const { return files.Read(name).value_or("<missing>"); }
  // Lets queued writes land and their completions arrive.
  void Settle() {
    saves.WaitAll();
    Frames(1);
  }
};

struct FrameworkFixture : testing::Test, FrameworkWorld {};

}  // namespace bw::test
