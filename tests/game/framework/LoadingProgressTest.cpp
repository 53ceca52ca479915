// The loading bar and status line through the module phase and the asset phase.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "TestAssets.h"
#include "framework/loading/LoadingProgress.h"

using namespace bw;

namespace {

// One component serves as both the bar view and the text view, so a test reads what the bar and
// the status line wrote from a single object.
struct Views : Component, ILoadingBarView, ILoadingTextView {
  // -1 means never written, which is how a test tells an untouched bar from one set to 0.
  float max = -1, value = -1;
  std::string term;
  std::map<std::string, std::string> params;
  std::vector<std::string> terms;
  void SetMaxValue(float m) override { max = m; }
  void SetValue(float v) override { value = v; }
  void SetTerm(const std::string& t) override {
    term = t;
    // Repeats in a row are kept once, so the list holds the order of phases however often a term
    // is set again within one phase.
    if (terms.empty() || terms.back() != t) terms.push_back(t);
  }
  void SetParameter(const std::string& n, const std::string& v) override { params[n] = v; }
};

struct StepModule : Module {
  void RunSetup(Callback cb) override { StartRoutine(Wait(cb)); }
  // The callback is taken by value because the coroutine uses it after the suspension, when a
  // reference to the caller's argument could be dangling.
  Routine Wait(Callback cb) {
    co_await NextFrame();
    cb();
  }
};

struct LoadingTest : test::FrameworkFixture {
  test::TestAssetProvider* provider = nullptr;
  ModulesManager manager;
  StepModule a, b;
  SceneInfoModel asset;
  LoadingTest() {
    auto assets = std::make_unique<test::TestAssetProvider>(*engine);
    // The raw pointer is taken before the move, which leaves the local unique_ptr null.
    provider = assets.get();
    engine->AddService<AssetsHelper>(std::move(assets));
    provider->assets["Icon"] = &asset;
    manager.AddModule(a);
    manager.AddModule(b);
  }
  // The scene state and the current manager are set before the bar and text exist, so both are in
  // place for whatever these read at start. Tests call this before Load, so that the views are
  // there for the first states.
  Views& Place(ESceneLoadState state) {
    auto& scenes = engine->Service<ScenesManager>();
    scenes.SetCurrentState(state);
    scenes.SetCurrentModulesManager(&manager);
    Object* o = scene.CreateObject("Loading");
    auto& views = o->AddComponent<Views>();
    o->AddComponent<LoadingProgressBar>();
    o->AddComponent<LoadingProgressText>();
    Frames(1);
    return views;
  }
};

}  // namespace

TEST_F(LoadingTest, ModulePhaseThenAssetPhase) {
  // Requests made as the list completes, before the loading view hears of it.
  manager.OnLoadComplete.Subscribe([&] {
    for (int i = 0; i < 2; ++i) engine->Service<AssetsHelper>().GetObject<SceneInfoModel>(*engine, "Icon", {});
  });
  auto& v = Place(ESceneLoadState::LoadingModules);
  manager.Load(*engine);
  // Two modules with a set-up and an initialisation step each make 4; no upgrader, service or
  // downloader adds to it.
  EXPECT_EQ(v.max, 4);
  EXPECT_EQ(v.params["TOTAL"], "4");
  // The loop stops on the frame that completes the load, while the two requests are still pending;
  // the cap of 6 ends a stuck load.
  for (int i = 0; i < 6 && !manager.IsLoaded(); ++i) Frames(1);
  EXPECT_EQ(v.terms,
            (std::vector<std::string>{"Scene_UpgradingPersistence", "Scene_SettingUpServices", "Scene_Downloading",
                                      "Scene_SettingUpModules", "Scene_InitializingModules", "Scene_LoadingAssets"}));
  // The asset phase counts what is pending; a request started meanwhile raises both totals.
  EXPECT_EQ(v.max, 2);
  EXPECT_EQ(v.params["VALUE"], "4");  // the last module step until the first request ends
  engine->Service<AssetsHelper>().GetObject<SceneInfoModel>(*engine, "Icon", {});
  EXPECT_EQ(v.max, 3);
  EXPECT_EQ(v.params["TOTAL"], "3");
  // One frame ends all three requests, taking the value from the module phase's 4 to 3 of 3.
  Frames(1);
  EXPECT_EQ(v.value, 3);
  EXPECT_EQ(v.params["VALUE"], "3");
}

TEST_F(LoadingTest, NoPendingAssetsKeepsTheModulePhaseValues) {
  auto& v = Place(ESceneLoadState::LoadingModules);
  manager.Load(*engine);
  for (int i = 0; i < 6 && !manager.IsLoaded(); ++i) Frames(1);
  EXPECT_EQ(v.term, "Scene_InitializingModules");
  EXPECT_EQ(v.value, 4);
  // The list completed with nothing pending, so no asset phase began and this late request is not
  // counted; otherwise the value would leave 4.
  engine->Service<AssetsHelper>().GetObject<SceneInfoModel>(*engine, "Icon", {});
  Frames(1);
  EXPECT_EQ(v.value, 4);
}

TEST_F(LoadingTest, SceneProgressIsAPercentageAndAnActiveSceneShowsNothing) {
  auto& v = Place(ESceneLoadState::LoadingScene);
  EXPECT_EQ(v.max, 1);
  // The text gets a rounded percentage, 45.6 becoming 46, while the bar gets the raw fraction
  // against its maximum of 1.
  engine->Service<ScenesManager>().OnSceneLoadProgress().Raise(0.456f);
  EXPECT_EQ(v.params["VALUE"], "46");
  EXPECT_FLOAT_EQ(v.value, 0.456f);
  auto& idle = Place(ESceneLoadState::Active);
  manager.Load(*engine);
  Frames(6);
  EXPECT_EQ(idle.max, -1);
  EXPECT_TRUE(idle.terms.empty());
}

TEST_F(LoadingTest, AViewDestroyedDuringTheLoadHearsNothingMore) {
  auto& v = Place(ESceneLoadState::LoadingModules);
  manager.Load(*engine);
  // From here on v refers to a destroyed component and must not be read.
  engine->Destroy(v.GetObject());
  // The rest of the load, and an asset phase, must not reach the destroyed bar and text.
  manager.OnLoadComplete.Subscribe(
      [&] { engine->Service<AssetsHelper>().GetObject<SceneInfoModel>(*engine, "Icon", {}); });
  for (int i = 0; i < 8 && !manager.IsLoaded(); ++i) Frames(1);
  Frames(2);
  EXPECT_TRUE(manager.IsLoaded());
  // A count of zero shows that the subscriptions were removed, not merely that their handlers
  // stayed quiet.
  EXPECT_EQ(manager.OnLoadProgress.Count(), 0);
}
