// The road and the carriers on a real line and module list, with templates that arrive a frame late: extra lanes
// pushed in before the road exists, and carriers that arrive for an item that has moved on meanwhile.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "framework/locations/MultiManagementModule.h"
#include "game/framework/TestAssets.h"
#include "game/production/ProductionFixture.h"
#include "production/board/RestaurantsStylesheet.h"
#include "production/lines/MergeableGeneratorGroup.h"
#include "production/world/CarriersView.h"
#include "production/world/RoadLanesView.h"
#include "production/world/TrafficLights.h"

namespace bw::test {
namespace {

struct RoadAndCarriersTest : ProductionFixture {
  ShippedContent content{*engine};
  TestAssetProvider* provider = nullptr;
  MultiManagementSettings locationSettings;
  MultiManagementModule locations;
  RestaurantStyle style;
  RestaurantsStylesheet styles;
  MergeableGeneratorGroup group;

  RoadAndCarriersTest() {
    auto assets = std::make_unique<TestAssetProvider>(*engine);
    provider = assets.get();
    engine->AddService<AssetsHelper>(std::move(assets));
    UseJsonSaves(locationSettings);
    locationSettings.Locations().emplace_back().SetViewKey("Test");
    locations.SetKey("MultiManagement");
    locations.SetSettings(&locationSettings);
    manager.AddModule(locations);
    styles._restaurants["Test"] = "TestStyle";
    styles._loaded["TestStyle"].Set(&style);
    style._roadLaneKey = "Lane";
    style._laneSeparatorKeys = {"Separator"};
    group.SetKey("Vehicles");
    style._generatorStyles["Vehicles"]._itemKeys = {"A", "B", "C", "D", "E"};
    for (const char* key : {"Lane", "Separator"})
      provider->templates[key] = [this, key](Object* parent) -> Component* {
        return &Make(parent, key).AddComponent<SpriteRenderer>();
      };
    provider->templates["CarrierPool"] = [this](Object* parent) -> Component* {
      return &Make(parent, "Pool").AddComponent<CarrierPool>();
    };
    for (const char* key : {"A_Carrier", "B_Carrier", "C_Carrier", "D_Carrier", "E_Carrier"})
      content.UseShippedAs(*provider, {{key, "VehicleCarrier"}});
  }
  ~RoadAndCarriersTest() override { locations.Stop(); }

