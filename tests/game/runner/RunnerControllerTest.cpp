// The runner's rules without its scene: the seeded road of a level, the crash's share rounded half to even, the
// missions' completion and claims, the win, the pause toggle, a fresh game's reset, the road states' chain, and the
// world depth that orders an obstacle and the carrier.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Object.h"
#include "primitives/equations/Equations.h"
#include "runner/CarrierJump.h"
#include "runner/EndlessRunnerController.h"
#include "runner/EndlessRunnerHazard.h"
#include "runner/RoadStates.h"
#include "runner/RunnerPracticeHost.h"

using namespace bw;

namespace {

// A host that keeps what the runner hands to the season.
struct RecordingHost : RunnerPracticeHost {
  RecordingHost() : RunnerPracticeHost(nullptr, 1767225600) {}
  double progress = 0;
  int saves = 0;
  bool ended = false;
  void AddSeasonProgress(double amount) override {
    if (!ended) progress += amount;
  }
  void UpdateCachedState(const EndlessRunnerGameStateData& state) override {
    ++saves;
    RunnerPracticeHost::UpdateCachedState(state);
  }
};

std::unique_ptr<IEquation> Value(double v) { return std::make_unique<SimpleValueEquation>(v); }

template <class M>
std::unique_ptr<EndlessRunnerMission> Mission(double goal, double reward) {
  auto m = std::make_unique<M>();
  m->SetEquations(Value(goal), Value(reward));
  return m;
}

// A laid tile that remembers what it was given.
struct Tile : IRoadTile {
  std::string laid;
  void SetupEmptyTile() override {
    laid.clear();
    laid.push_back('-');
  }
  void SetupRoadItems(const PickedPiece& piece, int row) override {
    std::vector<std::string> cells;
    piece.grid->GetRow(row, cells, piece.mirror);
    laid.clear();
    for (auto& c : cells) laid.push_back(c.empty() ? '.' : c.front());
  }
};

struct RunnerTest : testing::Test {
  RecordingHost host;
  EndlessRunnerSettings settings;
  PieceLevelGrid a, b;

