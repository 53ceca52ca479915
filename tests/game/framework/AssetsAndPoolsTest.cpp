// Asset operations and their pending list, the provider over the real store, and object pools.
#include <gtest/gtest.h>

#include <fstream>

#include "ExpectErrors.h"
#include "FrameworkFixture.h"
#include "TestAssets.h"
#include "engine/assets/Assets.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/assets/AddressAssetLoadProvider.h"
#include "framework/assets/RequestPacer.h"
#include "framework/assets/ResourcesAssetLoadProvider.h"
#include "framework/context/FrameworkInstall.h"
#include "framework/pause/PauseManager.h"
#include "framework/pools/DataAssetPool.h"
#include "framework/pools/ObjectPool.h"

using namespace bw;

namespace {

// Each test asks for assets or pooled objects, checks what has already happened inside the call,
// then steps frames by hand and checks what has landed since. All tests but the install one run on
// PoolTest, whose TestAssetProvider becomes the engine's AssetsHelper and serves what a test puts
// in its templates and assets maps. The provider and data pool tests instead write yaml files to
// the fixture's folder and read them through a real Assets store. Some tests provoke errors on
// purpose, and those either expect them with ExpectErrors or reset the log's error count at their
// end.
struct Coin : WorldBehaviour {};
struct CoinPool : WorldObjectPool<Coin> {};

struct PoolTest : test::FrameworkFixture {
  // Not owned: the engine holds the service once it is added, so the pointer is good for as long
  // as the engine is.
  test::TestAssetProvider* provider = nullptr;
  // Counts runs of the Coin factory below, so a test can tell a request that was cancelled from
  // one that built an instance and dropped it.
  int made = 0;
  PoolTest() {
    auto assets = std::make_unique<test::TestAssetProvider>(*engine);
    // Taken before the move, which leaves the unique pointer null.
    provider = assets.get();
    engine->AddService<AssetsHelper>(std::move(assets));
    // Captures the fixture for its counter and scene. With no parent the coin becomes a root
    // object of the scene.
    provider->templates["Coin"] = [this](Object* parent) -> Component* {
      ++made;
      Object* o = parent ? parent->CreateChild("Coin") : scene.CreateObject("Coin");
      return &o->AddComponent<Coin>();
    };
  }
  AssetsHelper& Helper() { return engine->Service<AssetsHelper>(); }
  // Only configures the pool and requests nothing, so a test chooses whether Initialize or an
  // early pick starts it. Size is what the first filling asks for and growth what is added when it
  // runs out: 2 and 3 give 2, then 5.
  CoinPool& MakePool(const std::string& key, int size, int growth) {
    auto& pool = scene.CreateObject("Pool")->AddComponent<CoinPool>();
    pool.Configure(key, size, growth);
    return pool;
  }
};

}  // namespace

TEST_F(PoolTest, OperationsLeaveThePendingListOnceAndWaitingCountsThem) {
  bool called = false;
  // With no operations to wait for, the callback runs inside the call, without a frame.
  AssetsHelper::WaitForOperations([&] { called = true; }, {});
  EXPECT_TRUE(called);

  SceneInfoModel descriptor;
  provider->assets["A"] = &descriptor;
  std::vector<OperationPtr> ops;
  int delivered = 0;
  for (int i = 0; i < 5; ++i)
    ops.push_back(Helper().GetObject<SceneInfoModel>(*this->engine, "A", [&](SceneInfoModel*) { ++delivered; }));
  // Five requests for one key are five entries: the list counts requests, not distinct assets.
  EXPECT_EQ(Helper().AssetLoadOperations().size(), 5u);
  Helper().ReleaseObjectFromOperation(ops[0]);  // pending: cancelled, nothing released
  EXPECT_TRUE(ops[0]->Cancelled());
  EXPECT_EQ(Helper().AssetLoadOperations().size(), 4u);
  int waited = 0;
  // One operation is already cancelled and the other still pending. The cancelled one must not
  // hold the wait up for ever, and the callback comes once for the whole set, not once for each
  // operation.
  AssetsHelper::WaitForOperations([&] { ++waited; }, {ops[0], ops[1]});
  EXPECT_EQ(waited, 0);
  Frames(1);
  EXPECT_EQ(waited, 1);
  EXPECT_EQ(delivered, 4);  // never to the cancelled one
  EXPECT_TRUE(Helper().AssetLoadOperations().empty());

  for (int i = 0; i < 5; ++i) Helper().GetObject<SceneInfoModel>(*this->engine, "A", {});
  // Empties the list at once; no frame is needed for the cancelled entries to leave it.
  Helper().CancelAllOperations();
  EXPECT_TRUE(Helper().AssetLoadOperations().empty());
  // A refused request never waits on the list.
  Helper().AddOperation(AssetLoadOperation::Failed("X"));
  EXPECT_TRUE(Helper().AssetLoadOperations().empty());
}

