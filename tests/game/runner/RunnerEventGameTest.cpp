// The runner as a season's event game: a visit reads and fills the season through its host, the game's record
// follows the visit's controller and survives a restart, the wait for the next ride follows the refill, and a
// season that ends mid-visit takes no more claims; the title's start, retry and leave act once per show.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "game/framework/TestAssets.h"
#include "game/seasons/SeasonsFixture.h"
#include "runner/EndlessRunnerController.h"
#include "runner/EndlessRunnerEventGame.h"
#include "runner/EndlessRunnerGameTitleView.h"
#include "runner/EndlessRunnerSettings.h"

namespace bw::test {
namespace {

template <class M>
std::unique_ptr<EndlessRunnerMission> Mission(double goal, double reward) {
  auto m = std::make_unique<M>();
  m->SetEquations(std::make_unique<SimpleValueEquation>(goal), std::make_unique<SimpleValueEquation>(reward));
  return m;
}

struct RunnerEventGameTest : SeasonsFixture {
  EndlessRunnerSettings settings;
  PieceLevelGrid grid;
  int returns = 0;
  std::unique_ptr<EndlessRunnerSeasonHost> host;

  RunnerEventGameTest() {
    EndlessRunnerModel& model = settings.Model();
    model._skin._key = "Street";
    model._missions.push_back(Mission<CommonItemMission>(10, 20));
    model._missions.push_back(Mission<RareItemMission>(2, 30));
    model._missions.push_back(Mission<DistanceMission>(100, 25));
    grid._endlessRunnerGrid.Grid = {{"CommonItem"}, {""}, {""}};
    PieceLevelModel piece;
    piece._grid.Set(&grid);
    piece._levelChancesEquation = std::make_unique<SimpleValueEquation>(1);
    model._levelPieces.push_back(std::move(piece));
    model._levelSpeedEquation = std::make_unique<SimpleValueEquation>(10);
    model._maxRoadLanes = 8;

    auto& spring = AddSeason("Spring", 3, 1, 4, 1);
    auto game = std::make_unique<EndlessRunnerEventGameModel>();
    game->key = "SpringStreet";
    game->maxEnergy = 3;
    auto refill = std::make_unique<SimpleGeneratorModel>();
    refill->_rate = 1.0 / 1200;  // one energy every twenty minutes
    game->generator = std::move(refill);
    game->dateRange._beginDate = AnnualDateTimeModel(3, 1, 0, 0, 0);
    game->dateRange._endDate = AnnualDateTimeModel(3, 31, 0, 0, 0);
    game->_endlessRunnerSettings.Set(&settings);
    spring._eventGames.push_back(std::move(game));
    StartSeasons();
  }
  ~RunnerEventGameTest() override {
    host.reset();
    settings.Dispose();
  }
  EndlessRunnerEventGame& Game() { return dynamic_cast<EndlessRunnerEventGame&>(*Season()->EventGames().at(0)); }
  // The season enters its game and the runner scene opens a visit on it.
  template <class Host = EndlessRunnerSeasonHost>
  EndlessRunnerController& Visit() {
    if (!Season()->EventGamePlaying()) Season()->StartPlayingEventGame(&Game());
    host = std::make_unique<Host>(seasons->Controller()->SharedCurrentEvent(), Game(), [this] { ++returns; });
    return settings.Setup(nullptr, *host);
  }
};

TEST_F(RunnerEventGameTest, AVisitFillsTheSeasonKeepsItsRecordAcrossARestartAndLeavesToTheRestaurant) {
  EXPECT_EQ(Game().TypeKey(), "EndlessRunner");
  EXPECT_EQ(Game().InGameStateData(), nullptr);
  EndlessRunnerController& c = Visit();
  EXPECT_EQ(c.Level(), 0);
  // The road's seed counts from the game's own window, in seconds from 1970.
  EXPECT_EQ(host->SeedBaseSeconds(), 1772323200);  // 2026-03-01T00:00:00Z
  c.StartGame();
  for (int i = 0; i < 12; ++i) c.AddCommonItem();
  c.CommonItemMission().Claim();
  EXPECT_EQ(Season()->GetSeasonProgress().TotalExperience(), 20);
  ASSERT_NE(Game().InGameStateData(), nullptr);
  EXPECT_TRUE(Game().InGameStateData()->endlessRunnerMissionsData.at(0).isClaimed);
  EXPECT_EQ(Game().InGameStateData()->endlessRunnerMissionsData.at(0).progress, 12);

  // Energy is spent a ride at a time and refused, with nothing spent, when there is too little.
  EXPECT_TRUE(host->SpendEnergy(3));
  EXPECT_FALSE(host->SpendEnergy(1));
  EXPECT_EQ(host->Energy(), 0);

  host->Leave();
  host->Leave();
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(Season()->EventGamePlaying(), nullptr);

  // A new run of the game restores the claim and the spent energy from the season's file.
  host.reset();
  settings.Dispose();
  RestartAt(now);
  ASSERT_NE(Season(), nullptr);
  EXPECT_EQ(Game().Energy().CurrentValue(), 0);
  EndlessRunnerController& again = Visit();
  EXPECT_TRUE(again.CommonItemMission().IsClaimed());
  EXPECT_EQ(again.CommonItemMission().CurrentValue(), 12);
  again.NextLevel();
  ASSERT_NE(Game().InGameStateData(), nullptr);
  EXPECT_EQ(Game().InGameStateData()->level, 1);
  for (auto& mission : Game().InGameStateData()->endlessRunnerMissionsData) {
    EXPECT_EQ(mission.progress, 0);
    EXPECT_FALSE(mission.isClaimed);
  }
}

// The title's countdown to the next ride: none while there is one, the refill's whole seconds to it otherwise,
// and no end at all for more than the tank holds.
TEST_F(RunnerEventGameTest, TheWaitForTheNextRideFollowsTheRefillRate) {
  Visit();
  EXPECT_EQ(host->SecondsUntilEnergy(1), 0.0);
  ASSERT_TRUE(host->SpendEnergy(3));
  EXPECT_EQ(host->SecondsUntilEnergy(1), 1200.0);
  Game().GainEnergy(0.25, false);
  EXPECT_EQ(host->SecondsUntilEnergy(1), 900.0);
  EXPECT_EQ(host->SecondsUntilEnergy(2), 2100.0);
  EXPECT_EQ(host->SecondsUntilEnergy(4), std::nullopt);
}

TEST_F(RunnerEventGameTest, ASeasonEndingDuringAVisitTakesNoClaimsAndStillLetsThePlayerLeave) {
  EndlessRunnerController& c = Visit();
  c.StartGame();
  for (int i = 0; i < 12; ++i) c.AddCommonItem();
  // The season is closed and dropped by its controller while the runner is open.
  std::shared_ptr<SeasonEvent> season = seasons->Controller()->SharedCurrentEvent();
  seasons->Controller()->EndCurrentEvent();
  c.CommonItemMission().Claim();
  EXPECT_EQ(season->GetSeasonProgress().TotalExperience(), 0);
  EXPECT_TRUE(host->SeasonEnded());
  EXPECT_FALSE(host->SpendEnergy(1));
  host->Leave();
  EXPECT_EQ(returns, 1);
}

// The shipped title over the visit, opened as the runner's scene opens it.
struct RunnerTitleTest : RunnerEventGameTest {
  struct TitleView : EndlessRunnerGameTitleView {
    std::string AssetKey() const override { return "RunnerTitleScreen"; }
  };
  // Counts what the title asks of the visit, before the visit's own guard.
  struct CountingHost : EndlessRunnerSeasonHost {
    using EndlessRunnerSeasonHost::EndlessRunnerSeasonHost;
    int leaves = 0;
    void Leave() override {
      ++leaves;
      EndlessRunnerSeasonHost::Leave();
    }
  };
  ShippedContent content{*engine};
  TitleView* view = nullptr;
  int starts = 0;