  RunnerTest() {
    EndlessRunnerModel& model = settings.Model();
    model._missions.push_back(Mission<CommonItemMission>(10, 20));
    model._missions.push_back(Mission<RareItemMission>(2, 30));
    model._missions.push_back(Mission<DistanceMission>(100, 25));
    a._endlessRunnerGrid.Grid = {{"CommonItem", ""}, {"", "Hazard"}, {"BigHazard", ""}};
    b._endlessRunnerGrid.Grid = {{"RareItem"}, {""}, {""}};
    for (PieceLevelGrid* grid : {&a, &b}) {
      PieceLevelModel piece;
      piece._grid.Set(grid);
      piece._levelChancesEquation = Value(1);
      model._levelPieces.push_back(std::move(piece));
    }
    model._levelSpeedEquation = Value(10);
    model._tileDistanceSize = 10;
    model._initTiles = 1;
    model._emptyTilesBetweenPieceLevels = 1;
    model._maxRoadLanes = 8;
    model._collisionItemLosePercent = 0.5f;
  }
  EndlessRunnerController& Controller() { return settings.Setup(nullptr, host); }
  // The pieces of a run, as letters of grid a or b with their mirror flags.
  std::string Road(EndlessRunnerController& c, int pieces) {
    std::string road;
    for (int i = 0; i < pieces; ++i) {
      PickedPiece p = c.PickLevelPiece();
      road.push_back(p.grid == &a._endlessRunnerGrid ? 'a' : 'b');
      if (p.mirror) road.push_back('~');
      road.push_back(' ');
    }
    return road;
  }
};

TEST_F(RunnerTest, EveryRunOfALevelMeetsTheSameRoadAndTheNextLevelAnother) {
  EndlessRunnerController& c = Controller();
  c.StartGame();
  const uint32_t seed = c.Seed();
  EXPECT_EQ(seed, static_cast<uint32_t>(1767225600u));
  const std::string first = Road(c, 12);
  c.StartGame();
  EXPECT_EQ(Road(c, 12), first);
  // The list of one seeded level, as it stands: a change to the generator shows here.
  EXPECT_EQ(first, "b a b a a b a a~ a b b~ b ");
  c.CollideGame();
  c.EndGame();
  // Each mission claimed, then the next level: its seed is twice the first.
  for (auto& m : c.Missions()) {
    m->Add(m->ConditionValue());
    m->Claim();
  }
  c.NextLevel();
  c.StartGame();
  EXPECT_EQ(c.Seed(), seed * 2u);
  EXPECT_NE(Road(c, 12), first);
}

// Evaluated as a constant, where a signed overflow on the way is an error rather than a quiet wrap.
static_assert(EndlessRunnerController::SeedFor(3, std::numeric_limits<int>::max()) == 0x80000000u);

TEST(RunnerSeedTest, TheLevelsFactorWrapsModuloTwoToThe32) {
  struct Case {
    int64_t begin;
    int level;
    uint32_t seed;
  };
  for (Case k : {Case{1767225600, 0, 1767225600u}, Case{1767225600, 1, 3534451200u},
                 // A damaged save's level: (2^31 - 1) + 1 is 2^31, and an even base wraps to 0.
                 Case{3, std::numeric_limits<int>::max(), 0x80000000u}, Case{2, std::numeric_limits<int>::max(), 0u},
                 Case{5, -1, 0u}, Case{(int64_t{1} << 32) + 7, 0, 7u}})
    EXPECT_EQ(EndlessRunnerController::SeedFor(k.begin, k.level), k.seed) << k.begin << " at level " << k.level;
}

TEST_F(RunnerTest, ACrashTakesTheRunsShareRoundedHalfToEven) {
  struct Case {
    int items;
    int lost;
  };
  for (Case k : {Case{5, 2}, Case{7, 4}, Case{1, 0}, Case{3, 2}, Case{0, 0}}) {
    EndlessRunnerController& c = Controller();
    c.StartGame();
    for (int i = 0; i < k.items; ++i) c.AddCommonItem();
    EXPECT_EQ(c.LoseCommonItems(), k.lost) << k.items << " items";
    c.CollideGame();
    EXPECT_EQ(c.CommonItemMission().CurrentValue(), k.items - k.lost);
    // The run's own count is not touched.
    EXPECT_EQ(c.CommonItemQuantity(), k.items);
  }
}

TEST_F(RunnerTest, AllThreeMissionsWinTheRunOnceAndACrashAfterItCanUndoTheirCompletion) {
  EndlessRunnerController& c = Controller();
  int wins = 0, completions = 0;
  c.OnWinGame.Subscribe([&] { ++wins; });
  settings.OnMissionComplete.Subscribe([&](EndlessRunnerMission&) { ++completions; });
  c.StartGame();
  for (int i = 0; i < 9; ++i) c.AddCommonItem();
  c.AddRareItem();
  c.AddRareItem();
  c.UpdateDistance(9.5f);  // 95 m
  EXPECT_EQ(c.CurrentEndlessRunnerState(), EEndlessRunnerState::Play);
  c.UpdateDistance(10.f);
  EXPECT_EQ(c.CurrentEndlessRunnerState(), EEndlessRunnerState::Play);
  c.AddCommonItem();
  EXPECT_EQ(c.CurrentEndlessRunnerState(), EEndlessRunnerState::Win);
  EXPECT_EQ(host.saves, 1);
  c.AddCommonItem();
  EXPECT_EQ(wins, 1);
  // The distance mission completes silently: only the two item missions announced it.
  EXPECT_EQ(completions, 2);
  c.CollideGame();
  EXPECT_FALSE(c.CommonItemMission().IsComplete());
  c.EndGame();
  EXPECT_EQ(host.saves, 2);
  // Back to the goal: no second announcement.
  c.StartGame();
  for (int i = 0; i < 6; ++i) c.AddCommonItem();
  EXPECT_EQ(completions, 2);
}

TEST_F(RunnerTest, PausingTwiceGoesBackToTheStateBeforeAndAnnouncesOnce) {
  EndlessRunnerController& c = Controller();
  int pauses = 0;
  c.OnPauseGame.Subscribe([&] { ++pauses; });
  c.StartGame();
  c.PauseGame();
  EXPECT_FALSE(c.CanMove());
  c.PauseGame();
  EXPECT_EQ(c.CurrentEndlessRunnerState(), EEndlessRunnerState::Play);
  EXPECT_EQ(pauses, 1);
}

TEST_F(RunnerTest, ClaimsAddTheRewardToTheSeasonAndAreRestoredOnTheNextVisit) {
  EndlessRunnerController& c = Controller();
  c.StartGame();
  for (int i = 0; i < 12; ++i) c.AddCommonItem();
  c.CommonItemMission().Claim();
  EXPECT_EQ(host.progress, 20);
  ASSERT_NE(host.CachedState(), nullptr);
  EXPECT_TRUE(host.CachedState()->endlessRunnerMissionsData.at(0).isClaimed);
  EXPECT_EQ(host.CachedState()->endlessRunnerMissionsData.at(0).progress, 12);
  // A new visit restores from the record.
  EndlessRunnerController& again = Controller();
  EXPECT_TRUE(again.CommonItemMission().IsClaimed());
  EXPECT_EQ(again.CommonItemMission().CurrentValue(), 12);
  // A claim after the season's end adds nothing.
  host.ended = true;
  again.RareItemMission().Add(2);
  again.RareItemMission().Claim();
  EXPECT_EQ(host.progress, 20);
}

TEST_F(RunnerTest, AFreshGameStartsFromNothingAndAShortRecordReadsMissingMissionsAsNone) {
  {
    EndlessRunnerController& c = Controller();
    c.StartGame();
    for (int i = 0; i < 12; ++i) c.AddCommonItem();
    c.CommonItemMission().Claim();
  }
  // A new game in the same run: the shared missions start again at 0 and unclaimed.
  RecordingHost fresh;
  EndlessRunnerController& c = settings.Setup(nullptr, fresh);
  EXPECT_EQ(c.CommonItemMission().CurrentValue(), 0);
  EXPECT_FALSE(c.CommonItemMission().IsClaimed());
  EXPECT_EQ(c.Level(), 0);
  // A record of one mission, as an older or damaged save holds.
  EndlessRunnerGameStateData shortRecord;
  shortRecord.level = 2;
  shortRecord.endlessRunnerMissionsData = {EndlessRunnerMissionData(5, true)};
  fresh.UpdateCachedState(shortRecord);
  EndlessRunnerController& restored = settings.Setup(nullptr, fresh);
  EXPECT_EQ(restored.Level(), 2);
  EXPECT_EQ(restored.CommonItemMission().CurrentValue(), 5);
  EXPECT_EQ(restored.DistanceMission().CurrentValue(), 0);
  EXPECT_FALSE(restored.DistanceMission().IsClaimed());
}

TEST_F(RunnerTest, TheRoadStartsEmptyLaysPiecesRowByRowAndEndsWithTheFinishAfterAWin) {
  EndlessRunnerController& c = Controller();
  c.StartGame();
  auto context = std::make_unique<RoadStateContext>(settings);
  Tile tile;
  std::string laid;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(context->SetPieceLevelView(tile));
    laid += tile.laid + " ";
  }
  // _initTiles + 2 empty tiles, then the level's first piece (b, one row), an empty tile, and piece a row by row.
  EXPECT_EQ(laid, "- - - ");
  for (const char* row : {"R..", "-", "C.B"}) {
    ASSERT_TRUE(context->SetPieceLevelView(tile));
    EXPECT_EQ(tile.laid, row);
  }
  for (auto& m : c.Missions()) m->Add(m->ConditionValue());
  c.UpdateDistance(1);
  ASSERT_EQ(c.CurrentEndlessRunnerState(), EEndlessRunnerState::Win);
  // The piece is finished, then maxRoadLanes - 7 = 1 empty tile, and the road ends at the next.
  laid.clear();
  bool more = true;
  for (int i = 0; i < 10 && more; ++i) {
    more = context->SetPieceLevelView(tile);
    laid += tile.laid + (more ? " " : "|");
  }
  EXPECT_EQ(laid, ".H. - -|");
  EXPECT_FALSE(context->SetPieceLevelView(tile));
  // A replaced chain stops hearing the run's win.
  EXPECT_EQ(c.OnWinGame.Count(), 1);
  context = std::make_unique<RoadStateContext>(settings);
  EXPECT_EQ(c.OnWinGame.Count(), 1);
  context.reset();
  EXPECT_EQ(c.OnWinGame.Count(), 0);
}

}  // namespace

