// The preferences' and the notifications' files through the save writer: a write is queued and read back at once,
// and lines added to a file whose whole write is still on its way go after it instead of under it.
#include <gtest/gtest.h>

#include "app/HandedOverFiles.h"
#include "framework/persistence/SaveFiles.h"
#include "game/framework/FrameworkFixture.h"
#include "platform/HeldFiles.h"
#include "platform/Workers.h"
#include "platform/desktop/DataFolderFiles.h"

using namespace bw;

TEST(HandedOverFilesTest, AWriteIsQueuedAndLinesAddedBehindItGoAfterIt) {
  test::EngineWorld world;
  world.engine->AddService<Workers>(*world.engine, 1);
  test::TempFolder folder;
  DataFolderFiles disk(folder.Path());
  test::HeldFiles held(disk);
  SaveFiles saves(*world.engine, held);
  HandedOverFiles files(held);
  files.Attach(saves);

  held.Hold();
  ASSERT_TRUE(files.Write("notifications.log", "one\n"));
  EXPECT_FALSE(disk.Exists("notifications.log")) << "the write waited for the disk";
  EXPECT_TRUE(files.Exists("notifications.log"));
  EXPECT_EQ(files.Read("notifications.log").value_or(""), "one\n");
  ASSERT_TRUE(files.Append("notifications.log", "two\n"));
  held.Release();
  saves.WaitAll();
  EXPECT_EQ(disk.Read("notifications.log").value_or(""), "one\ntwo\n");
  // Nothing on its way: straight onto the file's end.
  ASSERT_TRUE(files.Append("notifications.log", "three\n"));
  EXPECT_EQ(disk.Read("notifications.log").value_or(""), "one\ntwo\nthree\n");
  // Once the writer is gone, a write lands before it returns.
  files.Detach();
  ASSERT_TRUE(files.Write("preferences.json", "{}"));
  EXPECT_EQ(disk.Read("preferences.json").value_or(""), "{}");
}
