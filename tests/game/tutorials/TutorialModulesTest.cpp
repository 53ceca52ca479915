// The tutorial modules over their save files: completion is remembered and stops the module for good, the
// chained init conditions start each tutorial after the one before, and the manager tutorial keeps its groups.
#include <gtest/gtest.h>

#include "ExpectErrors.h"
#include "game/primitives/EconomyFixture.h"
#include "primitives/conditions/MultipleConditions.h"
#include "tutorials/modules/BasicTutorial.h"

using namespace bw;
using namespace bw::test;

namespace {

// Two tutorials on one modules manager over a data folder, the second starting when the first is complete.
struct Tutorials : FrameworkWorld {
  // Declared ahead of the modules that receive their addresses: members are destroyed in reverse
  // order, so the settings outlast both tutorials.
  BasicTutorialSettings firstSettings, secondSettings;
  BasicTutorial first, second;
  ModulesManager list;
  int secondInitialized = 0;

  explicit Tutorials(const std::filesystem::path& root) : FrameworkWorld(root) {
    for (auto* s : {&firstSettings, &secondSettings}) {
      // The version name becomes part of the save file's name: key FirstTutorial with version 1
      // gives FirstTutorial_1.gd, the name the tests read and write.
      s->SetVersionName("1");
      s->SetPersistenceProvider(std::make_unique<JsonPersistenceProvider>());
    }
    first.SetKey("FirstTutorial");
    first.SetSettings(&firstSettings);
    second.SetKey("SecondTutorial");
    second.SetSettings(&secondSettings);
    secondSettings.SetInitCondition(std::make_unique<TutorialCompletedCondition>(&first, true));
    // Subscribed before the list loads, so an initialisation that happens during loading is
    // counted too.
    second.OnInitialize.Subscribe(first, [this] { ++secondInitialized; });
    list.AddModule(first);
    list.AddModule(second);
    list.Load(*engine);
    // At most 30 frames are run, so a list that never loads ends in a failed check rather than a
    // hung test.
    for (int i = 0; i < 30 && !list.IsLoaded(); ++i) Frames(1);
  }
  ~Tutorials() {
    saves.WaitAll();
    // The second goes first because its init condition holds a pointer to the first.
    second.Clear();
    first.Clear();
  }
};

}  // namespace

TEST(TutorialModulesTest, CompletionIsSavedAndAFinishedTutorialNeverInitialisesAgain) {
  TempFolder root;
  {
    Tutorials run(root.Path());
    ASSERT_TRUE(run.list.IsLoaded());
    EXPECT_TRUE(run.first.IsInitialized());
    EXPECT_FALSE(run.second.IsInitialized()) << "waits for the first";
    EXPECT_EQ(run.files.Read("FirstTutorial_1.gd"), std::nullopt) << "nothing is written before completion";

    int completions = 0;
    run.first.OnComplete.Subscribe(run.first, [&] { ++completions; });
    run.first.Complete();
    run.Settle();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(run.second.IsInitialized()) << "the chained condition starts the next tutorial";
    EXPECT_EQ(run.secondInitialized, 1);
    // Only this fragment is looked for, so other fields can join the record without breaking the
    // test.
    EXPECT_NE(run.ReadFile("FirstTutorial_1.gd").find("\"_isComplete\":true"), std::string::npos);
  }
  {
    // New objects over the same folder: what the first tutorial knows of its completion can only
    // come from the file.
    Tutorials run(root.Path());
    ASSERT_TRUE(run.list.IsLoaded());
    EXPECT_TRUE(run.first.IsCompleted());
    EXPECT_FALSE(run.first.IsInitialized()) << "a completed module stops itself in its initialisation";
    EXPECT_EQ(run.first.OnInitialize.Count(), 0);
    EXPECT_TRUE(run.second.IsInitialized()) << "its successor's condition is met at once";
    EXPECT_FALSE(run.second.IsCompleted());
  }
}

TEST(TutorialModulesTest, AnUnreadableFileIsAFreshTutorial) {
  TempFolder root;
  {
    DataFolderFiles files(root.Path());
    ASSERT_TRUE(files.Write("FirstTutorial_1.gd", "{not json"));
  }
  // Stands before the world because the tutorials load in its constructor. One error is expected,
  // not two: the second tutorial has no file at all, and a missing file is no error.
  ExpectErrors unreadable(1, "FirstTutorial_1.gd: not valid JSON");
  Tutorials run(root.Path());
  EXPECT_FALSE(run.first.IsCompleted());
  EXPECT_TRUE(run.first.IsInitialized());
}

TEST(TutorialModulesTest, TheManagerTutorialKeepsItsGroupsInOrderDuplicatesIncluded) {
  TempFolder root;
  // Each call builds a new world and tutorial over the same folder, so groups pass from one call
  // to the next only through the save file. The body runs once loading has been given its frames,
  // and Settle follows it before the tutorial is cleared.
  auto run = [&](const std::function<void(ManagerTutorial&, FrameworkWorld&)>& body) {
    FrameworkWorld world(root.Path());
    ManagerTutorialSettings settings;
    settings.SetVersionName("1");
    settings.SetPersistenceProvider(std::make_unique<JsonPersistenceProvider>());
    ManagerTutorial tutorial;
    tutorial.SetKey("ManagerTutorial");
    tutorial.SetSettings(&settings);
    ModulesManager list;
    list.AddModule(tutorial);
    list.Load(*world.engine);
    for (int i = 0; i < 30 && !list.IsLoaded(); ++i) world.Frames(1);
    body(tutorial, world);
    world.Settle();
    tutorial.Clear();
  };
  {
    // A record written before the list existed.
    DataFolderFiles files(root.Path());
    ASSERT_TRUE(files.Write("ManagerTutorial_1.gd", R"({"_isComplete":false})"));
  }
  run([](ManagerTutorial& tutorial, FrameworkWorld&) {
    EXPECT_TRUE(tutorial.MergeableGeneratorGroupsAssignedForFirstTime().empty());
    tutorial.CompleteGeneratorGroup("MealsGroup");
    tutorial.CompleteGeneratorGroup("StaffGroup");
    // The repeat is deliberate: three calls must give three entries, where a set would keep two
    // and a sorted list would lose the order.
    tutorial.CompleteGeneratorGroup("MealsGroup");
  });
  run([](ManagerTutorial& tutorial, FrameworkWorld&) {
    EXPECT_EQ(tutorial.MergeableGeneratorGroupsAssignedForFirstTime(),
              (std::vector<std::string>{"MealsGroup", "StaffGroup", "MealsGroup"}));
    // Completing groups does not complete the tutorial itself; a completed one would not
    // initialise again.
    EXPECT_TRUE(tutorial.IsInitialized());
  });
}
