// Start-up from the first scene, scene changes (direct and through the loading scene), restaurant locations.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "TestAssets.h"
#include "engine/render/Atlas.h"
#include "framework/locations/MultiManagementFirstSceneBootstrap.h"
#include "framework/locations/RestaurantButtons.h"
#include "framework/modules/ModulesManager.h"
#include "framework/pause/PauseManager.h"

using namespace bw;

namespace {

// Runs games in a temporary folder, frame by frame, through the first load, buying and travelling,
// restarts, missing or broken data, and the travel buttons. Game wires settings, module lists,
// scene descriptors and prices into an engine, and Boot starts the bootstrap and waits for the
// first restaurant. Tests then act through the locations' controller or a button component and
// read the outcome from ScenesManager, the saved record or a recording view. The game state and
// locations modules sit in every list, so each change of restaurant sets them up again from their
// files. Prices and asset entries are changed before the step that uses them, and WaitActive
// follows each journey a test wants finished.
struct TestPrice : IPurchasePrice {
  bool payable = false;
  int paid = 0;
  bool CanPay() override { return payable; }
  void Pay() override { ++paid; }
  std::string PriceString() override { return "100"; }
};

// A whole game on stand-in assets: the first scene with its bootstrap, restaurants 0..2 and a loading scene.
struct Game : test::FrameworkWorld {
  using FrameworkWorld::FrameworkWorld;
  // Not owned: the engine takes the provider in the constructor, and this pointer lets tests
  // change its assets and read its counters.
  test::TestAssetProvider* provider = nullptr;
  test::TestSceneSource source{*engine};
  GameStateSettings gameStateSettings;
  GameStateModule gameState;
  MultiManagementSettings locationSettings;
  MultiManagementModule locations;
  RemoteConfig remote;
  ModulesManager first;
  // Held by pointer so that each list stays at its address while the vector grows, since the asset
  // provider keeps plain pointers to them. The same holds for the descriptors.
  std::vector<std::unique_ptr<ModulesManager>> lists;
  std::vector<std::unique_ptr<SceneInfoModel>> descriptors;
  // Not owned: each price belongs to its location. The index here is the restaurant's number.
  std::vector<TestPrice*> prices;
  std::vector<std::string> sceneEvents;

