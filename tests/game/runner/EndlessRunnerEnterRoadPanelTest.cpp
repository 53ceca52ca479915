// The runner's lane on the restaurant's road over a real season and the shipped vehicles: a runner game's vehicle
// drives in and parks, leaves when its game ends and lets go of what points at it first; two games share the bays
// without one landing on the other; a game that ends with its season leaves once, so the next season's vehicle
// finds the first bay; and only a parked vehicle opens the enter popup.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/text/Localization.h"
#include "game/framework/TestAssets.h"
#include "game/seasons/SeasonsFixture.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "runner/EndlessRunnerEnterRoadPanel.h"
#include "runner/EndlessRunnerEventGame.h"
#include "runner/EndlessRunnerSettings.h"
#include "runner/OpenEnterEventGameScreenButton.h"
#include "seasons/view/EventGameEnterView.h"
#include "seasons/view/EventGameViewModel.h"

namespace bw::test {
namespace {

struct EndlessRunnerEnterRoadPanelTest : SeasonsFixture {
  ShippedContent content{*engine};
  TestAssetProvider* provider = nullptr;
  EventGameViewModel street;
  EventGameStylesheet looks;
  EventGameEnterView* enter = nullptr;
  EndlessRunnerEnterRoadPanel* lane = nullptr;
  Object* panel = nullptr;
  std::vector<Object*> bays;
  std::vector<std::string> events;  // what the lane raised, in order

  EndlessRunnerEnterRoadPanelTest() {
    auto assets = std::make_unique<TestAssetProvider>(*engine);
    provider = assets.get();
    engine->AddService<AssetsHelper>(std::move(assets));
    engine->AddService<Input>(*engine);
    engine->AddService<Localization>().LoadFolder(BRASSWICK_CONTENT_DIR);
    const std::string vehicle = "SeasonEvents/EventGames/OpenEventGameScreenButton/Street";
    content.UseShippedAs(*provider, {{vehicle, vehicle}});
    provider->templates["Enter"] = [](Object* parent) -> Component* {
      return &BuiltEnterScreen::On(*parent->CreateChild("Enter", true));
    };
    street._openEventGameScreenButtonKey = "Street";
    street._eventGameEnterScreenKey = "Enter";
    street._titleTerm = "SeasonEvent_Title";

    // Spring: one street game to the 15th and the next from then, one in between across the 15th, and a game of
    // another kind; the summer has a street game of its own.
    auto& spring = AddSeason("Spring", 3, 1, 4, 1);
    AddRunner(spring, "First", 3, 1, 3, 15);
    AddRunner(spring, "Second", 3, 15, 4, 1);
    AddRunner(spring, "Between", 3, 10, 3, 20);
    auto other = std::make_unique<TestEventGameModel>();
    other->key = "Other";
    other->generator = std::make_unique<SimpleGeneratorModel>();
    other->dateRange._beginDate = AnnualDateTimeModel(3, 1, 0, 0, 0);
    other->dateRange._endDate = AnnualDateTimeModel(4, 1, 0, 0, 0);
    spring._eventGames.push_back(std::move(other));
    auto& summer = AddSeason("Summer", 4, 1, 5, 1);
    AddRunner(summer, "Summer", 4, 1, 5, 1);
  }

  void AddRunner(ScriptableSeasonEventModel& season, const std::string& key, int bm, int bd, int em, int ed) {
    auto game = std::make_unique<EndlessRunnerEventGameModel>();
    game->key = key;
    game->maxEnergy = 5;
    game->generator = std::make_unique<SimpleGeneratorModel>();
    game->dateRange._beginDate = AnnualDateTimeModel(bm, bd, 0, 0, 0);
    game->dateRange._endDate = AnnualDateTimeModel(em, ed, 0, 0, 0);
    season._eventGames.push_back(std::move(game));
    looks._skins[key].Set(&street);
  }