TEST_F(PoolTest, PoolGrowsByItsStepAndQueuesPicksMeanwhile) {
  auto& pool = MakePool("Coin", 2, 3);
  pool.Initialize();
  Frames(1);
  std::vector<Coin*> got;
  auto take = [&](Coin* c) { got.push_back(c); };
  // The first two picks take the two ready coins inside the call. The other two share one growth
  // of 3, so capacity ends at 2 + 3 = 5 with four handed out and one free; a growth for each pick
  // would have given 8.
  pool.PickFromPool(take);
  pool.PickFromPool(take);
  pool.PickFromPool(take);  // starts a growth
  pool.PickFromPool(take);  // queued behind it
  EXPECT_EQ(got.size(), 2u);
  Frames(1);
  ASSERT_EQ(got.size(), 4u);
  // Both waiting picks are served by the same growth, and each must still get a coin of its own.
  EXPECT_NE(got[2], got[3]);
  EXPECT_EQ(pool.Capacity(), 5u);
  EXPECT_EQ(pool.FreeCount(), 1u);
  // A returned instance goes to the lowest empty slot and comes out first.
  pool.ReturnToPool(got[0]);
  EXPECT_FALSE(got[0]->GetObject().ActiveSelf());
  Coin* again = nullptr;
  // Another coin was already free, so getting got[0] back shows that the returned one is
  // preferred, not just the only one left.
  pool.PickFromPool([&](Coin* c) { again = c; });
  EXPECT_EQ(again, got[0]);
}

// A free object is placed and handed to the callable itself, never a copy of it, so that such a pick allocates
// nothing; a pick that waits for a growth is placed when it lands, at the root once its parent has gone.
TEST_F(PoolTest, APlacedPickHandsAFreeObjectToTheCallableAtOnceAndAWaitingOneWhenItLands) {
  // Counts its copies through a pointer, so that all copies share one counter. Declaring the copy
  // constructor suppresses the implicit move constructor, so a move would be counted as a copy
  // too.
  struct Taker {
    Coin** got;
    int* copies;
    Taker(Coin** g, int* c) : got(g), copies(c) {}
    Taker(const Taker& o) : got(o.got), copies(o.copies) { ++*copies; }
    void operator()(Coin* c) const { *got = c; }
  };
  auto& pool = MakePool("Coin", 1, 1);
  pool.Initialize();
  Frames(1);
  Object* parent = scene.CreateObject("Parent");
  // Off the origin, so that local and world positions differ. With false, {1, 2, 0} is kept as the
  // local position; with true, {5, 6, 0} is the world position although the parent stands at x =
  // 10.
  parent->SetPosition({10, 0, 0});
  Coin* free = nullptr;
  int copies = 0;
  pool.PickFromPoolAndSetInWorld(parent, {1, 2, 0}, false, Taker(&free, &copies));
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(free->GetObject().Parent(), parent);
  EXPECT_TRUE(free->GetObject().ActiveSelf());
  EXPECT_EQ(free->GetObject().LocalPosition(), glm::vec3(1, 2, 0));

  Coin *grown = nullptr, *orphan = nullptr;
  // The pool's only coin is out, so this pick and the next both wait. A growth step of 1 covers
  // just one of them, which is why several frames are given before the check.
  pool.PickFromPoolAndSetInWorld(parent, {5, 6, 0}, true, Taker(&grown, &copies));
  Object* gone = scene.CreateObject("Gone");
  pool.PickFromPoolAndSetInWorld(gone, [&](Coin* c) { orphan = c; });
  engine->Destroy(*gone);
  EXPECT_EQ(grown, nullptr);
  Frames(3);
  ASSERT_TRUE(grown && orphan);
  EXPECT_EQ(grown->GetObject().Parent(), parent);
  EXPECT_EQ(grown->GetObject().Position(), glm::vec3(5, 6, 0));
  EXPECT_EQ(orphan->GetObject().Parent(), nullptr);
  EXPECT_TRUE(orphan->GetObject().ActiveSelf());
}