  // The view goes into each of the three descriptors. With LoadingScene, travel passes through the
  // scene named "Loading"; with Custom it goes directly.
  explicit Game(const std::filesystem::path& root, EChangeSceneView view = EChangeSceneView::LoadingScene)
      : FrameworkWorld(root) {
    auto assets = std::make_unique<test::TestAssetProvider>(*engine);
    provider = assets.get();
    engine->AddService<AssetsHelper>(std::move(assets));
    engine->SetSceneSource(&source);
    gameStateSettings.SetVersionName("1");
    gameStateSettings.SetPersistenceProvider(std::make_unique<JsonPersistenceProvider>());
    gameState.SetKey("GameState");
    gameState.SetSettings(&gameStateSettings);
    gameState.SetMultiManagementModule(&locations);
    locationSettings.SetVersionName("1");
    locationSettings.SetPersistenceProvider(std::make_unique<JsonPersistenceProvider>());
    auto remoteProvider = std::make_unique<FileRemoteConfigProvider>();
    remote.SetProvider(std::move(remoteProvider));
    locationSettings.SetUseRemoteConfig(true, &remote);
    locations.SetKey("MultiManagement");
    locations.SetSettings(&locationSettings);
    // Only this list carries the downloader. The restaurants' lists lack it, so the remote
    // document is fetched at start-up and not on each journey.
    first.AddDownloader(remote);
    first.AddModule(gameState);
    first.AddModule(locations);
    source.scenes["Loading"] = {};
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Restaurant" + std::to_string(i);
      auto& list = *lists.emplace_back(std::make_unique<ModulesManager>());
      list.AddModule(gameState);
      list.AddModule(locations);
      // A scene's list is looked up by the scene's name with "Modules" added: Restaurant1 finds
      // its list under Restaurant1Modules. The descriptor itself does not name the list.
      provider->assets[name + "Modules"] = &list;
      auto& descriptor = *descriptors.emplace_back(std::make_unique<SceneInfoModel>());
      descriptor.Set(name, view, "Loading");
      provider->assets[name] = &descriptor;
      source.scenes[name] = {};
      auto& location = locationSettings.Locations().emplace_back();
      location.SetScene(&descriptor);
      location.SetViewKey("Location" + std::to_string(i));
      auto price = std::make_unique<TestPrice>();
      prices.push_back(price.get());
      location.SetPrice(std::move(price));
    }
    auto& scenes = engine->Service<ScenesManager>();
    scenes.OnStateChange().Subscribe([this] { sceneEvents.push_back(StateName()); });
    scenes.OnSceneChange().Subscribe([this] { sceneEvents.push_back("change"); });
    scenes.SceneLoadProvider().OnBeforeSceneActive.Subscribe([this] { sceneEvents.push_back("beforeActive"); });
  }
  std::string StateName() {
    // Indexed by the value of the state, so the order must follow ESceneLoadState.
    static const char* names[] = {"LoadingScene", "LoadingModules", "LoadingAssets", "Active"};
    return names[static_cast<int>(engine->Service<ScenesManager>().State())];
  }
  void Boot() {
    PauseManager::Instance(*engine);
    auto* boot = scene.CreateObject("Bootstrap");
    boot->AddComponent<MultiManagementFirstSceneBootstrap>().SetLists(&first, &locations);
    WaitActive();
  }
  // Gives up silently after the given number of frames, so a test must check for itself that the
  // scene became active. Both conditions are needed: just after a change is asked for, the old
  // scene can still be active, and IsActive alone would end the wait before the journey began.
  void WaitActive(int frames = 120) {
    for (int i = 0;
         i < frames && !(engine->Service<ScenesManager>().IsActive() && !engine->Service<ScenesManager>().IsChanging());
         ++i)
      Frames(1);
    Frames(1);
  }
  // Ask again after each journey rather than keeping the reference, as the module is set up anew
  // by the next restaurant's list.
  MultiManagementController& Controller() { return *locations.Controller(); }
  std::string Current() { return engine->Service<ScenesManager>().CurrentScene().SceneName; }
};

struct StartupTest : testing::Test {
  // Outlives every Game made in a test, so a second Game on the same folder finds the first one's
  // saves.
  test::TempFolder folder;
};

}  // namespace

TEST_F(StartupTest, FirstLoadRunsTheFirstListThenTheSavedRestaurant) {
  Game game(folder.Path(), EChangeSceneView::Custom);
  game.Boot();
  auto& scenes = game.engine->Service<ScenesManager>();
  EXPECT_TRUE(scenes.IsActive());
  EXPECT_EQ(game.Current(), "Restaurant0");
  EXPECT_EQ(scenes.CurrentModulesManager(), game.lists[0].get());
  // The first list is unloaded once the restaurant takes over. The locations module is still
  // initialized because the restaurant's own list holds it as well.
  EXPECT_EQ(game.first.State(), ModulesManager::EState::Unloaded);
  EXPECT_TRUE(game.lists[0]->IsLoaded());
  EXPECT_TRUE(game.locations.IsInitialized());
  // The built-in first scene is gone; the restaurant is the active scene.
  EXPECT_EQ(game.engine->FindScene("Test"), nullptr);
  EXPECT_EQ(game.engine->ActiveScene().Name(), "Restaurant0");
  // The scene change is heard before the restaurant's modules load, and beforeActive before the
  // state turns Active, so a listener of beforeActive finds the modules loaded. No LoadingScene
  // entry appears, as this game uses the Custom view.
  EXPECT_EQ(game.sceneEvents, (std::vector<std::string>{"change", "LoadingModules", "beforeActive", "Active"}));
  // Entering the first scene again does not load again.
  EXPECT_FALSE(scenes.boot);
}