namespace {

// The runner's carrier and one obstacle drawn in a scene: only world depth tells their pictures apart.
struct RunnerDepthTest : RunnerTest {
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  Textures& textures = engine->AddService<Textures>();
  Atlas& atlas = engine->AddService<Atlas>(textures);
  Renderer& renderer = engine->AddService<Renderer>(*engine);
  Scene& scene = engine->CreateScene("Road");
  Object* carrier = scene.CreateObject("Carrier", true);
  Object* carrierPicture = carrier->CreateChild("Picture", true);
  Object* hazardObject = scene.CreateObject("Hazard", true);
  EndlessRunnerHazard* hazard = nullptr;

  RunnerDepthTest() {
    Camera::SetViewport(*engine, {0, 0, 1080, 1920});
    scene.CreateObject("Camera")->AddComponent<Camera>();
    carrierPicture->SetSizeDelta({1, 1});
    carrierPicture->AddComponent<Image>().SetColor({0.1f, 0, 0, 1});
    Object* hazardPicture = hazardObject->CreateChild("Picture", true);
    hazardPicture->SetSizeDelta({1, 1});
    hazardPicture->AddComponent<Image>().SetColor({0.2f, 0, 0, 1});
    Controller().SetCarrier(&carrier->AddComponent<CarrierJump>());
    hazard = &hazardObject->AddComponent<EndlessRunnerHazard>();
    hazard->Setup(settings);
  }
  // The red values of the drawn quads, in drawing order: 0.1 the carrier, 0.2 the obstacle.
  std::vector<float> DrawnAt(glm::vec2 hazardAt) {
    hazardObject->SetPosition({hazardAt.x, hazardAt.y, hazardObject->Position().z});
    clock.Advance(1.0 / 60);
    engine->Tick(true);
    std::vector<float> reds;
    const auto& v = renderer.Current().list.Vertices();
    for (size_t i = 0; i < v.size(); i += 4) reds.push_back(std::round(v[i].color.r * 10) / 10);
    return reds;
  }
};

}  // namespace

