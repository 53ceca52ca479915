// The desktop's notifications stand-in: every call in its log, one schedule that survives a restart, and
// identifiers that never repeat.
#include <gtest/gtest.h>

#include <algorithm>

#include "ForwardingFiles.h"
#include "TempFolder.h"
#include "platform/desktop/DataFolderFiles.h"
#include "platform/desktop/FileNotifications.h"

using namespace bw;

namespace {

struct NotificationsStandIn : testing::Test {
  test::TempFolder folder;
  DataFolderFiles files{folder.Path()};
  int64_t now = 1772452800;
  std::function<int64_t()> clock = [this] { return now; };
  std::string Log() { return files.Read(FileNotifications::kLogFile).value_or(""); }
};

// Counts the writes that reach the folder.
struct CountedFiles final : test::ForwardingFiles {
  int writes = 0;
  using ForwardingFiles::ForwardingFiles;
  bool Write(const std::string& path, std::string_view data) override {
    return ++writes, ForwardingFiles::Write(path, data);
  }
};

}  // namespace

TEST_F(NotificationsStandIn, ABatchWritesEachFileOnceAndNothingWhenTheSetStaysTheSame) {
  CountedFiles counted(files);
  FileNotifications device(counted, clock);
  auto set = [&](const std::string& text) {
    device.BeginBatch();
    device.CancelAll();
    device.BeginBatch();  // batches nest: only the outermost writes
    device.Schedule({.title = "Full", .text = text, .delay = 60});
    device.EndBatch();
    device.Schedule({.title = "Wheel", .text = "spin", .delay = 120, .repeat = 600});
    device.EndBatch();
  };
  set("kitchen");
  EXPECT_EQ(counted.writes, 2);
  const std::string log = Log();
  EXPECT_EQ(log,
            "cancel all (0 scheduled)\nschedule #1 in 00:01:00: Full - kitchen\n"
            "schedule #2 in 00:02:00 repeat 00:10:00: Wheel - spin\n");
  // The same texts due at the same moments: nothing is written and the device keeps its identifiers.
  set("kitchen");
  EXPECT_EQ(counted.writes, 2);
  EXPECT_EQ(Log(), log);
  EXPECT_EQ(device.ScheduledNow().front().id, 1);
  EXPECT_EQ(device.Schedule({.title = "Next", .text = "one", .delay = 1}), 3);
  counted.writes = 0;
  // A changed set, or the same one later, is written.
  device.CancelAll();
  counted.writes = 0;
  set("dining room");
  now += 1;
  set("dining room");
  EXPECT_EQ(counted.writes, 4);
  EXPECT_EQ(FileNotifications(files, clock).ScheduledNow().back().due, now + 120);
}

TEST_F(NotificationsStandIn, EachCallIsLoggedWithItsIdentifierDelayAndRepeat) {
  FileNotifications device(files, clock);
  const int64_t first = device.Schedule({.title = "Full", .text = "Come back", .delay = 90061});
  const int64_t second = device.Schedule({.title = "Full", .text = "Come back", .delay = -5, .repeat = 1296000});
  EXPECT_NE(first, second);
  device.CancelAll();
  EXPECT_TRUE(device.ScheduledNow().empty());
  EXPECT_EQ(Log(),
            "schedule #1 in 1.01:01:01: Full - Come back\n"
            "schedule #2 in -00:00:05 repeat 15.00:00:00: Full - Come back\n"
            "cancel all (2 scheduled)\n");
}

TEST_F(NotificationsStandIn, TheScheduleIsReadBackAtTheNextStartAndItsIdentifiersGoOn) {
  {
    FileNotifications device(files, clock);
    device.Schedule({.title = "Wheel\tnew", .text = "Spin\nnow", .delay = 60});
  }
  now += 30;
  FileNotifications again(files, clock);
  ASSERT_EQ(again.ScheduledNow().size(), 1u);
  const auto& kept = again.ScheduledNow().front();
  EXPECT_EQ(kept.due, 1772452860);
  // A tab or line break in a text would split the file's line; it is kept as a space.
  EXPECT_EQ(kept.title, "Wheel new");
  EXPECT_EQ(kept.text, "Spin now");
  EXPECT_EQ(again.Schedule({.title = "B", .text = "b", .delay = 1}), 2);
}