TEST_F(StartupTest, BuyingTravellingAndTheIndexes) {
  Game game(folder.Path());
  game.Boot();
  auto& c = game.Controller();
  // With one restaurant owned, the previous index is the current one. Going on fails because
  // location 1 is not owned, and buying fails because its price is not payable; a refused purchase
  // must not call Pay.
  EXPECT_EQ(c.GetPreviousIndex(), 0);
  EXPECT_FALSE(c.TryGoToNextLocation());
  EXPECT_FALSE(c.TryBuyNextLocation());
  EXPECT_EQ(game.prices[1]->paid, 0);
  game.prices[1]->payable = true;
  std::vector<int> bought;
  c.OnBuyNewLocation.Subscribe([&](int i) { bought.push_back(i); });
  EXPECT_TRUE(c.TryBuyNextLocation());
  EXPECT_EQ(bought, std::vector<int>{1});
  EXPECT_EQ(game.locations.Persistence()->Data()._lastUnlockedIndex, 1);  // saved at once
  EXPECT_TRUE(c.TryGoToNextLocation());
  game.WaitActive();
  EXPECT_EQ(game.Current(), "Restaurant1");
  // The list set the module up again from the file written before the change.
  auto& again = game.Controller();
  // Three locations, owned up to 1 and standing in 1: next is 1 + 1 = 2, still to be bought; the
  // next owned one would pass index 1 and so wraps to 0; previous is 1 - 1 = 0.
  EXPECT_EQ(again.CurrentLocationIndex(), 1);
  EXPECT_EQ(again.LastUnlockedIndex(), 1);
  EXPECT_EQ(again.GetNextLocationIndex(), 2);
  EXPECT_EQ(again.GetNextUnlockedLocationIndex(), 0);
  EXPECT_EQ(again.GetPreviousIndex(), 0);
  // Through the loading scene: it was loaded alone, then left.
  EXPECT_NE(std::find(game.source.built.begin(), game.source.built.end(), "Loading"), game.source.built.end());
  EXPECT_EQ(game.engine->FindScene("Loading"), nullptr);
  EXPECT_EQ(game.engine->FindScene("Restaurant0"), nullptr);
}

namespace {
// Pictures that a scene's objects show, gone with the scene.
struct PictureHolder : Component {
  // Held by pointer because the atlas writes to a placed sprite again when it repacks, so a sprite
  // must not move as the vector grows.
  std::vector<std::unique_ptr<Sprite>> pictures;
};
}  // namespace

// Through the loading view the restaurant left behind lets go of what it loaded before the next one is built, and
// what stays on the atlas page is packed into its top rows: two restaurants' pictures never stand there together.
TEST_F(StartupTest, ARestaurantLeftBehindLetsGoOfItsPicturesBeforeTheNextIsBuilt) {
  Game game(folder.Path());
  game.Boot();
  Atlas& atlas = game.engine->Service<Atlas>();
  const std::vector<uint32_t> pixels(400 * 400, 0xff3366ccu);
  auto& held = game.engine->ActiveScene().CreateObject("Pictures")->AddComponent<PictureHolder>();
  for (int i = 0; i < 40; ++i) {
    held.pictures.push_back(std::make_unique<Sprite>());
    atlas.Place(400, 400, pixels.data(), *held.pictures.back());
  }
  Sprite kept;  // chrome that both restaurants show
  atlas.Place(400, 400, pixels.data(), kept);
  // Makes sure the kept picture starts well down the page; otherwise finding it at the top later
  // would prove no repacking.
  ASSERT_GT(kept.uv.min.y, 0.25f);
  const int unloads = game.provider->unloadedUnused;
  // Both starting values fail the checks at the end, so a builder that never ran cannot pass for a
  // success.
  int unloadsWhenBuilt = -1;
  float keptTopWhenBuilt = 1;
  // Runs while Restaurant1 is being built, which is the moment that matters: values read after
  // WaitActive could not tell whether the clearing came before or after the building.
  game.source.scenes["Restaurant1"] = [&](Scene&) {
    unloadsWhenBuilt = game.provider->unloadedUnused;
    keptTopWhenBuilt = kept.uv.min.y;
  };
  game.prices[1]->payable = true;
  ASSERT_TRUE(game.Controller().TryBuyNextLocation());
  ASSERT_TRUE(game.Controller().TryGoToNextLocation());
  game.WaitActive();
  ASSERT_EQ(game.Current(), "Restaurant1");
  EXPECT_GT(unloadsWhenBuilt, unloads);
  EXPECT_LT(keptTopWhenBuilt, 0.01f);
  EXPECT_EQ(atlas.PageCount(), 1u);
}