TEST_F(RunnerDepthTest, AnObstacleCoversTheCarrierOnlyOnceItHasPassedBesideItAndNotUnderAJump) {
  const std::vector<float> behind{0.2f, 0.1f}, inFront{0.1f, 0.2f};
  // Ahead in the next lane, then level with it and past it: it comes in front of the grounded carrier.
  EXPECT_EQ(DrawnAt({2, 3}), behind);
  EXPECT_EQ(DrawnAt({2, -1}), inFront);
  // The carrier's picture rising in a jump passes over it again.
  carrierPicture->SetLocalPosition({0, 0, -0.3f});
  EXPECT_EQ(DrawnAt({2, -1.5f}), behind);
  carrierPicture->SetLocalPosition({0, 0, 0});
  // In the carrier's own lane, once under it, it counts as jumped and stays behind, even after a landing.
  hazard->ResetAvoidable();
  EXPECT_EQ(DrawnAt({0, 1}), behind);
  EXPECT_EQ(DrawnAt({0, -0.5f}), behind);
  EXPECT_TRUE(hazard->IsJumped());
  EXPECT_EQ(DrawnAt({0, -1}), behind);
  // Placed again, it is ahead and avoidable once more.
  hazard->ResetAvoidable();
  EXPECT_FALSE(hazard->IsJumped());
  EXPECT_EQ(DrawnAt({0, 4}), behind);
}