TEST_F(PoolTest, FixedPoolsAnswerNullAndClearingReleasesEverything) {
  // With size and growth both 0 there is nothing to wait for, so the callback gets null inside the
  // call instead of being queued.
  auto& empty = MakePool("Coin", 0, 0);
  bool answered = false;
  empty.PickFromPool([&](Coin* c) { answered = c == nullptr; });
  EXPECT_TRUE(answered);

  auto& pool = MakePool("Coin", 4, 6);
  pool.Initialize();
  Frames(1);
  // The fifth pick exceeds the first 4 and brings a growth of 6, hence the capacity of 10.
  for (int i = 0; i < 5; ++i) pool.PickFromPool([](Coin*) {});
  Frames(1);
  EXPECT_EQ(pool.Capacity(), 10u);
  const int before = provider->released;
  pool.Clear();
  // All ten are released, the five still in use included. After Clear, coins picked from this kind
  // of pool must no longer be used.
  EXPECT_EQ(provider->released - before, 10);
}

TEST_F(PoolTest, ClearingCancelsWhatIsOnItsWay) {
  auto& pool = MakePool("Coin", 3, 2);
  pool.Initialize();
  bool picked = false;
  pool.PickFromPool([&](Coin*) { picked = true; });  // nothing there yet: a growth, this pick waits
  pool.PickFromPool([&](Coin*) { picked = true; });
  // No frame has passed, so both the first filling and the growth are still pending. The waiting
  // picks are dropped without an answer, not even null, so a caller can't count on its callback
  // after a Clear.
  pool.Clear();
  Frames(2);
  EXPECT_FALSE(picked);
  EXPECT_EQ(made, 0);  // cancelled requests create nothing
  EXPECT_EQ(pool.Capacity(), 0u);
  EXPECT_TRUE(Helper().AssetLoadOperations().empty());
}

TEST_F(PoolTest, AnUnloadableTemplateAnswersNullInsteadOfGrowingForEver) {
  auto& pool = MakePool("Missing", 1, 2);
  int nulls = 0;
  // No template has this key. The first pick starts the pool without Initialize.
  pool.PickFromPool([&](Coin* c) { nulls += c == nullptr; });
  pool.PickFromPool([&](Coin* c) { nulls += c == nullptr; });
  Frames(3);
  EXPECT_EQ(nulls, 2);
  // The first filling of 1 and one growth of 2 all fail, yet their slots count towards the
  // capacity. The picks are then answered with null rather than starting another growth to 5.
  EXPECT_EQ(pool.Capacity(), 3u);
  EXPECT_TRUE(Helper().AssetLoadOperations().empty());
  // The failed loads were provoked, so their errors are cleared from the count.
  Log::ResetErrorCount();
}

TEST_F(PoolTest, TheSceneNoticeSkipsAnAlreadyInitialisedPool) {
  auto& pool = MakePool("Coin", 2, 0);
  pool.PickFromPool([](Coin*) {});  // an early pick initialises
  // The notice would otherwise initialise the pool. A second filling would show below as 4 coins
  // made instead of 2.
  engine->Service<ScenesManager>().OnSceneChange().Raise();
  Frames(1);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(pool.Capacity(), 2u);
}