TEST_F(StartupTest, ADoubleTapDuringAChangeDoesNothing) {
  Game game(folder.Path(), EChangeSceneView::Custom);
  game.Boot();
  game.prices[1]->payable = true;
  // Location 2 could be paid for, so the refused purchase below is due to the change under way and
  // not to the price.
  game.prices[2]->payable = true;
  auto& c = game.Controller();
  ASSERT_TRUE(c.TryBuyNextLocation());
  ASSERT_TRUE(c.GoToLocation(1));
  // The old scene is still live: a second travel, a purchase or another change is refused.
  EXPECT_FALSE(c.GoToLocation(0));
  EXPECT_FALSE(c.TryBuyNextLocation());
  EXPECT_FALSE(game.engine->Service<ScenesManager>().ChangeScene(game.descriptors[2]->Get()));
  // The index moves when the journey is accepted, not on arrival, and the refused calls leave it
  // alone.
  EXPECT_EQ(c.CurrentLocationIndex(), 1);
  EXPECT_EQ(game.prices[2]->paid, 0);
  game.WaitActive();
  EXPECT_EQ(game.Current(), "Restaurant1");
  EXPECT_EQ(game.Controller().LastUnlockedIndex(), 1);
  // Once active, travel works again.
  EXPECT_TRUE(game.Controller().GoToLocation(0));
  game.WaitActive();
  EXPECT_EQ(game.Current(), "Restaurant0");
}

// A restart while a change waits on a request that only the end of its requester settles (a pool cancelling what is
// on its way): the engine's teardown drops the change, so no listener hears of it while the services go.
TEST(SceneTeardownTest, AChangeUnderWayWhenTheEngineGoesIsDroppedNotFinished) {
  struct HoldsARequest : Component {
    // Nothing in the scene completes this request, so the change stays in LoadingAssets until
    // OnDestroy cancels it. It is shared because the assets service holds it too.
    OperationPtr request = std::make_shared<AssetLoadOperation>("Slow");
    void Awake() override { GetEngine().Service<AssetsHelper>().AddOperation(request); }
    void OnDestroy() override { request->Cancel(); }
  };
  test::EngineWorld world;
  auto assets = std::make_unique<test::TestAssetProvider>(*world.engine);
  test::TestAssetProvider& provider = *assets;
  world.engine->AddService<AssetsHelper>(std::move(assets));
  test::TestSceneSource source{*world.engine};
  world.engine->SetSceneSource(&source);
  ModulesManager firstList, nextList;
  provider.assets["FirstModules"] = &firstList;
  provider.assets["NextModules"] = &nextList;
  source.scenes["First"] = {};
  source.scenes["Next"] = [](Scene& scene) { scene.CreateObject("Pool")->AddComponent<HoldsARequest>(); };
  SceneInfoModel first, next;
  first.Set("First");
  next.Set("Next");
  auto& scenes = world.engine->Service<ScenesManager>();
  scenes.LoadFirstScene(first.Get(), firstList);
  for (int i = 0; i < 60 && scenes.IsChanging(); ++i) world.Frames(1);
  ASSERT_TRUE(scenes.IsActive());
  ASSERT_TRUE(scenes.ChangeScene(next.Get()));
  // The engine has to go at exactly this stage: the next scene is built and its pool's request is
  // the one thing the change waits for.
  for (int i = 0; i < 60 && scenes.State() != ESceneLoadState::LoadingAssets; ++i) world.Frames(1);
  ASSERT_EQ(scenes.State(), ESceneLoadState::LoadingAssets);

  std::vector<std::string> heard;
  // A listener of the game's asks the engine for a service, which its owner no longer holds once the teardown began.
  auto hear = [&heard](std::string what) { return [&heard, what] { heard.push_back(what); }; };
  // Subscribed only now, so that the states passed through on the way here are not recorded.
  scenes.OnStateChange().Subscribe(hear("state"));
  scenes.SceneLoadProvider().OnBeforeSceneActive.Subscribe(hear("before active"));
  scenes.SceneLoadProvider().OnSceneActive.Subscribe(hear("active"));
  // Destroying the scene cancels the request, which removes the last thing the change was waiting
  // for. A change still held at that point would go on to Active and call these listeners.
  world.engine.reset();
  EXPECT_EQ(heard, std::vector<std::string>{});
}