  // The season starts on the date, then the lane wakes, as a restaurant scene loaded into a running season does.
  void StartAt(DateTicks date, int frames = 2) {
    now = date;
    StartSeasons();
    Object* enterObject = scene.CreateObject("EnterView", true);
    enter = &enterObject->AddComponent<EventGameEnterView>();
    Object* cameraObject = scene.CreateObject("Camera");
    cameraObject->AddComponent<Camera>();
    enter->SetCameraDrag(&cameraObject->AddComponent<VerticalDraggableCamera>());
    Object* holder = scene.CreateObject("RunnerLane");
    holder->SetActive(false);
    panel = holder->CreateChild("Panel", true);
    Object* background = panel->CreateChild("Background", true);
    background->SetSizeDelta({15.6f, 1});
    bays = {panel->CreateChild("Bay0", true), panel->CreateChild("Bay1", true)};
    lane = &holder->AddComponent<EndlessRunnerEnterRoadPanel>();
    lane->SetParts(seasons.get(), &looks, enter, panel, background, bays);
    lane->OnAddButton.Subscribe(*lane, [this](Object& o) { events.push_back("add " + Key(o)); });
    lane->OnRemoveButton.Subscribe(*lane, [this](Object& o) { events.push_back("remove " + Key(o)); });
    holder->SetActive(true);
    Frames(frames);
  }
  void At(DateTicks date) {
    now = date;
    Frames(1);
  }
  EventGame& Game(const std::string& key) {
    for (auto& game : Season()->EventGames())
      if (game->Key() == key) return *game;
    throw std::out_of_range(key);
  }
  static std::string Key(Object& vehicle) {
    auto* button = vehicle.GetComponent<OpenEnterEventGameScreenButton>();
    return button && button->GetEventGame() ? button->GetEventGame()->Key() : "?";
  }
  OpenEnterEventGameScreenButton* VehicleOf(const std::string& key) {
    for (auto* button : lane->Buttons())
      if (button->GetEventGame() && button->GetEventGame()->Key() == key) return button;
    return nullptr;
  }
  Object* BayOf(const std::string& key) {
    auto* vehicle = VehicleOf(key);
    return vehicle ? vehicle->GetObject().Parent() : nullptr;
  }
};

TEST_F(EndlessRunnerEnterRoadPanelTest, AGameDrivesInParksAndLeavesLettingGoOfWhatPointsAtItFirst) {
  StartAt(Date(2026, 3, 2, 9));
  // Only the runner game gets a vehicle; the lane shows from its load on.
  EXPECT_TRUE(lane->LaneShown());
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(lane->ActiveGames(), 1);
  ASSERT_EQ(lane->Buttons().size(), 1u);
  OpenEnterEventGameScreenButton& vehicle = *VehicleOf("First");
  EXPECT_EQ(BayOf("First"), bays[0]);
  EXPECT_FALSE(vehicle.Parked());
  EXPECT_LT(vehicle.GetObject().AnchoredPosition().x, -10);
  EXPECT_TRUE(lane->ButtonObjects().empty());
  RunFor(1);
  EXPECT_FALSE(vehicle.Parked());
  EXPECT_TRUE(events.empty());
  RunFor(1.1);
  EXPECT_TRUE(vehicle.Parked());
  EXPECT_FLOAT_EQ(vehicle.GetObject().AnchoredPosition().x, 0);
  EXPECT_EQ(events, std::vector<std::string>{"add First"});
  EXPECT_EQ(lane->ButtonObjects(), std::vector<Object*>{&vehicle.GetObject()});

  // Something hangs on the parked vehicle (the tutorial's arrow); the vehicle says it leaves while that can still
  // be taken off it.
  Handle<Object> marker(vehicle.GetObject().CreateChild("Marker"));
  lane->OnRemoveButton.Subscribe(*lane, [&](Object& leaving) {
    if (marker && marker->Parent() == &leaving) marker->SetParent(panel, false);
  });
  Game("First").UpdateState(Date(2026, 3, 15, 0, 0, 1));
  EXPECT_EQ(events.back(), "remove First");
  EXPECT_EQ(lane->ActiveGames(), 0);
  EXPECT_FALSE(vehicle.Parked());
  EXPECT_TRUE(lane->ButtonObjects().empty());
  RunFor(1);
  EXPECT_GT(vehicle.GetObject().AnchoredPosition().x, 5);
  RunFor(1.2);
  EXPECT_EQ(VehicleOf("First"), nullptr);
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->Parent(), panel);
  EXPECT_FALSE(lane->LaneShown());
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(EndlessRunnerEnterRoadPanelTest, TwoOpenGamesParkInTwoBaysAndTheNextTakesTheOneLeftFree) {
  StartAt(Date(2026, 3, 12, 9));
  RunFor(2.1);
  EXPECT_EQ(lane->ActiveGames(), 2);
  EXPECT_EQ(BayOf("First"), bays[0]);
  EXPECT_EQ(BayOf("Between"), bays[1]);
  EXPECT_EQ(lane->ButtonObjects().size(), 2u);
  // The first leaves as the second comes: it finds the first bay, not the one still taken.
  At(Date(2026, 3, 15, 0, 0, 1));
  Frames(2);
  EXPECT_EQ(lane->ActiveGames(), 2);
  EXPECT_EQ(BayOf("Second"), bays[0]);
  EXPECT_EQ(BayOf("Between"), bays[1]);
  RunFor(2.2);
  EXPECT_EQ(lane->Buttons().size(), 2u);
  EXPECT_EQ(lane->ButtonObjects().back(), &VehicleOf("Second")->GetObject());
}

TEST_F(EndlessRunnerEnterRoadPanelTest, AGameEndingWithItsSeasonLeavesOnceSoTheNextSeasonFindsTheFirstBay) {
  StartAt(Date(2026, 3, 20, 9));
  RunFor(2.1);
  ASSERT_EQ(lane->ActiveGames(), 1);
  // The last game ends with its season: its own end and the season's each send it off.
  At(Date(2026, 4, 1, 0, 0, 0));
  EXPECT_EQ(lane->ActiveGames(), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "remove Second"), 1);
  // The summer begins in the next tick while the spring's vehicle drives off.
  RunFor(2.2);
  ASSERT_NE(Season(), nullptr);
  EXPECT_EQ(Season()->Key(), "Summer");
  EXPECT_EQ(VehicleOf("Second"), nullptr);
  EXPECT_EQ(lane->ActiveGames(), 1);
  EXPECT_EQ(BayOf("Summer"), bays[0]);
  EXPECT_TRUE(lane->LaneShown());
}

TEST_F(EndlessRunnerEnterRoadPanelTest, AVehicleOpensThePopupOnlyWhileParked) {
  StartAt(Date(2026, 3, 2, 9));
  OpenEnterEventGameScreenButton* vehicle = VehicleOf("First");
  ASSERT_NE(vehicle, nullptr);
  vehicle->OpenEventGameEnterScreen();
  RunFor(0.5);
  EXPECT_FALSE(enter->IsVisible());
  RunFor(2);
  ASSERT_TRUE(vehicle->Parked());
  vehicle->OpenEventGameEnterScreen();
  RunFor(0.5);
  EXPECT_TRUE(enter->IsVisible());
  enter->Screen()->Hide();
  RunFor(1);
  ASSERT_FALSE(enter->IsVisible());
  // Its game has ended: the vehicle drives off and a tap on its way opens nothing.
  Game("First").UpdateState(Date(2026, 3, 15, 0, 0, 1));
  vehicle->OpenEventGameEnterScreen();
  RunFor(0.5);
  EXPECT_FALSE(enter->IsVisible());
}

TEST_F(EndlessRunnerEnterRoadPanelTest, AGameThatEndsWhileItsVehicleLoadsOrArrivesLeavesNothingBehind) {
  StartAt(Date(2026, 3, 2, 9), 0);
  for (int i = 0; i < 5 && lane->ActiveGames() == 0; ++i) Frames(1);
  ASSERT_EQ(lane->ActiveGames(), 1);
  ASSERT_EQ(VehicleOf("First"), nullptr) << "still loading";
  Game("First").UpdateState(Date(2026, 3, 15, 0, 0, 1));
  Frames(3);
  EXPECT_TRUE(lane->Buttons().empty());
  EXPECT_EQ(lane->ActiveGames(), 0);
  EXPECT_FALSE(lane->LaneShown());
  // The next one ends halfway in: it turns round without ever parking.
  At(Date(2026, 3, 15, 0, 0, 2));
  Frames(2);
  ASSERT_NE(VehicleOf("Second"), nullptr);
  RunFor(1);
  Game("Second").UpdateState(Date(2026, 4, 1, 0, 0, 1));
  RunFor(2.5);
  EXPECT_EQ(std::count(events.begin(), events.end(), "add Second"), 0);
  EXPECT_EQ(lane->ActiveGames(), 1) << "the game between is still open";
  EXPECT_EQ(VehicleOf("Second"), nullptr);
}

}  // namespace
}  // namespace bw::test