TEST_F(NotificationsStandIn, ADamagedScheduleLineIsLeftOutAndTheRestKept) {
  files.Write(FileNotifications::kScheduleFile, "next 7\n3\t100\t0\tA\ta\nbroken line\n0\t1\t0\tB\tb\n");
  FileNotifications device(files, clock);
  ASSERT_EQ(device.ScheduledNow().size(), 1u);
  EXPECT_EQ(device.ScheduledNow().front().id, 3);
  EXPECT_EQ(device.Schedule({.title = "C", .text = "c", .delay = 1}), 7);
}

TEST_F(NotificationsStandIn, WhatFallsDueIsTakenOnceAndARepeatingOneWaitsForItsNextTurn) {
  {
    FileNotifications device(files, clock);
    device.Schedule({.title = "Full", .text = "kitchen", .delay = 60});
    device.Schedule({.title = "Later", .text = "not yet", .delay = 3600});
    device.Schedule({.title = "Miss", .text = "us", .delay = 10, .repeat = 100});
    now += 250;  // the repeating one missed two turns while the game slept
    const auto due = device.TakeDue();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].title, "Full");
    EXPECT_EQ(due[1].title, "Miss");
    EXPECT_TRUE(device.TakeDue().empty());
    EXPECT_NE(Log().find("due #1: Full - kitchen\n"), std::string::npos);
  }
  // What was shown stays shown across a restart.
  FileNotifications again(files, clock);
  ASSERT_EQ(again.ScheduledNow().size(), 2u);
  EXPECT_EQ(again.ScheduledNow()[0].title, "Later");
  EXPECT_EQ(again.ScheduledNow()[1].due, 1772452800 + 310);
  now += 60;
  ASSERT_EQ(again.TakeDue().size(), 1u);
  EXPECT_EQ(again.ScheduledNow()[1].due, 1772452800 + 410);
}

namespace {

// Tells the writes of whole files from the lines added at a file's end; the schedule is only counted, which keeps
// thousands of its writes off the disk.
struct AppendCountedFiles final : test::ForwardingFiles {
  int writes = 0, appends = 0;
  using ForwardingFiles::ForwardingFiles;
  bool Write(const std::string& path, std::string_view data) override {
    ++writes;
    return path == FileNotifications::kScheduleFile || ForwardingFiles::Write(path, data);
  }
  bool Append(const std::string& path, std::string_view data) override { return ++appends, Inner().Append(path, data); }
};

size_t LineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

// Each note adds its line to the file's end; only a file grown half again past the limit is written anew, holding
// the latest lines, and a line cut off by a crash is dropped at the next start rather than run into the next one.
TEST_F(NotificationsStandIn, TheLogAddsEachLineAndIsWrittenAnewOnlyPastItsLimit) {
  AppendCountedFiles counted(files);
  {
    FileNotifications device(counted, clock);
    const size_t notes = FileNotifications::kLogLines * 2;
    size_t most = 0;
    for (size_t i = 0; i < notes; ++i) {
      device.CancelAll();
      most = std::max(most, LineCount(Log()));
    }
    // The schedule is written with each cancel; the log anew only when it passed half again its limit.
    EXPECT_EQ(counted.writes, static_cast<int>(notes) + 1);
    EXPECT_EQ(counted.appends, static_cast<int>(notes) - 1);
    EXPECT_EQ(most, FileNotifications::kLogLines + FileNotifications::kLogLines / 2);
    // The latest kLogLines at the rewrite, and the notes added since.
    EXPECT_EQ(LineCount(Log()), notes - FileNotifications::kLogLines / 2 - 1);
    EXPECT_TRUE(Log().ends_with("cancel all (0 scheduled)\n"));
  }
  files.Write(FileNotifications::kLogFile, "cancel all (0 scheduled)\nschedule #9 in 00:0");
  FileNotifications device(files, clock);
  device.Schedule({.title = "Full", .text = "kitchen", .delay = 60});
  EXPECT_EQ(Log(), "cancel all (0 scheduled)\nschedule #1 in 00:01:00: Full - kitchen\n");
}