TEST_F(StartupTest, TheSavedLocationIsWhereTheNextRunStarts) {
  {
    // The inner scope destroys the first game before the second opens the same folder.
    Game game(folder.Path());
    game.Boot();
    game.prices[1]->payable = true;
    game.Controller().TryBuyNextLocation();
    game.Controller().GoToLocation(1);
    game.WaitActive();
    game.engine->Quit();
  }
  // This game's prices are not payable and nothing is bought in it, so Restaurant1 can only come
  // from the saved record.
  Game next(folder.Path());
  next.Boot();
  EXPECT_EQ(next.Current(), "Restaurant1");
}

TEST_F(StartupTest, RemoteNamesApplyAtTheFirstOpeningAndStayFixed) {
  {
    DataFolderFiles files(folder.Path());
    // Written before the game boots, as the fetch happens in its first list. The value is a string
    // holding a second JSON document, hence the escaped quotes. It names two of the three
    // locations, so the third keeps its authored key, Location2.
    files.Write(
        "remote-config.json",
        R"({"MultiManagementSettings": "{\"multiManagementLocationsConfig\":[{\"viewKey\":\"Harbour\"},{\"viewKey\":\"Hill\"}]}"})");
  }
  {
    Game game(folder.Path());
    game.Boot();
    auto& l = game.locationSettings.Locations();
    EXPECT_EQ(l[0].ViewKey(), "Harbour");
    EXPECT_EQ(l[1].ViewKey(), "Hill");
    EXPECT_EQ(l[2].ViewKey(), "Location2");
    game.engine->Quit();
  }
  {
    DataFolderFiles files(folder.Path());
    files.Write("remote-config.json",
                R"({"MultiManagementSettings": "{\"multiManagementLocationsConfig\":[{\"viewKey\":\"Other\"}]}"})");
  }
  Game second(folder.Path());
  second.Boot();
  EXPECT_EQ(second.locationSettings.Locations()[0].ViewKey(), "Harbour");  // the stored document, not the new one
}

TEST_F(StartupTest, ABrokenRemoteDocumentKeepsWhatWasApplied) {
  MultiManagementSettings settings;
  settings.Locations().resize(1);
  settings.Locations()[0].SetViewKey("Authored");
  // Two entries meet one location: A is applied and B has no place to go. The text that is not
  // JSON then leaves A standing, and the two errors are counted over both calls.
  settings.ApplyDocument(R"({"multiManagementLocationsConfig":[{"viewKey":"A"},{"viewKey":"B"}]})");
  EXPECT_EQ(settings.Locations()[0].ViewKey(), "A");
  settings.ApplyDocument("{not json");
  EXPECT_EQ(settings.Locations()[0].ViewKey(), "A");
  EXPECT_EQ(Log::ErrorCount(), 2);
  Log::ResetErrorCount();
}

TEST_F(StartupTest, AMissingDescriptorStopsWithOneError) {
  Game game(folder.Path());
  // Removed before Boot, which then waits through all its frames. The single error shows that the
  // failed lookup is not repeated on each of them.
  game.provider->assets.erase("Restaurant0");
  game.Boot();
  EXPECT_FALSE(game.engine->Service<ScenesManager>().IsActive());
  EXPECT_EQ(Log::ErrorCount(), 1);
  Log::ResetErrorCount();
}