namespace {

// The registered name is what a yaml file gives as its type, and Describe binds the value field.
// The default of 0 lets a 7 prove that the file was read.
struct Token : Asset {
  int32_t value = 0;
  void Describe(Fields& f) override { f("value", value); }
};
BW_REGISTER_TYPE(Asset, Token, "FrameworkTestToken");
struct Marker : Component {};
BW_COMPONENT(Marker, "FrameworkTestMarker");

}  // namespace

TEST_F(PoolTest, TheStoreProviderEndsEveryRequest) {
  const auto content = folder.Path() / "content";
  std::filesystem::create_directories(content);
  std::ofstream(content / "tokens.yaml") << "assets:\n  Gold:\n    type: FrameworkTestToken\n    value: 7\n";
  std::ofstream(content / "Marked.yaml") << "object:\n  name: Marked\n  components:\n    - type: FrameworkTestMarker\n";
  auto& store = engine->AddService<Assets>(*engine);
  store.AddRoot(content);
  store.Index();
  // Hides the fixture's provider of the same name; the requests below go straight to this one and
  // not through AssetsHelper.
  AddressAssetLoadProvider provider(store);

  Token* token = nullptr;
  OperationPtr loaded;
  loaded = provider.GetObject(*engine, "Gold", typeid(Token), [&](Asset* a) { token = dynamic_cast<Token*>(a); });
  auto missing = provider.GetObject(*engine, "Nothing", typeid(Token), {});
  Object* parent = scene.CreateObject("Parent");
  auto orphan = provider.Instantiate(*engine, "Marked", parent,
                                     [](Object& o) -> Component* { return o.GetComponent<Marker>(); }, {});
  // Destroyed after the request and before any frame, so the parent is gone by the time the
  // instance would be made.
  engine->Destroy(*parent);
  Frames(2);
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(token->value, 7);
  EXPECT_TRUE(loaded->Succeed());
  EXPECT_TRUE(missing->Completed());
  EXPECT_FALSE(missing->Succeed());
  EXPECT_TRUE(orphan->Cancelled());  // its parent went first: ended, not left pending
  // Only the unknown name logs an error; the cancelled request ends silently.
  EXPECT_EQ(Log::ErrorCount(), 1);
  Log::ResetErrorCount();
}

// The built-in resources answer what the builtin folders hold, and only that, in a later frame and with the
// callback before the completion; a requester gone by the answer gets nothing made.
TEST_F(PoolTest, TheBuiltinProviderAnswersFromTheBuiltinFoldersOnly) {
  const auto content = folder.Path() / "content";
  std::filesystem::create_directories(content / "builtin");
  std::ofstream(content / "builtin" / "tokens.yaml")
      << "assets:\n  Gold:\n    type: FrameworkTestToken\n    value: 7\n";
  std::ofstream(content / "builtin" / "Marked.yaml")
      << "object:\n  name: Marked\n  components:\n    - type: FrameworkTestMarker\n";
  // Under the same root but outside the builtin folder, so this provider must refuse it.
  std::ofstream(content / "Shipped.yaml")
      << "object:\n  name: Shipped\n  components:\n    - type: FrameworkTestMarker\n";
  auto& store = engine->AddService<Assets>(*engine);
  store.AddRoot(content);
  // The store is not indexed in this test, so the provider has to find its files without that. It
  // hides the fixture's provider too.
  ResourcesAssetLoadProvider provider(store);
  EXPECT_TRUE(provider.IsSetup());
  auto marker = [](Object& o) -> Component* { return o.GetComponent<Marker>(); };

  std::vector<std::string> order;
  Token* token = nullptr;
  // Declared before the request because the callback reads it. It is still null while GetObject
  // runs, so the callback relies on being called in a later frame.
  OperationPtr loaded;
  loaded = provider.GetObject(*engine, "Gold", typeid(Token), [&](Asset* a) {
    token = dynamic_cast<Token*>(a);
    order.push_back(loaded->Completed() ? "completed first" : "callback first");
  });
  Object* parent = scene.CreateObject("Parent");
  Component* made = nullptr;
  auto instance = provider.Instantiate(*engine, "Marked", parent, marker, [&](Component* c) { made = c; });
  auto shipped = provider.Instantiate(*engine, "Shipped", parent, marker, {});
  Object* leaving = scene.CreateObject("Leaving");
  // Here the requester goes while the parent stays, so the cancellation comes from the requester
  // alone.
  auto dropped = provider.Instantiate(*leaving, "Marked", parent, marker, [&](Component*) { FAIL(); });
  engine->Destroy(*leaving);
  EXPECT_FALSE(loaded->Completed());  // never inside the request
  {
    ExpectErrors refused(1, "Component Instantiate failed: Shipped");
    Frames(2);
  }
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(token->value, 7);
  EXPECT_EQ(order, std::vector<std::string>{"callback first"});
  ASSERT_TRUE(instance->Succeed() && made);
  EXPECT_EQ(made->GetObject().Parent(), parent);
  EXPECT_EQ(instance->Result(), made);
  EXPECT_FALSE(shipped->Succeed());
  EXPECT_TRUE(dropped->Cancelled());
  // Only the successful instance is a child: neither the refused nor the dropped request left
  // anything behind.
  EXPECT_EQ(parent->ChildCount(), 1u);

  provider.ReleaseInstance(&made->GetObject());
  Frames(1);
  EXPECT_EQ(parent->ChildCount(), 0u);
}