  EndlessRunnerController& Open() {
    auto assets = std::make_unique<TestAssetProvider>(*engine);
    const std::string backdrop = "EndlessRunner/TitleScreen/Background/Street";
    content.UseShippedAs(*assets, {{"RunnerTitleScreen", "RunnerTitleScreen"}, {backdrop, backdrop}});
    for (const char* icon : {"StreetCommonIcon", "StreetRareIcon", "EndlessRunner/Icon/Street"})
      assets->assets[icon] = content.assets.LoadNow<Sprite>(icon);
    EndlessRunnerModel& model = settings.Model();
    model._titleBackground = model._player = "Street";
    model._commonItem = "StreetCommon";
    model._rareItem = "StreetRare";
    engine->AddService<AssetsHelper>(std::move(assets));
    engine->AddService<Input>(*engine);
    engine->AddService<Localization>().LoadFolder(BRASSWICK_CONTENT_DIR);
    EndlessRunnerController& c = Visit<CountingHost>();
    c.OnStartGame.Subscribe([this] { ++starts; });
    view = &scene.CreateObject("TitleView", true)->AddComponent<TitleView>();
    view->Initialize(settings, *host);
    RunFor(0.5);
    return c;
  }
  void Tap(const std::string& button) {
    ASSERT_NE(view->Screen(), nullptr);
    Object* object = view->Screen()->GetObject().Find("Panel/Buttons/" + button);
    ASSERT_NE(object, nullptr) << button;
    ASSERT_TRUE(object->ActiveInHierarchy()) << button;
    PointerEventData data;
    object->GetComponent<Button>()->OnPointerClick(data);
  }
};

TEST_F(RunnerTitleTest, ASecondTapDuringTheTitlesHideIsIgnored) {
  EndlessRunnerController& c = Open();
  ASSERT_TRUE(view->IsVisible());
  ASSERT_EQ(host->Energy(), 3);
  // Start, then retry after a crash: each double tap pays one ride and starts one run.
  struct Ride {
    const char* button;
    int starts;
    double energy;
  };
  for (const Ride& ride : {Ride{"Start", 1, 2}, Ride{"Retry", 2, 1}}) {
    Tap(ride.button);
    Tap(ride.button);
    RunFor(0.5);
    EXPECT_EQ(starts, ride.starts) << ride.button;
    EXPECT_EQ(host->Energy(), ride.energy) << ride.button;
    EXPECT_FALSE(view->IsVisible()) << ride.button;
    c.EndGame();
    RunFor(0.5);
    ASSERT_TRUE(view->IsVisible()) << ride.button;
  }
  // Leaving twice returns once and the season's game stops without complaint.
  EXPECT_NO_THROW({
    Tap("Leave");
    Tap("Leave");
  });
  RunFor(0.5);
  EXPECT_EQ(dynamic_cast<CountingHost&>(*host).leaves, 1);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(Season()->EventGamePlaying(), nullptr);
  EXPECT_EQ(starts, 2);
}

}  // namespace
}  // namespace bw::test