namespace {

// Records what a button tells its view and its tooltip, both played by this one component. The
// first word of tooltip, "money" or "cannot", tells which bubble was asked for.
struct ButtonView : Component, IRestaurantButtonView, IActionFailedTooltip {
  bool enabled = false, costShown = false, shown = true;
  std::string cost, term, tooltip, way;
  void SetShown(bool s) override { shown = s; }
  void SetWay(TravelWay w) override { way = w == TravelWay::Back ? "back" : "on"; }
  void SetEnabled(bool e) override { enabled = e; }
  // The parameter hides the member of the same name: it concerns the price alone, and whether the
  // button itself is shown stays with SetShown.
  void ShowCost(bool shown, const std::string& price) override {
    costShown = shown;
    cost = price;
  }
  void SetLocationTerm(const std::string& t) override { term = t; }
  void ShowNotEnoughCurrency(IPurchasePrice& price) override { tooltip = "money " + price.PriceString(); }
  void ShowCannotChangeRestaurant(const MultiManagementLocation& l) override { tooltip = "cannot " + l.ViewKey(); }
};

// Owns locations 0..last and stands in the current one, as a save would leave it.
void Owning(Game& game, int last, int current) {
  // Lets a running change finish first, since the next restaurant's list would set the module up
  // again over the record written here.
  game.WaitActive();
  auto& record = game.locations.Persistence()->Data();
  record._lastUnlockedIndex = last;
  record._currentLocation = current;
  game.locations.Persistence()->SetData(std::make_unique<MultiManagementSaveData>(record),
                                        game.locations.Persistence()->FileName(), false);
  // Makes the controller take its indexes from the new record. The loaded scene does not change:
  // after Owning(game, 1, 1) on a fresh game, the controller stands in 1 while Restaurant0 is
  // still the active scene.
  game.locations.Controller()->Setup();
}

// Puts a button and its recording view on one object of the active scene and runs a frame so that
// the button fills the view. The scene owns both, so the returned pointers end with it and new
// buttons are needed after a journey.
template <class B>
std::pair<B*, ButtonView*> MakeButton(Game& game) {
  Object* o = game.engine->ActiveScene().CreateObject(typeid(B).name());
  auto& view = o->AddComponent<ButtonView>();
  auto& button = o->AddComponent<B>();
  // Compiled only for button types that have SetTooltip; the object serves as tooltip because
  // ButtonView implements that interface too.
  if constexpr (requires { button.SetTooltip(o); }) button.SetTooltip(o);
  button.SetModules(game.engine->Service<ScenesManager>().CurrentModulesManager(), &game.locations);
  game.Frames(1);
  return {&button, &view};
}

}  // namespace

TEST_F(StartupTest, PurchaseButtonBuysThenTravelsAndReleasesThePriceOnce) {
  Game game(folder.Path());
  game.Boot();
  Owning(game, 1, 1);
  auto [button, view] = MakeButton<PurchaseNextRestaurantButton>(game);
  EXPECT_TRUE(view->costShown);
  EXPECT_EQ(view->cost, "100");
  EXPECT_EQ(view->term, "Location2");
  EXPECT_FALSE(view->enabled);
  EXPECT_EQ(game.prices[2]->OnCanPayChange.Count(), 1);
  // Both lines are needed: the event refreshes the button, while the purchase asks CanPay again.
  game.prices[2]->payable = true;
  game.prices[2]->OnCanPayChange.Raise(*game.prices[2], true);
  EXPECT_TRUE(view->enabled);
  button->OnClickButton();
  button->OnClickButton();  // a double tap while the change runs
  EXPECT_EQ(game.prices[2]->paid, 1);
  // Checked before the old scene goes, so it is the click that releases the price and not the
  // button's destruction.
  EXPECT_EQ(game.prices[2]->OnCanPayChange.Count(), 0);
  game.WaitActive();
  EXPECT_EQ(game.Current(), "Restaurant2");
  EXPECT_EQ(game.Controller().LastUnlockedIndex(), 2);
}

TEST_F(StartupTest, PurchaseButtonVisitsAnOwnedNextAndRefusesWithoutMoney) {
  Game game(folder.Path());
  game.Boot();
  auto [poor, poorView] = MakeButton<PurchaseNextRestaurantButton>(game);
  poor->OnClickButton();
  // Called separately, as the refused click leaves the tooltip alone.
  poor->ShowNotEnoughCurrencies();
  EXPECT_EQ(poorView->tooltip, "money 100");
  EXPECT_FALSE(game.engine->Service<ScenesManager>().IsChanging());
  EXPECT_EQ(game.Controller().LastUnlockedIndex(), 0);

  // From the last of three restaurants, next wraps to location 0, which is owned. The button
  // therefore shows no cost and is enabled although no price is payable.
  Owning(game, 2, 2);
  auto [button, view] = MakeButton<PurchaseNextRestaurantButton>(game);
  EXPECT_FALSE(view->costShown);
  EXPECT_EQ(view->term, "Location0");
  EXPECT_TRUE(view->enabled);
  button->OnClickButton();
  game.WaitActive();
  EXPECT_EQ(game.Current(), "Restaurant0");
}