// A template asked for as a component is built once, switched off, and answered in a later frame: the store's
// provider completes before its callback, the built-in one after it and only for what the builtin folders hold.
TEST_F(PoolTest, TheProvidersAnswerAComponentFromOnePrototypeEachInItsOwnOrder) {
  const auto content = folder.Path() / "content";
  std::filesystem::create_directories(content / "builtin");
  std::ofstream(content / "builtin" / "Marked.yaml")
      << "object:\n  name: Marked\n  components:\n    - type: FrameworkTestMarker\n";
  std::ofstream(content / "Shipped.yaml")
      << "object:\n  name: Shipped\n  components:\n    - type: FrameworkTestMarker\n";
  auto& store = engine->AddService<Assets>(*engine);
  store.AddRoot(content);
  store.Index();
  AddressAssetLoadProvider address(store);
  ResourcesAssetLoadProvider builtin(store);
  auto marker = [](Object& o) -> Component* { return o.GetComponent<Marker>(); };

  // The same requests run against both providers. A row holds what differs: whether the operation
  // is complete when its callback runs, and whether a template outside the builtin folder is
  // served.
  struct Row {
    IAssetLoadProvider* provider;
    std::string order;
    bool servesShipped;
  };
  for (const Row& row : {Row{&address, "completed first", true}, Row{&builtin, "callback first", false}}) {
    SCOPED_TRACE(row.order);
    std::vector<std::string> order;
    Component* got = nullptr;
    OperationPtr op;
    op = row.provider->GetComponent(*engine, "Marked", marker, [&](Component* c) {
      got = c;
      order.push_back(op->Completed() ? "completed first" : "callback first");
    });
    auto again = row.provider->GetComponent(*engine, "Marked", marker, {});
    auto shipped = row.provider->GetComponent(*engine, "Shipped", marker, {});
    EXPECT_FALSE(op->Completed());  // never inside the request
    {
      // The store's provider serves Shipped, so it must log nothing; the built-in one must log
      // exactly one refusal.
      ExpectErrors refused(row.servesShipped ? 0 : 1, "Component load failed: Shipped");
      Frames(2);
    }
    ASSERT_TRUE(op->Succeed() && got);
    EXPECT_EQ(order, std::vector<std::string>{row.order});
    EXPECT_EQ(again->Result(), got);  // one prototype for both requests
    // The prototype is shared by every requester of that provider, so it stays switched off.
    EXPECT_FALSE(got->GetObject().ActiveInHierarchy());
    EXPECT_EQ(shipped->Succeed(), row.servesShipped);
  }
}