  Object& Make(Object* parent, const std::string& name) {
    return *(parent ? parent->CreateChild(name) : scene.CreateObject(name));
  }
  MergeableGeneratorModel& AddVehicles() {
    auto& line = AddLine("Vehicles");
    line._mergeableGeneratorGroup.Set(&group);
    return line;
  }
  // A view made inactive, wired, then woken: as content builds it.
  template <class T>
  T& MakeView(const std::string& name) {
    Object* holder = scene.CreateObject(name);
    holder->SetActive(false);
    return holder->AddComponent<T>();
  }
  // The looks of the carriers standing in the view's world, by template.
  std::vector<std::string> InWorld(const CarriersView& view) {
    std::vector<std::string> looks;
    for (auto& child : view.GetObject().Children())
      if (child->Name().ends_with("_Carrier") && child->ActiveSelf()) looks.push_back(child->Name());
    std::sort(looks.begin(), looks.end());
    return looks;
  }
  // The production with its vehicle line loaded, every slot of it open.
  MergeableGeneratorController& OpenVehicles() {
    AddVehicles();
    LoadProduction();
    MergeableGeneratorController& line = Line(0);
    for (auto& item : line.Items()) item->SetActive(true);
    return line;
  }
  CarriersView& StartCarriers() {
    auto& view = MakeView<CarriersView>("Vehicles");
    view.SetParts(&manager, &locations, &styles, models[0].get(), "CarrierPool");
    view.GetObject().SetActive(true);
    return view;
  }
  size_t ShownCarriers(const CarriersView& view) {
    size_t n = 0;
    for (auto& carrier : view.Carriers()) n += carrier && carrier->GetObject().ActiveSelf() ? 1 : 0;
    return n;
  }
};

// The heights of the children of that name, lowest first.
std::vector<float> Heights(const Object& parent, const std::string& name) {
  std::vector<float> y;
  for (auto& child : parent.Children())
    if (child->Name() == name) y.push_back(child->LocalPosition().y);
  std::sort(y.begin(), y.end());
  return y;
}

// A runner road registered at module set-up, before the lane template is known: the waypoints move at once,
// and lanes, separators and sidewalk land above it when they arrive. Removing it then brings all back.
TEST_F(RoadAndCarriersTest, ExtraLanesPushedInBeforeTheRoadExistsLiftTheLanesThatArriveLater) {
  AddVehicles();
  auto& road = MakeView<RoadLanesView>("Road");
  Object* sidewalk = road.GetObject().CreateChild("Sidewalk", true);
  Object* waypoints = road.GetObject().CreateChild("Waypoints", true);
  road.SetParts(&manager, &locations, &styles, models[0].get(), sidewalk, waypoints);
  road.GetObject().SetActive(true);
  Object* runner = scene.CreateObject("RunnerRoad");
  runner->SetLocalScale({1, 1.5f});
  Object* other = scene.CreateObject("OtherRoad");
  road.AddExtraLane(*runner, 2);  // the modules are still loading: no lane is even requested
  EXPECT_FLOAT_EQ(waypoints->LocalPosition().y, 3);
  EXPECT_FLOAT_EQ(sidewalk->LocalPosition().y, 0);  // the sidewalk waits for its lanes
  LoadProduction();
  road.AddExtraLane(*other, 1);  // lanes requested, none arrived yet
  EXPECT_FLOAT_EQ(sidewalk->LocalPosition().y, 0);
  Frames(2);
  ASSERT_EQ(road.LaneCount(), 4u);
  Object& under = road.GetObject();
  // Lanes sit where the waypoints went: 3 + 1 above their own places; the sidewalk adds the sizes as given.
  EXPECT_EQ(Heights(under, "Lane"), (std::vector<float>{4, 5, 6, 7}));
  EXPECT_EQ(Heights(under, "Separator"), (std::vector<float>{4.5f, 5.5f, 6.5f}));
  EXPECT_FLOAT_EQ(waypoints->LocalPosition().y, 4);
  EXPECT_FLOAT_EQ(sidewalk->LocalPosition().y, 3 + 0.5f + 3.5f);
  runner->SetLocalScale({1, 1});  // what it moved is undone, whatever its scale has become
  road.RemoveExtraLane(*runner);
  road.RemoveExtraLane(*other);
  EXPECT_EQ(Heights(under, "Lane"), (std::vector<float>{0, 1, 2, 3}));
  EXPECT_EQ(Heights(under, "Separator"), (std::vector<float>{0.5f, 1.5f, 2.5f}));
  EXPECT_FLOAT_EQ(waypoints->LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(sidewalk->LocalPosition().y, 0.5f + 3.5f);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

// A carrier requested for an item that then closes, changes level or gets another carrier arrives to nothing:
// it goes back to its pool instead of standing in the world for an item that no longer wants it.
TEST_F(RoadAndCarriersTest, ACarrierArrivingForAnItemThatMovedOnGoesBackToItsPool) {
  MergeableGeneratorController& line = OpenVehicles();
  ASSERT_TRUE(line.HasModel());
  line.ItemAt(0)->SetLevel(1);
  auto& view = StartCarriers();
  Frames(4);
  ASSERT_TRUE(view.IsSetup());
  ASSERT_EQ(ShownCarriers(view), 1u);
  struct Case {
    const char* what;
    std::function<void(MergeableGeneratorItemController&)> change;
    size_t shown;
  };
  const Case cases[] = {
      // A gift box gets its level, then closes while the pool of that level is still on its way.
      {"closed",
       [](auto& item) {
         item.SetLevel(2);
         item.SetActive(false);
       },
       1},
      {"level moved on",
       [](auto& item) {
         item.SetLevel(3);
         item.SetLevel(1);
       },
       2},
      {"asked twice",
       [](auto& item) {
         item.SetLevel(1);
         item.SetActive(false);
         item.SetActive(true);
       },
       3},
  };
  size_t slot = 1;
  for (const Case& c : cases) {
    MergeableGeneratorItemController& item = *line.ItemAt(slot++);
    c.change(item);
    Frames(4);
    EXPECT_EQ(ShownCarriers(view), c.shown) << c.what;
    // Every carrier in the world belongs to one of the shown ones.
    EXPECT_EQ(InWorld(view).size(), c.shown) << c.what;
  }
  EXPECT_EQ(Log::ErrorCount(), 0);
}

// An item that climbs past levels whose pools were never asked for (quick merges, a gift) still gets its carrier,
// dressed in its own level's look, and every pool between arrives in order.
TEST_F(RoadAndCarriersTest, AnItemThatSkipsLevelsGetsItsCarrierWithoutError) {
  MergeableGeneratorController& line = OpenVehicles();
  ASSERT_TRUE(line.HasModel());
  line.ItemAt(0)->SetLevel(1);
  auto& view = StartCarriers();
  Frames(4);
  ASSERT_TRUE(view.IsSetup());
  line.ItemAt(1)->SetLevel(4);
  line.ItemAt(2)->SetLevel(2);
  Frames(6);
  EXPECT_EQ(InWorld(view), (std::vector<std::string>{"A_Carrier", "B_Carrier", "D_Carrier"}));
  line.ItemAt(3)->SetLevel(3);
  Frames(4);
  EXPECT_EQ(ShownCarriers(view), 4u);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

// Base-level raises on a line without carriers: one view whose pools have arrived drops them and then has none
// to drop; another whose first pool is still on its way lets it go when it arrives below the base. Both then
// dress the next carrier in the look of its own level.
TEST_F(RoadAndCarriersTest, RaisesOnALineWithoutCarriersDropOnlyPoolsThatExistAndLetLatePoolsGo) {
  MergeableGeneratorController& line = OpenVehicles();
  ASSERT_TRUE(line.HasModel());
  auto& settled = StartCarriers();
  Frames(4);
  ASSERT_TRUE(settled.IsSetup());
  auto& late = StartCarriers();
  Frames(1);  // set up, its first pool requested and not yet here
  ASSERT_FALSE(late.IsSetup());
  line.UpgradeBaseLevel();
  line.UpgradeBaseLevel();
  ASSERT_EQ(line.BaseItemLevel(), 3);
  Frames(4);
  EXPECT_TRUE(late.IsSetup());
  for (auto* view : {&settled, &late}) EXPECT_EQ(view->GetObject().ChildCount(), 0u);  // no pool kept below the base
  line.ItemAt(0)->SetLevel(3);
  Frames(4);
  for (auto* view : {&settled, &late}) EXPECT_EQ(InWorld(*view), std::vector<std::string>{"C_Carrier"});
  EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {

// The traffic-light strip grows with the lanes, and its layout panel gets a light for every third lane.
TEST_F(RoadAndCarriersTest, TheTrafficLightStripFollowsTheLanes) {
  AddVehicles();
  provider->templates["TrafficLightPanel"] = [this](Object* parent) -> Component* {
    return &Make(parent, "Light").AddComponent<SpriteRenderer>();
  };
  auto& road = MakeView<RoadLanesView>("Road");
  Object* sidewalk = road.GetObject().CreateChild("Sidewalk", true);
  Object* waypoints = road.GetObject().CreateChild("Waypoints", true);
  Object* strip = road.GetObject().CreateChild("Lights", true);
  auto& pole = strip->CreateChild("Pole", true)->AddComponent<SpriteRenderer>();
  pole.SetSize({0.3f, 1});
  Object* panel = strip->CreateChild("Panel", true);
  auto& lights = strip->AddComponent<TrafficLights>();
  lights.SetParts(&pole, panel);
  road.SetParts(&manager, &locations, &styles, models[0].get(), sidewalk, waypoints);
  road.SetTrafficLights(&lights, "TrafficLightPanel", 0.5f);
  road.GetObject().SetActive(true);
  LoadProduction();
  Frames(2);
  ASSERT_EQ(road.LaneCount(), 4u);
  EXPECT_EQ(panel->Children().size(), 1u);
  EXPECT_EQ(pole.Size(), glm::vec2(0.3f, 4.5f));
  EXPECT_FLOAT_EQ(pole.GetObject().LocalPosition().y, 2);
  for (int slots : {5, 6}) {
    Line(0).OnSlotsSizeChange.Raise(slots);
    Frames(2);
  }
  EXPECT_EQ(road.LaneCount(), 6u);
  EXPECT_EQ(panel->Children().size(), 2u);
  EXPECT_EQ(pole.Size(), glm::vec2(0.3f, 6.5f));
  EXPECT_FLOAT_EQ(pole.GetObject().LocalPosition().y, 3);
}

}  // namespace bw::test