TEST_F(StartupTest, CyclingAndPreviousButtons) {
  Game game(folder.Path());
  game.Boot();
  auto [locked, lockedView] = MakeButton<GoToNextUnlockedRestaurantButton>(game);
  EXPECT_FALSE(lockedView->enabled);
  locked->ShowCannotBuyWarning();
  EXPECT_EQ(lockedView->tooltip, "cannot Location1");
  // Only location 0 owned: going back would reload it, so the button is greyed and answers with the bubble.
  auto [back, backView] = MakeButton<GoToPreviousRestaurantButton>(game);
  EXPECT_FALSE(backView->enabled);
  EXPECT_EQ(backView->term, "");
  back->GoToPreviousRestaurant();
  EXPECT_FALSE(game.engine->Service<ScenesManager>().IsChanging());
  back->ShowCannotGoBackWarning();
  EXPECT_EQ(backView->tooltip, "cannot Location1");
  // A second restaurant bought: back from the first wraps round to it.
  Owning(game, 1, 0);
  // Owning rewrites the record without raising anything, so the event is raised by hand to make
  // the button already on screen read it again.
  game.Controller().OnBuyNewLocation.Raise(1);
  EXPECT_TRUE(backView->enabled);
  EXPECT_EQ(backView->term, "Location1");
  back->GoToPreviousRestaurant();
  game.WaitActive();
  EXPECT_EQ(game.Current(), "Restaurant1");

  Owning(game, 2, 2);
  auto [next, nextView] = MakeButton<GoToNextUnlockedRestaurantButton>(game);
  EXPECT_TRUE(nextView->enabled);
  next->GoToNextUnlockedRestaurant();
  game.WaitActive();
  EXPECT_EQ(game.Current(), "Restaurant0");
}

// The bar as a player reads it in each restaurant: every button shown names where it leads and points that way, and
// no two lead to one place. From the last restaurant "next" wraps to the first, so its arrow points back.
TEST_F(StartupTest, EachShownTravelButtonNamesItsPlaceAndItsWay) {
  // Owned up to last, standing in current. The arrow follows the indexes, not the button: in {2,
  // 0} previous wraps to 2, which is higher, so it points on. In {1, 0} previous would wrap to 1,
  // where next already leads, so it stands aside.
  struct Case {
    int last, current;
    const char *previous, *next, *owned;  // "" where the button stands aside; else "Term way"
  };
  const Case cases[] = {
      {0, 0, "", "Location1 on", ""},
      {1, 0, "", "Location1 on", ""},
      {1, 1, "Location0 back", "Location2 on", ""},
      {2, 0, "Location2 on", "Location1 on", ""},
      {2, 1, "Location0 back", "Location2 on", ""},
      {2, 2, "Location1 back", "Location0 back", ""},
  };
  Game game(folder.Path());
  game.Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "owned to " << c.last << ", in " << c.current);
    // No journey is made: each case only rewrites the record. Buttons of earlier cases stay in the
    // scene, so the checks read the views of the new ones.
    Owning(game, c.last, c.current);
    auto read = [](ButtonView* v) { return v->shown ? v->term + " " + v->way : std::string(); };
    auto [previous, previousView] = MakeButton<GoToPreviousRestaurantButton>(game);
    auto [next, nextView] = MakeButton<PurchaseNextRestaurantButton>(game);
    auto [owned, ownedView] = MakeButton<GoToNextUnlockedRestaurantButton>(game);
    EXPECT_EQ(read(previousView), c.previous);
    EXPECT_EQ(read(nextView), c.next);
    EXPECT_EQ(read(ownedView), c.owned);
  }
}