TEST(FrameworkInstallTest, ServicesComeUpWithTheAuthoredTimeServer) {
  test::TempFolder folder;
  ManualClock clock;
  auto engine = std::make_unique<Engine>(clock);
  engine->AddService<Workers>(*engine, 1);
  engine->AddService<Routines>(*engine);
  auto& store = engine->AddService<Assets>(*engine);
  std::filesystem::create_directories(folder.Path() / "content");
  std::ofstream(folder.Path() / "content" / "FrameworkSettings.yaml")
      << "assets:\n  FrameworkSettings:\n    type: FrameworkSettings\n    _networkTimeHost: 127.0.0.1\n"
         "    _networkTimePort: 12345\n";
  store.AddRoot(folder.Path() / "content");
  store.Index();
  DataFolderFiles files(folder.Path() / "data");
  FilePreferences prefs(files);
  // The store must be filled and indexed before this call, since the time server is read from the
  // FrameworkSettings asset in it.
  InstallFramework(*engine, files, prefs, nullptr);
  EXPECT_EQ(engine->Service<TimeHelper>().Server().host, "127.0.0.1");
  EXPECT_EQ(engine->Service<TimeHelper>().Server().port, 12345);
  EXPECT_TRUE(engine->Service<AssetsHelper>().AssetLoadProvider().IsSetup());
  EXPECT_TRUE(PauseManager::HasInstance(*engine));
  // The engine is declared before files and prefs, so leaving the scope would destroy those two
  // first. Resetting it here ends it while both still exist.
  engine.reset();
}

TEST_F(PoolTest, SetSpriteShowsEachTargetStillThereAndStopsAtAGoneOne) {
  Sprite sprite;
  sprite.pixelSize = {64, 32};
  provider->assets["Coin_Icon"] = &sprite;
  std::vector<Image*> images;
  std::vector<SpriteGraphic*> targets;
  for (int i = 0; i < 3; ++i) {
    auto& image = scene.CreateObject("Icon" + std::to_string(i), true)->AddComponent<Image>();
    images.push_back(&image);
    targets.push_back(&image);
  }
  // The targets are served in order. The first gets the sprite and its 64 by 32 size, the second
  // is gone, and there the work stops: the third stays hidden without a sprite, and the operation
  // completes as failed with one error.
  auto op = Helper().SetSprite(*engine, "Coin_Icon", targets, true);
  EXPECT_FALSE(images[0]->Enabled());  // hidden while loading
  engine->Destroy(images[1]->GetObject());
  Frames(1);
  EXPECT_EQ(images[0]->GetSprite(), &sprite);
  EXPECT_TRUE(images[0]->Enabled());
  EXPECT_EQ(images[0]->GetObject().SizeDelta(), glm::vec2(64, 32));
  EXPECT_EQ(images[2]->GetSprite(), nullptr);
  EXPECT_FALSE(images[2]->Enabled());
  EXPECT_TRUE(op->Completed());
  EXPECT_FALSE(op->Succeed());
  EXPECT_EQ(Log::ErrorCount(), 1);
  Log::ResetErrorCount();

  auto& world = scene.CreateObject("World")->AddComponent<SpriteRenderer>();
  Sprite* delivered = nullptr;
  // In this mode the whole object is switched off while loading, where the images above only had
  // their component disabled.
  auto single = Helper().SetSprite(*engine, "Coin_Icon", &world, SetSpriteDisableMode::WholeObject, false,
                                   [&](Sprite* s) { delivered = s; });
  EXPECT_FALSE(world.GetObject().ActiveSelf());
  Frames(1);
  EXPECT_TRUE(world.GetObject().ActiveSelf());
  EXPECT_EQ(delivered, &sprite);
  EXPECT_TRUE(single->Succeed());
}

namespace {
struct Piece : WorldBehaviour {};
BW_COMPONENT(Piece, "FrameworkTestPiece");
}  // namespace

TEST_F(PoolTest, DataAssetPoolMakesAtOnceAndGrowsByItsStep) {
  const auto content = folder.Path() / "content";
  std::filesystem::create_directories(content);
  std::ofstream(content / "Piece.yaml") << "object:\n  name: Piece\n  components:\n    - type: FrameworkTestPiece\n";
  auto& store = engine->AddService<Assets>(*engine);
  store.AddRoot(content);
  store.Index();
  DataAssetPool<Piece> pool;
  pool.Configure("Piece", 2, 2);
  // Unlike the pool above, this one returns the instance itself, with no callback and no frame
  // between. The first pick also fills the pool.
  Piece* a = pool.PickFromPool(*engine);
  Piece* b = pool.PickFromPool(*engine);
  Piece* c = pool.PickFromPool(*engine);  // grows to 4
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(pool.Size(), 4u);
  // A plain pick hands the piece over still switched off, so the caller must activate it.
  // PickFromPoolAndSetInWorld below does that itself.
  EXPECT_FALSE(c->GetObject().ActiveSelf());
  pool.ReturnToPool(a);
  EXPECT_EQ(pool.PickFromPool(*engine), a);  // the lowest empty slot
  Object* parent = scene.CreateObject("Board");
  Piece* placed = pool.PickFromPoolAndSetInWorld(*engine, parent, {1, 2, 0}, false);
  EXPECT_EQ(placed->GetObject().Parent(), parent);
  EXPECT_TRUE(placed->GetObject().ActiveSelf());
  // All four pieces were out by now, so b is the only one inside when the pool is cleared.
  pool.ReturnToPool(b);
  // The pieces were built from the store's template, but their release goes through the engine's
  // AssetsHelper, so the fixture's provider counts it.
  const int before = provider->released;
  pool.Clear(*engine);
  EXPECT_EQ(provider->released - before, 1);  // only what is in the pool; taken ones stay with their users

  DataAssetPool<Piece> broken;
  broken.Configure("NoSuchTemplate", 1, 3);
  EXPECT_EQ(broken.PickFromPool(*engine), nullptr);
  // The failed slots count here as well: 1 + 3 = 4, then null instead of another growth.
  EXPECT_EQ(broken.Size(), 4u);
  Log::ResetErrorCount();
}

TEST_F(PoolTest, APacedListIsRequestedAFewAFrameInOrderAndEndsWithItsOwner) {
  Object* owner = scene.CreateObject("List");
  // At most two requests run in a frame, and those within the share run inside Add itself.
  RequestPacer pacer(2);
  std::vector<int> made;
  std::vector<size_t> perFrame;
  // The index is captured by value because most of these requests run after the loop has ended.
  for (int i = 0; i < 5; ++i)
    pacer.Add(*owner, *engine, [&, i] {
      made.push_back(i);
      // A request may add another: it waits behind those added before it.
      if (i == 3) pacer.Add(*owner, *engine, [&] { made.push_back(10); });
    });
  // Taken before any frame: 0 and 1 have already run. The next frame runs 2 and 3, where 3 adds 10
  // behind the waiting 4, and the one after runs 4 and 10. That gives 2, 4, 6, and then nothing
  // more.
  perFrame.push_back(made.size());
  for (int frame = 0; frame < 4; ++frame) {
    Frames(1);
    perFrame.push_back(made.size());
  }
  EXPECT_EQ(made, (std::vector<int>{0, 1, 2, 3, 4, 10}));
  EXPECT_EQ(perFrame, (std::vector<size_t>{2, 4, 6, 6, 6}));
  EXPECT_EQ(pacer.Waiting(), 0u);

  // A frame's share is the frame's, however many calls ask: what is added later that frame waits for the next.
  made.clear();
  pacer.Add(*owner, *engine, [&] { made.push_back(0); });
  pacer.Add(*owner, *engine, [&] { made.push_back(1); });
  pacer.Add(*owner, *engine, [&] { made.push_back(2); });
  EXPECT_EQ(made.size(), 2u);
  // Drops request 2, which was still waiting; the frames after it show that it doesn't run late.
  pacer.Clear();
  Frames(2);
  EXPECT_EQ(made.size(), 2u);

  pacer.Add(*owner, *engine, [&] { made.push_back(3); });
  pacer.Add(*owner, *engine, [&] { made.push_back(4); });
  pacer.Add(*owner, *engine, [&] { made.push_back(5); });
  // Requests 3 and 4 ran inside Add, while 5 was waiting and goes with its owner. The final list
  // therefore lacks 2, dropped by Clear, and 5, dropped here.
  engine->Destroy(*owner);
  Frames(3);
  EXPECT_EQ(made, (std::vector<int>{0, 1, 3, 4}));
}
