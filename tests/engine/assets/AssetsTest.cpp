// The asset store: templates with nested overrides, references and actions, data assets, loaders, scenes, and the
// asynchronous queue with requesters that die, also inside their own callbacks.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/content/ActionRef.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"
#include "engine/scene/ManualClock.h"

using namespace bw;

namespace {

// Owned in content through std::unique_ptr<Bonus>, so the concrete class is chosen by the `type`
// written in the YAML, and the pointer's owner knows just the base.
struct Bonus : Describable {
  // Deleting a FlatBonus through a std::unique_ptr<Bonus> needs a virtual destructor here; without
  // one the delete would be undefined behaviour.
  virtual ~Bonus() = default;
};
struct FlatBonus : Bonus {
  int32_t amount = 0;
  void Describe(Fields& f) override { f("amount", amount); }
};
// Ties the name written in content to the class: `{type: TestFlatBonus, amount: 5}` under a Bonus
// field becomes a FlatBonus whose Describe reads amount as 5.
BW_REGISTER_TYPE(Bonus, FlatBonus, "TestFlatBonus");

// Holds one field of each kind a data asset has to read: a plain number, an owned value of a
// registered type, and a reference to another asset of the same class, which lets two entries name
// each other in a circle.
struct ShopSettings : Asset {
  int32_t price = 0;
  std::unique_ptr<Bonus> bonus;
  AssetRef<ShopSettings> fallback;
  void Describe(Fields& f) override {
    f("price", price);
    f("bonus", bonus);
    f("fallback", fallback);
  }
};
BW_REGISTER_TYPE(Asset, ShopSettings, "TestShopSettings");

// Besides its two content fields it keeps flags about its own life cycle, set from Awake and
// OnRectChanged, which the tests read after the tree is made.
struct Label : Component {
  std::string text;
  int32_t size = 10;
  // Stays false unless Awake finds a child B with a bound Clicker, so it means something just for
  // trees of the shape that Pair.yaml gives.
  bool sawWholeTree = false;
  bool awake = false;
  bool rectBeforeAwake = false;
  // The |= makes the flag stick: one rectangle change that arrives before Awake leaves it true,
  // whatever comes later.
  void OnRectChanged() override { rectBeforeAwake |= !awake; }
  void Describe(Fields& f) override {
    f("_text", text);
    f("_size", size);
  }
  // Defined below Clicker, because its body looks up a Clicker and reads its target, which needs
  // the complete type.
  void Awake() override;
};
BW_COMPONENT(Label, "TestLabel");

struct Opener : Component {
  int opened = 0;
  void Describe(Fields& f) override {
    // Makes "Open" a name that content can call: an ActionRef written as `{target: ../OkButton,
    // action: Open}` ends in this lambda. The lambda captures this, so it must not be called after
    // the component is gone.
    f.Action("Open", [this] { ++opened; });
  }
};
BW_COMPONENT(Opener, "TestOpener");

// One field for each way content can point at something: an action on an object, the object
// itself, a component on it, an asset by address, and a list of actions. Paths count from the
// object that carries this component.
struct Clicker : Component {
  ActionRef onClick;
  Ref<Object> target;
  Ref<Label> label;
  AssetRef<ShopSettings> settings;
  std::vector<ActionRef> also;
  void Describe(Fields& f) override {
    f("_onClick", onClick);
    f("_also", also);
    f("_target", target);
    f("_label", label);
    f("_settings", settings);
  }
};
BW_COMPONENT(Clicker, "TestClicker");

// A component that cannot work without its label, its settings and its bonus.
struct Needy : Component {
  // The three fields described with Required produce an error when content leaves them out; the
  // spare goes through the plain call, and leaving it out is no error.
  Ref<Label> label;
  AssetRef<ShopSettings> settings;
  std::unique_ptr<Bonus> bonus;
  Ref<Object> spare;
  void Describe(Fields& f) override {
    f.Required("_label", label);
    f.Required("_settings", settings);
    f.Required("_bonus", bonus);
    f("_spare", spare);
  }
};
BW_COMPONENT(Needy, "TestNeedy");

// The data asset counterpart of Needy: a required reference inside an asset entry instead of a
// component, so the error's path is just `shop`, with no components index before it.
struct Till : Asset {
  AssetRef<ShopSettings> shop;
  void Describe(Fields& f) override { f.Required("shop", shop); }
};
BW_REGISTER_TYPE(Asset, Till, "TestTill");

void Label::Awake() {
  awake = true;
  Object* child = GetObject().Find("B");
  // The chain stops at the first thing that is absent, so a null child or component is not reached
  // through. The last link asks whether the reference is already bound, so the flag covers both
  // building the children and resolving their references.
  sawWholeTree = child && child->GetComponent<Clicker>() && child->GetComponent<Clicker>()->target;
}

// Each test writes its content files and registers its loaders first, then calls Start to index
// them, then loads and reads the collected errors. The members depend on their order of
// declaration: the engine takes the clock, and assets and scene are references into the engine, so
// they dangle once it is reset.
struct AssetsTest : testing::Test {
  // The process id and the test's name give each test its own directory, so test processes running
  // side by side do not write over or delete each other's files.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("assets-test-" + std::to_string(::getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  Assets& assets = engine->AddService<Assets>(*engine);
  Scene& scene = engine->CreateScene("Test");
  std::vector<std::string> errors;
  std::vector<std::string> pictureLoads;
  Log::Sink previous;

  AssetsTest() {
    std::filesystem::create_directories(root / "content");
    // The sink captures this and appends to errors, so it must be taken out before the fixture
    // goes. Lines below the Error level are dropped and do not reach the tests' counts.
    previous = Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
  }
  ~AssetsTest() override {
    // The sink goes back first, so what the engine logs while it is torn down no longer lands in
    // this fixture's list. The engine ends before the files are removed from under its asset
    // store.
    Log::SetSink(previous);
    engine.reset();
    std::filesystem::remove_all(root);
  }
  // Creates the folders on the way and replaces a file that is already there. The temporary stream
  // closes at the end of its statement, so the text is on disk when this returns. A file written
  // after Start has no address until assets.Index() runs again.
  void Write(const std::string& relative, const std::string& text) {
    auto path = root / "content" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // Kept out of the constructor, as the files have to exist before the root is indexed. Errors
  // found while indexing, such as a file that does not parse, are collected during this call.
  void Start() { assets.AddRoot(root / "content"); }
  // Pictures load as empty sprites, each address noted in the order it was loaded.
  std::vector<std::string>& RecordPictureLoads() {
    // The loader captures the fixture and the vector is returned by reference, so a test can hold
    // the result once and watch it grow, or clear it to count only the loads from that point on.
    assets.RegisterLoader<Sprite>(
        [this](Assets&, const std::string& address) -> std::unique_ptr<Asset> {
          pictureLoads.push_back(address);
          return std::make_unique<Sprite>();
        },
        {"png"});
    return pictureLoads;
  }
  void Frames(int n) {
    // Each step moves the manual clock by a sixtieth of a second and ticks once, so results depend
    // on the number of frames and not on how fast the machine is.
    for (int i = 0; i < n; ++i) {
      clock.Advance(1.0 / 60);
      engine->Tick(false);
    }
  }
  // Errors are expected by the test that reads them.
  std::vector<std::string> TakeErrors() {
    // Clears the log's own count along with the list and leaves the list empty, so a second call
    // reports only errors logged since the first.
    Log::ResetErrorCount();
    return std::exchange(errors, {});
  }
};

// The label's anchors run from corner to corner with a size of 0, so it is as large as the button,
// 200 by 80. An override of the button's size therefore changes the label's rectangle as well.
const char* kButton = R"(object:
  name: Button
  rect: {size: [200, 80]}
  components:
    - type: TestOpener
  children:
    - name: Label
      rect: {anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0]}
      components:
        - type: TestLabel
          _text: Button
)";

// Nests the button under another name and changes its label's text. Info then points at it by
// relative paths: `../OkButton` climbs from Info to Body and down again. The last action starts
// with a slash and needs a root called Hud in the scene.
const char* kPopup = R"(object:
  name: Popup
  rect: {}
  children:
    - name: Body
      children:
        - template: Button
          name: OkButton
          overrides:
            Label: {TestLabel: {_text: OK}}
        - name: Info
          components:
            - type: TestClicker
              _onClick: {target: ../OkButton, action: Open}
              _target: ../OkButton/Label
              _label: ../OkButton/Label
              _settings: Shop
              _also: [{target: ../OkButton, action: Open}, {target: /Hud, action: Open}]
)";

// Two entries in one file, each with its key as its address. Shop falls back to Base and Base back
// to Shop, so loading either must cope with a circle.
const char* kShop = R"(assets:
  Shop:
    type: TestShopSettings
    price: 40
    bonus: {type: TestFlatBonus, amount: 5}
    fallback: Base
  Base:
    type: TestShopSettings
    price: 10
    fallback: Shop
)";

// A template that leaves its required label and settings out, and an instance of it that gives them.
const char* kNeeds = R"(object:
  name: Needs
  children:
    - name: L
      components: [{type: TestLabel}]
  components:
    - type: TestNeedy
      _bonus: {type: TestFlatBonus}
)";
// The key `.` under overrides means the root of the template itself, here the object that carries
// TestNeedy.
const char* kGiven = R"(object:
  template: Needs
  name: Given
  overrides:
    .: {TestNeedy: {_label: L, _settings: Shop}}
)";

}  // namespace

// Three levels deep: BigPopup builds on Popup, which nests Button. Overrides merge field by field,
// so the label ends with the text from Popup and the size from BigPopup.
TEST_F(AssetsTest, NestedTemplatesTakeOverridesAndBindReferences) {
  Write("ui/Button.yaml", kButton);
  Write("ui/Popup.yaml", kPopup);
  Write("data/Shop.yaml", kShop);
  // A variant of the popup overriding into the nested button, past the popup's own override.
  Write("ui/BigPopup.yaml", R"(object:
  template: Popup
  name: BigPopup
  overrides:
    Body/OkButton/Label:
      TestLabel: {_size: 30}
    Body/OkButton:
      rect: {size: [400, 90]}
      active: false
)");
  Start();
  // Must exist before the popup is made, because Info's second extra action targets /Hud and
  // references are bound while the instance is built. Without it an error would be logged and the
  // check for no errors at the end would fail.
  auto& hud = scene.CreateObject("Hud")->AddComponent<Opener>();
  Object* popup = assets.InstantiateNow("BigPopup", nullptr, &scene);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Name(), "BigPopup");
  Object* ok = popup->Find("Body/OkButton");
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(ok->ActiveSelf());
  EXPECT_EQ(ok->SizeDelta(), glm::vec2(400, 90));
  auto* label = ok->Find("Label")->GetComponent<Label>();
  EXPECT_EQ(label->text, "OK");  // the inner override survives the outer one
  EXPECT_EQ(label->size, 30);
  EXPECT_FALSE(label->rectBeforeAwake);  // the override's new size reached it before it was alive
  auto* clicker = popup->Find("Body/Info")->GetComponent<Clicker>();
  EXPECT_EQ(clicker->target.Get(), ok->Find("Label"));
  EXPECT_EQ(clicker->label.Get(), label);
  ASSERT_TRUE(clicker->settings);
  EXPECT_EQ(clicker->settings->price, 40);
  // The override switched OkButton off, and its action is still found and run. This call and
  // also[0] both reach the same Opener, which is why its count is 2 below.
  ASSERT_TRUE(clicker->onClick.Invoke());
  ASSERT_EQ(clicker->also.size(), 2u);
  EXPECT_TRUE(clicker->also[0].Invoke());
  EXPECT_EQ(ok->GetComponent<Opener>()->opened, 2);
  EXPECT_TRUE(clicker->also[1].Invoke());  // from the scene's roots
  EXPECT_EQ(hud.opened, 1);
  // The unchanged template still reads as authored.
  Object* plain = assets.InstantiateNow("Popup", nullptr, &scene);
  EXPECT_TRUE(plain->Find("Body/OkButton")->ActiveSelf());
  // Neither Button nor Popup writes _size, so 10 is the component's own default. A 30 here would
  // mean that BigPopup's override had leaked into the shared template.
  EXPECT_EQ(plain->Find("Body/OkButton/Label")->GetComponent<Label>()->size, 10);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(AssetsTest, ComponentsAwakeOnlyWhenTheWholeTreeIsBuilt) {
  // From B, `..` is A and `../..` is whatever A is placed under, so the target can be bound only
  // once the instance has its parent.
  Write("Pair.yaml", R"(object:
  name: A
  components: [{type: TestLabel}]
  children: [{name: B, components: [{type: TestClicker, _target: ../..}]}]
)");
  Start();
  Object* parent = scene.CreateObject("Other");
  Object* made = assets.InstantiateNow("Pair", parent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Parent(), parent);
  EXPECT_TRUE(made->ActiveInHierarchy());
  // The reference reached outside the instance: it was placed under its parent before references resolved.
  EXPECT_EQ(made->Find("B")->GetComponent<Clicker>()->target.Get(), parent);
  // A's Awake ran when B, its Clicker and the bound target were all in place, though A comes
  // before B in the file.
  EXPECT_TRUE(made->GetComponent<Label>()->sawWholeTree);
}

TEST_F(AssetsTest, DataAssetsAreOneObjectHoweverReached) {
  Write("data/Shop.yaml", kShop);
  Start();
  auto* shop = assets.LoadNow<ShopSettings>("Shop");
  ASSERT_NE(shop, nullptr);
  // The cast to a reference throws std::bad_cast if the registry made some other Bonus, so a wrong
  // type fails the test instead of being read as a FlatBonus.
  EXPECT_EQ(dynamic_cast<FlatBonus&>(*shop->bonus).amount, 5);
  ASSERT_TRUE(shop->fallback);
  EXPECT_EQ(shop->fallback->fallback.Get(), shop);  // assets that name each other
  EXPECT_EQ(assets.LoadNow<ShopSettings>("Base"), shop->fallback.Get());
  ShopSettings* async = nullptr;
  Object* owner = scene.CreateObject("Owner");
  assets.Load<ShopSettings>(*owner, "Shop", [&](ShopSettings* s) { async = s; });
  // The completion runs in a tick and not inside this call, hence the frame before async is
  // compared. It must receive the same object that the immediate load returned.
  Frames(1);
  EXPECT_EQ(async, shop);
  // Even after a release and a sweep of what is unused, loading by the same address gives the same
  // pointer.
  assets.Release(shop);
  assets.UnloadUnused();
  EXPECT_EQ(assets.LoadNow<ShopSettings>("Shop"), shop);
}

// Coin names a picture and a template at once; the type asked for decides which is meant. A file
// under builtin serves an address only when no other file of that kind has it.
TEST_F(AssetsTest, LoadersRootsAndOneAddressForTwoKinds) {
  Write("art/Coin.png", "not really a png");
  Write("ui/Coin.yaml", "object: {name: CoinView}\n");
  Write("builtin/Fallback.png", "x");
  Write("builtin/Coin.png", "shadowed by the root's own");
  Write("art/Pictograms.yaml", "assets:\n  Star: {type: Sprite, glyph: x}\n");
  Write("ui/Panel.yaml", "object: {name: Panel}\n");
  int loads = 0;
  // The loader stores the file's length as the width, which lets the test tell which Coin.png was
  // read, and counts its calls, which shows when the store answered from memory.
  assets.RegisterLoader<Sprite>(
      [&](Assets& a, const std::string& address) -> std::unique_ptr<Asset> {
        ++loads;
        // Gives an empty path when the address has no file with one of these extensions, and the
        // loader then logs its reason and returns null.
        auto file = a.FindFile(address, {"svg", "png"});
        if (file.empty()) {
          Log::Error("Sprites", "no picture for " + address);  // loaders say why
          return nullptr;
        }
        auto sprite = std::make_unique<Sprite>();
        sprite->pixelSize = {static_cast<float>(std::filesystem::file_size(file)), 1};
        return sprite;
      },
      {"svg", "png"});
  Start();
  auto* sprite = assets.LoadNow<Sprite>("Coin");
  ASSERT_NE(sprite, nullptr);
  // The root's own file holds the 16 characters of "not really a png"; the one under builtin is 26
  // long, so 16 shows that the right file won.
  EXPECT_EQ(sprite->pixelSize.x, 16);
  EXPECT_EQ(sprite->Address(), "Coin");
  EXPECT_EQ(assets.InstantiateNow("Coin", nullptr, &scene)->Name(), "CoinView");
  EXPECT_NE(assets.LoadNow<Sprite>("Fallback"), nullptr);
  EXPECT_EQ(assets.LoadNow<Sprite>("Coin"), sprite);
  // One call for Coin and one for Fallback. The second load of Coin reused the sprite but added to
  // its count, so it takes two releases below to let it go.
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(assets.Exists("Fallback", typeid(Sprite)));
  EXPECT_FALSE(assets.Exists("Thing", typeid(Sprite)));
  EXPECT_TRUE(assets.Exists("Coin", typeid(Object)));
  // A picture written as an entry exists as one too; a template of that name alone does not.
  EXPECT_TRUE(assets.Exists("Star", typeid(Sprite)));
  EXPECT_FALSE(assets.Exists("Panel", typeid(Sprite)));

  // Counted releases: the sprite leaves only when every load has been released, and handles then read empty.
  Handle<Sprite> handle(sprite);
  assets.Release(sprite);
  assets.UnloadUnused();
  EXPECT_TRUE(handle);
  assets.Release(sprite);
  assets.UnloadUnused();
  EXPECT_FALSE(handle);
  EXPECT_EQ(assets.LoadNow<Sprite>("Missing"), nullptr);
  // The one error is the loader's own line about Missing; the store adds none of its own when a
  // loader returns null.
  EXPECT_EQ(TakeErrors().size(), 1u);
}

// Six requests are queued before the first frame. One is cancelled, one loses its requester and
// one its parent, which leaves three to complete, in the order they were asked.
TEST_F(AssetsTest, RequestsCompleteLaterInOrderAndDropWithTheirRequester) {
  Write("Thing.yaml", "object: {name: Thing}\n");
  Start();
  Object* parent = scene.CreateObject("Parent");
  Object* requester = scene.CreateObject("Requester");
  Object* doomed = scene.CreateObject("Doomed");
  Object* doomedParent = scene.CreateObject("DoomedParent");
  std::vector<std::string> order;
  int pendingEvents = 0;
  assets.OnPendingChanged.Subscribe(*requester, [&] { ++pendingEvents; });
  assets.Instantiate(*requester, "Thing", parent, [&](Object* o) { order.push_back("first " + o->Parent()->Name()); });
  // The requester dies before the frame while the parent lives on. The next request is the reverse
  // case, and both must be dropped without calling back.
  assets.Instantiate(*doomed, "Thing", parent, [&](Object*) { order.push_back("dead requester"); });
  assets.Instantiate(*requester, "Thing", doomedParent, [&](Object*) { order.push_back("dead parent"); });
  auto cancelled = assets.Instantiate(*requester, "Thing", parent, [&](Object*) { order.push_back("cancelled"); });
  assets.Instantiate(*requester, "Thing", nullptr, [&](Object* o) {
    order.push_back("root of " + o->GetScene().Name());
    // Asked inside a completion: waits for the next frame.
    assets.Instantiate(*requester, "Thing", parent, [&](Object*) { order.push_back("next frame"); });
  });
  Opener* typed = nullptr;
  Write("Door.yaml", "object: {components: [{type: TestOpener}]}\n");
  // Door.yaml was written after Start, so the index has to be built again before its address can
  // be found.
  assets.Index();
  // Hands over the component of the given type instead of the object. The template gives no name,
  // so the new object is called Door after its address.
  assets.InstantiateAs<Opener>(*requester, "Door", parent, [&](Opener* o) { typed = o; });
  EXPECT_EQ(assets.PendingCount(), 6u);
  // Cancelling by the returned token drops only this request; the others from the same requester
  // still complete.
  assets.Cancel(cancelled);
  engine->DestroyNow(*doomed);
  engine->DestroyNow(*doomedParent);
  EXPECT_TRUE(order.empty());  // never inside the request
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first Parent", "root of Test"}));
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->GetObject().Name(), "Door");
  // The one left is the request made inside the completion of the root instance. It joined the
  // queue during the frame and was not served in that same frame.
  EXPECT_EQ(assets.PendingCount(), 1u);
  Frames(1);
  EXPECT_EQ(order.back(), "next frame");
  EXPECT_EQ(assets.PendingCount(), 0u);
  EXPECT_GE(pendingEvents, 6);
  assets.Instantiate(*requester, "Thing", parent, [&](Object*) { order.push_back("after cancel all"); });
  // The request is dropped before any frame, so its callback does not run and the last entry stays
  // "next frame".
  assets.CancelAll();
  Frames(1);
  EXPECT_NE(order.back(), "after cancel all");
}

// The first completion destroys the owner, the parent slot under it and the object just handed
// over. The two requests still waiting belong to the same owner and must vanish while the queue is
// being worked through.
TEST_F(AssetsTest, OwnerDestroyedInsideItsOwnLoadCallback) {
  Write("Thing.yaml", "object: {name: Thing}\n");
  Write("data/Shop.yaml", kShop);
  Start();
  Object* owner = scene.CreateObject("Owner");
  Object* parent = owner->CreateChild("Slot");
  int calls = 0;
  assets.Instantiate(*owner, "Thing", parent, [&](Object* made) {
    ++calls;
    EXPECT_EQ(made->Parent(), parent);
    engine->DestroyNow(*owner);  // takes the new object with it
  });
  assets.Instantiate(*owner, "Thing", parent, [&](Object*) { ++calls; });
  assets.Load<ShopSettings>(*owner, "Shop", [&](ShopSettings*) { ++calls; });
  // Two frames, so that a request put off to the next one instead of being dropped would show up
  // as a second call.
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene.FindRoot("Owner"), nullptr);
}

// The completion records what it can find at that moment, so "built" means that nested templates
// and components existed before the callback, not merely by the end of the frame.
TEST_F(AssetsTest, ScenesLoadWithEveryComponentCreatedAndPersistentRootsOnce) {
  Write("ui/Button.yaml", kButton);
  Write("scenes/Restaurant.yaml", R"(scene:
  - name: World
    children:
      - template: Button
        name: Buy
  - name: Hud
    components: [{type: TestLabel, _text: hud}]
persistent:
  - name: Services
    components: [{type: TestLabel}]
)");
  Start();
  std::vector<std::string> seen;
  Scene* loaded = nullptr;
  engine->LoadScene("Restaurant", SceneLoadMode::Single, [&](Scene* s) {
    loaded = s;
    seen.push_back(s->Find("World/Buy/Label", true) && s->FindRoot("Hud")->GetComponent<Label>() ? "built" : "empty");
  });
  EXPECT_EQ(loaded, nullptr);
  Frames(1);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"built"});
  EXPECT_EQ(&engine->ActiveScene(), loaded);
  EXPECT_TRUE(loaded->FindRoot("Hud")->ActiveInHierarchy());
  EXPECT_EQ(loaded->FindRoot("Hud")->GetComponent<Label>()->text, "hud");
  ASSERT_NE(engine->PersistentScene().FindRoot("Services"), nullptr);
  // The same scene is added beside the first. World/Buy then exists twice, while the persistent
  // root Services is recognised as already there and stays single.
  engine->LoadScene("Restaurant", SceneLoadMode::Additive);
  Frames(2);
  int services = 0;
  for (auto& r : engine->PersistentScene().Roots()) services += r->Name() == "Services";
  EXPECT_EQ(services, 1);
  EXPECT_EQ(engine->FindAll("World/Buy").size(), 2u);
  EXPECT_TRUE(TakeErrors().empty());
}

// Broken.yaml holds ten faults of different kinds, each with its own line and field path in the
// message. A fault drops only the part it concerns, and building goes on with the rest.
TEST_F(AssetsTest, BrokenContentGivesOneClearErrorEachAndNoCrash) {
  Write("ui/Button.yaml", kButton);
  Write("data/Shop.yaml", kShop);
  Write("ui/Broken.yaml", R"(object:
  name: Broken
  children:
    - name: A
      components:
        - type: TestLabel
          _size: big
        - type: Nonsense
        - type: TestClicker
          _onClick: {target: ../B, action: Close}
          _target: Nowhere
          _settings: NoSuchShop
    - template: Missing
    - template: Button
      overrides:
        Label: {TestLabel: {_colour: red}}
        Gone: {active: false}
        Label/../../A: {active: false}
    - name: B
      components: [{type: TestOpener}]
      colour: blue
)");
  Write("ui/Unparsable.yaml", "object: {name: [\n");
  Write("data/BadType.yaml", "type: NotAnAsset\n");
  Start();
  EXPECT_EQ(TakeErrors().size(), 1u);  // the unparsable file, at indexing
  Object* broken = assets.InstantiateNow("Broken", nullptr, &scene);
  ASSERT_NE(broken, nullptr);
  auto found = TakeErrors();
  // The unknown type still takes its place in the numbering, so the Clicker after it is
  // components[2]. The three reference errors are listed last: `../B` can only be judged once B,
  // written further down, has been built.
  const std::vector<std::string> expected = {
      "content/ui/Broken.yaml:7: field components[0]._size: expected a whole number",
      "content/ui/Broken.yaml:8: field components[1]: unknown component type Nonsense",
      "content/ui/Broken.yaml:16: field overrides.Label.TestLabel._colour: unknown field",
      "content/ui/Broken.yaml:17: field overrides.Gone: no object Gone in template Button",
      "content/ui/Broken.yaml:18: field overrides.Label/../../A: the path leaves template Button",
      "content/ui/Broken.yaml:21: field colour: unknown field",
      "content/ui/Broken.yaml:10: field components[2]._onClick: no action Close on ../B (it has Open)",
      "content/ui/Broken.yaml:11: field components[2]._target: no object at Nowhere",
      "content/ui/Broken.yaml:12: field components[2]._settings: no asset NoSuchShop",
  };
  ASSERT_EQ(found.size(), expected.size() + 1);
  for (auto& line : expected)
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](auto& f) { return f.find(line) != std::string::npos; }))
        << line;
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](auto& f) {
    return f.find("Broken.yaml:13: field template: no template Missing") != std::string::npos;
  }));
  // What could be built was: the object with the broken field, the button and its objects.
  EXPECT_NE(broken->Find("A")->GetComponent<Clicker>(), nullptr);
  EXPECT_TRUE(broken->Find("A")->ActiveSelf());  // the override that climbed out of its instance changed nothing
  // A, the button and B. The entry with the missing template adds no child, not even an empty one.
  EXPECT_EQ(broken->ChildCount(), 3u);
  EXPECT_EQ(assets.LoadNow<ShopSettings>("BadType"), nullptr);
  EXPECT_EQ(assets.InstantiateNow("Unparsable", nullptr, &scene), nullptr);
  EXPECT_FALSE(TakeErrors().empty());
}

// A required field counts as given if either the template or an override of the instance supplies
// it, so Given is fine while Needs placed alone is not.
TEST_F(AssetsTest, ARequiredFieldLeftOutIsAnErrorAtItsPlaceUnlessAnInstanceGivesIt) {
  Write("data/Shop.yaml", kShop);
  Write("data/Tills.yaml", "assets:\n  Till: {type: TestTill, shop: Shop}\n  NoTill: {type: TestTill}\n");
  Write("ui/Needs.yaml", kNeeds);
  Write("ui/Given.yaml", kGiven);
  Write("ui/Broken.yaml", R"(object:
  name: Broken
  components:
    - type: TestNeedy
      _label: Nowhere
      _settings: ""
      _bonus: {type: TestFlatBonus}
)");
  Start();
  Object* given = assets.InstantiateNow("Given", nullptr, &scene);
  ASSERT_NE(given, nullptr);
  EXPECT_TRUE(TakeErrors().empty()) << "the instance gives what its template leaves out";
  EXPECT_NE(given->GetComponent<Needy>()->label.Get(), nullptr);

  assets.InstantiateNow("Needs", nullptr, &scene);
  assets.InstantiateNow("Broken", nullptr, &scene);
  EXPECT_NE(assets.LoadNow<Till>("Till"), nullptr);
  assets.LoadNow<Till>("NoTill");
  const std::vector<std::string> expected = {
      "content/ui/Needs.yaml:7: field components[0]._label: required, left out",
      "content/ui/Needs.yaml:7: field components[0]._settings: required, left out",
      "content/ui/Broken.yaml:5: field components[0]._label: no object at Nowhere",
      "content/ui/Broken.yaml:6: field components[0]._settings: required, left out",
      "content/data/Tills.yaml:3: field shop: required, left out",
  };
  auto found = TakeErrors();
  // Has to stop the test on a mismatch, since the loop below indexes found by the length of
  // expected. It compares in order, so the order of the loads above matters too.
  ASSERT_EQ(found.size(), expected.size()) << testing::PrintToString(found);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NE(found[i].find(expected[i]), std::string::npos) << found[i];
  // Reaching through a reference left empty fails the one callback, with its name.
  Ref<Label> empty;
  EXPECT_THROW((void)empty->text, std::logic_error);
  // The till with the missing field is still made and returned; what throws is reaching through
  // its empty shop reference.
  EXPECT_THROW((void)assets.LoadNow<Till>("NoTill")->shop->price, std::logic_error);
}

// A template that others build on leaves its required fields to them: it is checked where it is placed.
TEST_F(AssetsTest, CheckAllAsksARequiredFieldOfAPartWhereItIsPlaced) {
  Write("data/Shop.yaml", kShop);
  Write("ui/Needs.yaml", kNeeds);
  Write("ui/Given.yaml", kGiven);
  Write("ui/Half.yaml", R"(object:
  name: Half
  children:
    - template: Needs
      overrides:
        .: {TestNeedy: {_label: L}}
)");
  Start();
  assets.CheckAll();
  auto found = TakeErrors();
  // Needs alone is not reported, since other templates build on it, and Given is complete. Half
  // supplies the label but not the settings, which leaves exactly one error.
  ASSERT_EQ(found.size(), 1u) << testing::PrintToString(found);
  // The three dots are the separator after `overrides`, the key `.` for the template's root, and
  // the separator before the component's name.
  EXPECT_NE(found[0].find("content/ui/Half.yaml:6: field overrides...TestNeedy._settings: required, left out"),
            std::string::npos)
      << found[0];
  EXPECT_EQ(assets.ContentErrors().size(), 1u);

  // Named by its address as well (code may make it alone), the part is also checked alone.
  Write("ui/Namer.yaml", "object: {name: Namer, components: [{type: TestLabel, _text: Needs}]}\n");
  assets.Index();
  assets.CheckAll();
  found = TakeErrors();
  // Half's missing settings again, plus the label and the settings of Needs, which is now checked
  // on its own because Namer's text is its address.
  EXPECT_EQ(found.size(), 3u) << testing::PrintToString(found);
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](auto& f) {
    return f.find("content/ui/Needs.yaml:7: field components[0]._label: required, left out") != std::string::npos;
  }));
}

// Four of the files are faulty: a picture, a data asset, a template and a scene. The text file and
// the entry without a type must pass unmentioned, as nothing says how they are to be read.
TEST_F(AssetsTest, CheckAllReportsEveryKindWithoutStartingAnything) {
  Write("ui/Button.yaml", kButton);
  Write("Pair.yaml", "object: {name: Pair, components: [{type: TestLabel, _size: x}], children: [{name: B}]}\n");
  Write("scenes/Main.yaml", "scene: [{template: Nope}]\npersistent: [{name: Keep, components: [{type: TestLabel}]}]\n");
  Write("data/Shop.yaml", "type: TestShopSettings\nprice: 1\nfallback: Gone\n");
  Write("art/Torn.png", "bad");
  Write("notes/Readme.txt", "no loader reads this");
  Write("text/Styles.yaml", "styles: {Title: {size: 56}}\n");  // plain fields for a typed loader
  assets.RegisterLoader<Sprite>(
      [](Assets& a, const std::string& address) -> std::unique_ptr<Asset> {
        Log::Error("Sprites", a.FindFile(address, {"png"}).filename().string() + ": not a picture");
        return nullptr;
      },
      {"png"});
  Start();
  assets.CheckAll();
  auto found = TakeErrors();
  ASSERT_EQ(found.size(), 4u);
  for (const char* line : {"Torn.png: not a picture", "content/data/Shop.yaml:3: field fallback: no asset Gone",
                           "content/Pair.yaml:1: field components[0]._size: expected a whole number",
                           "content/scenes/Main.yaml:1: field template: no template Nope"})
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](auto& f) { return f.find(line) != std::string::npos; }))
        << line;
  // Checking the scene reads its persistent part too, but must not leave those roots behind in the
  // running engine.
  EXPECT_EQ(engine->PersistentScene().FindRoot("Keep"), nullptr);
  EXPECT_EQ(assets.ContentErrors().size(), 3u);  // the loader's own error is its to log
}

// The YAML names no type; the class asked for in LoadNow picks the loader, and that loader fills a
// Sheet through the same Describe that registered types use.
TEST_F(AssetsTest, PlainEntriesServeTypedLoaders) {
  struct Sheet : Asset {
    OrderedMap<int32_t> sizes;
    void Describe(Fields& f) override { f("sizes", sizes); }
  };
  Write("builtin/text/Sheet.yaml", "sizes: {Title: 56, Body: 30}\n");
  Write("more/Fonts.yaml", "assets:\n  Serif: {sizes: {Any: 1}}\n  Broken: {sizes: {Any: big}}\n");
  assets.RegisterLoader<Sheet>([](Assets& store, const std::string& address) -> std::unique_ptr<Asset> {
    auto sheet = std::make_unique<Sheet>();
    // False when the entry cannot be read in full. The reason has been logged by then, so
    // returning null without another message keeps it at one error, as Broken shows.
    if (!store.ReadEntry(address, *sheet)) return nullptr;
    return sheet;
  });
  Start();
  auto* sheet = assets.LoadNow<Sheet>("Sheet");
  ASSERT_NE(sheet, nullptr);
  // Title is written first and Body second, and the map keeps that order; sorted by key, Body
  // would be at 0.
  EXPECT_EQ(sheet->sizes.KeyAt(1), "Body");
  EXPECT_NE(assets.LoadNow<Sheet>("Serif"), nullptr);
  EXPECT_EQ(assets.LoadNow<Sheet>("Broken"), nullptr);
  auto found = TakeErrors();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("content/more/Fonts.yaml:3: field sizes.Any: expected a whole number"), std::string::npos)
      << found[0];
  // Without a type, an entry is no data asset.
  EXPECT_EQ(assets.LoadNow<ShopSettings>("Sheet"), nullptr);
  EXPECT_EQ(TakeErrors().size(), 1u);
}

// An AssetRef holds its asset, a Handle only watches it. The handle therefore shows when the last
// reference has let go and the sweep has taken the sprite.
TEST_F(AssetsTest, ReferencesHoldTheirAssetsUntilTheirObjectsGo) {
  struct Picture : Component {
    AssetRef<Sprite> sprite;
    void Describe(Fields& f) override { f("_sprite", sprite); }
  };
  // A function's static is initialised once per process, so repeating the test does not register
  // the same name a second time.
  [[maybe_unused]] static const bool registered = [] {
    TypeRegistry<Component>::Instance().Register<Picture>("TestPicture");
    return true;
  }();
  Write("art/Coin.png", "png");
  Write("ui/Icon.yaml", "object: {components: [{type: TestPicture, _sprite: Coin}]}\n");
  assets.RegisterLoader<Sprite>([](Assets&, const std::string&) { return std::make_unique<Sprite>(); }, {"png"});
  Start();
  Object* first = assets.InstantiateNow("Icon", nullptr, &scene);
  Object* second = assets.InstantiateNow("Icon", nullptr, &scene);
  Handle<Sprite> sprite(first->GetComponent<Picture>()->sprite.Get());
  ASSERT_TRUE(sprite);
  EXPECT_EQ(second->GetComponent<Picture>()->sprite.Get(), sprite.Get());
  // Copying a reference takes a hold of its own, so the sprite survives the destruction of both
  // objects it was loaded for.
  AssetRef<Sprite> copy = first->GetComponent<Picture>()->sprite;
  engine->DestroyNow(*first);
  engine->DestroyNow(*second);
  assets.UnloadUnused();
  EXPECT_TRUE(sprite);  // the copy still holds it
  // Pointing the copy at another address gives up its hold on Coin, the last one, and the next
  // sweep removes the sprite.
  copy.SetAddress("Other");
  assets.UnloadUnused();
  EXPECT_FALSE(sprite);
  // Loaded again on demand; data assets, by contrast, stay for the whole run.
  EXPECT_NE(assets.LoadNow<Sprite>("Coin"), nullptr);
}

// Warming loads pictures ahead of their popups, with a limit for each frame, and holds them until
// the next warming replaces it.
TEST_F(AssetsTest, WarmingLoadsWhatNamedPopupsShowAFewAFrameAndOnce) {
  Write("ui/HudBar.yaml", "object: {name: HudBar, components: [{type: Image, sprite: Bar}]}\n");
  Write("ui/Ribbon.yaml", "object: {name: Ribbon, components: [{type: Image, sprite: Ribbon_Red}]}\n");
  Write("ui/Dialog.yaml", R"(object:
  name: Dialog
  children:
    - template: Ribbon
    - {name: Frame, components: [{type: Image, sprite: Frame}]}
    - {name: Next, components: [{type: TestLabel, _text: Confirm}]}
)");
  Write("ui/Confirm.yaml",
        "object: {name: Confirm, components: [{type: Image, sprite: Frame}, {type: Image, sprite: "
        "Tick}]}\n");
  // The hud is instanced with the scene, so its bar loads then; an object merely named like a popup names none.
  Write("scenes/Hall.yaml", R"(scene:
  - template: HudBar
  - name: Ribbon
  - name: Hud
    components: [{type: TestLabel, _text: Dialog}]
)");
  for (const char* picture : {"Bar", "Ribbon_Red", "Frame", "Tick"}) Write(std::string("art/") + picture + ".png", "x");
  std::vector<std::string>& loaded = RecordPictureLoads();
  Start();
  const auto references = assets.NamedTemplateReferences("Hall", "sprite");
  // Hud's text names Dialog. Dialog nests Ribbon, which gives Ribbon_Red, then shows Frame, and
  // its own text leads on to Confirm, which gives Frame again and Tick. Frame is listed once, at
  // its first place.
  EXPECT_EQ(references, (std::vector<std::string>{"Ribbon_Red", "Frame", "Tick"}));
  EXPECT_TRUE(assets.NamedTemplateReferences("NoSuchScene", "sprite").empty());

  // Three names at two a frame: the first frame loads Ribbon_Red and Frame and leaves one waiting,
  // the second loads Tick.
  assets.Warm(references, typeid(Sprite), 2);
  EXPECT_TRUE(loaded.empty());  // never inside the call
  Frames(1);
  EXPECT_EQ(loaded.size(), 2u);
  EXPECT_EQ(assets.WarmingCount(), 1u);
  Frames(1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Ribbon_Red", "Frame", "Tick"}));

  // The popup opening finds the warmed picture, and closing it does not let it go while the warming holds it.
  auto* frame = assets.LoadNow<Sprite>("Frame");
  EXPECT_EQ(loaded.size(), 3u);
  Handle<Sprite> handle(frame);
  // Gives back the hold of the LoadNow above. The warming has its own, so the sweep leaves the
  // picture in memory.
  assets.Release(frame);
  assets.UnloadUnused();
  EXPECT_TRUE(handle);
  // The next scene's warming lets the previous one's go.
  assets.Warm({}, typeid(Sprite), 2);
  assets.UnloadUnused();
  EXPECT_FALSE(handle);
  EXPECT_TRUE(TakeErrors().empty());
}

// Between two scenes, what the next one shows with its own objects (not what its popups make) and what its popups
// show can be held across the unload of the one left behind, without loading what is not in memory; a warming then
// holds at once what is loaded already.
TEST_F(AssetsTest, WhatTheNextSceneNamesIsHeldAcrossAnUnloadAndNothingIsLoadedForIt) {
  Write("ui/HudBar.yaml", "object: {name: HudBar, components: [{type: Image, sprite: Bar}]}\n");
  Write("ui/Dialog.yaml",
        "object: {name: Dialog, components: [{type: Image, sprite: Frame}, {type: Image, sprite: Tick}]}\n");
  Write("scenes/Hall.yaml", R"(scene:
  - template: HudBar
  - {name: Floor, components: [{type: Image, sprite: Tiles}]}
  - {name: Hud, components: [{type: TestLabel, _text: Dialog}]}
)");
  for (const char* picture : {"Bar", "Tiles", "Frame", "Tick", "Yard"})
    Write(std::string("art/") + picture + ".png", "x");
  std::vector<std::string>& loaded = RecordPictureLoads();
  Start();
  auto picture = [this](const std::string& value) { return !assets.FindFile(value, {"png"}).empty(); };
  // Bar comes in through the HudBar instance and Tiles from Floor. Frame and Tick are absent,
  // because Dialog is only named by a text and not built with the scene.
  EXPECT_EQ(assets.SceneValues("Hall", picture), (std::vector<std::string>{"Bar", "Tiles"}));
  EXPECT_TRUE(assets.SceneValues("NoSuchScene", picture).empty());

  // The scene left behind showed the bar, the frame and its own yard; its objects have gone.
  std::vector<Handle<Sprite>> before;
  for (const char* address : {"Bar", "Frame", "Yard"}) {
    Sprite* sprite = assets.LoadNow<Sprite>(address);
    before.emplace_back(sprite);
    // Released but not yet swept, the three sprites stay in memory with no one holding them, the
    // state a scene leaves behind just before its unload.
    assets.Release(sprite);
  }
  loaded.clear();
  std::vector<std::string> named = assets.SceneValues("Hall", picture);
  for (const std::string& shown : assets.NamedTemplateReferences("Hall", "sprite")) named.push_back(shown);
  std::vector<Asset*> held = assets.HoldLoaded(named, typeid(Sprite));
  // Four names are asked for: Bar, Tiles, Frame and Tick. Only Bar and Frame are in memory, so
  // these two are held, and each needs a release later.
  EXPECT_EQ(held.size(), 2u);
  EXPECT_TRUE(loaded.empty()) << "a picture not in memory was loaded to be held";
  assets.UnloadUnused();
  EXPECT_TRUE(before[0] && before[1]);
  // The yard is not named by the next scene, so nothing holds it and the sweep takes it.
  EXPECT_FALSE(before[2]);

  // The popups' warming takes the frame over at once, so letting go of the holds before its turn keeps it.
  assets.Warm(assets.NamedTemplateReferences("Hall", "sprite"), typeid(Sprite), 1);
  // Frame is already loaded and does not wait for a turn; only Tick is still to come.
  EXPECT_EQ(assets.WarmingCount(), 1u);
  for (Asset* asset : held) assets.Release(asset);
  assets.UnloadUnused();
  EXPECT_TRUE(before[1]);
  // Bar was kept by the hold alone and is in no warming, so it goes as soon as that hold is
  // released.
  EXPECT_FALSE(before[0]);
  Frames(1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Tick"}));
  EXPECT_TRUE(TakeErrors().empty());
}

// What a popup's code sets by a name read from content (a day's picture in a stylesheet) is found through the data
// entries its template names; a picture's own entry is an end, so its file is not found again at another size.
TEST_F(AssetsTest, NamedValuesFollowDataEntriesToThePicturesCodeSets) {
  Write("ui/Wheel.yaml", R"(object:
  name: Wheel
  components: [{type: TestLabel, _text: WheelLooks}, {type: Image, sprite: Pointer}]
  days: [Day1, Star]
)");
  Write("ui/Day1.yaml", "object: {name: Day1, components: [{type: TestLabel, _ready: Ready}]}\n");
  Write("ui/Backdrop_Monday.yaml", "object: {name: Backdrop_Monday, components: [{type: Image, sprite: Rays}]}\n");
  Write("data/WheelLooks.yaml", R"(assets:
  WheelLooks:
    type: TestShopSettings
    days: {Monday: {base: Base_Monday, backdrop: Backdrop_Monday, title: Monday_Title, again: WheelLooks}}
  Base_Monday: {type: Sprite, file: Base_Art, size: [10, 10]}
  Card_Large: {file: Base_Art, size: [20, 20]}
  Tune: {file: Jingle}
)");
  Write("scenes/Hall.yaml", "scene:\n  - name: Hud\n    components: [{type: TestLabel, _text: Wheel}]\n");
  Write("ui/WheelRareSector.yaml", "object: {name: WheelRareSector, components: [{type: Image, sprite: Gem}]}\n");
  for (const char* picture : {"Base_Art", "Rays", "Pointer", "Hud", "Star", "Ready", "Gem", "ChestIcon"})
    Write(std::string("art/") + picture + ".svg", "x");
  Start();
  // Asks the sprite loader instead of looking for a file, since Base_Monday is a picture by its
  // entry and has no file of that name.
  auto picture = [this](const std::string& value) { return SpriteLoader::NamesPicture(assets, value); };
  // WheelLooks is followed where it stands, giving Base_Monday before Pointer and Star. The
  // templates met on the way, Backdrop_Monday and Day1, come after and give Rays and Ready.
  // Base_Art is absent because Base_Monday's entry is where the search ends, and Hud because it is
  // only an object's name.
  EXPECT_EQ(assets.NamedTemplateValues("Hall", picture),
            (std::vector<std::string>{"Base_Monday", "Pointer", "Star", "Rays", "Ready"}));
  EXPECT_TRUE(assets.NamedTemplateValues("NoSuchScene", picture).empty());

  // Names composed in code: a template is followed to its pictures, a picture is kept, while their owner lives;
  // an untyped entry whose file is an SVG is a picture at the size it gives, one of another file is not.
  {
    Object* wheel = scene.CreateObject("WheelView");
    assets.NameInCode(*wheel, {"WheelRareSector", "ChestIcon", "NoSuchName", "Card_Large", "Tune"});
    // Pictures named in code come first. WheelRareSector is a template, so its Gem waits with the
    // other templates' pictures, while NoSuchName and Tune add nothing and cause no error.
    EXPECT_EQ(assets.NamedTemplateValues("Hall", picture),
              (std::vector<std::string>{"ChestIcon", "Card_Large", "Base_Monday", "Pointer", "Star", "Gem", "Rays",
                                        "Ready"}));
    // Ends the owner of the names, after which the result must be the same as before they were
    // given.
    engine->DestroyNow(*wheel);
  }
  EXPECT_EQ(assets.NamedTemplateValues("Hall", picture),
            (std::vector<std::string>{"Base_Monday", "Pointer", "Star", "Rays", "Ready"}));
  EXPECT_EQ(assets.EntryType("WheelLooks"), "TestShopSettings");
  EXPECT_EQ(assets.EntryType("Rays"), "");
  EXPECT_TRUE(TakeErrors().empty());
}

// The mark `<N>` is replaced in keys and values alike, also inside longer text: `<N>0` reads as 10
// for the first value and 20 for the second.
TEST_F(AssetsTest, OneAssetsFileMadeOnceForEachValue) {
  Write("data/Shops.yaml", R"(each: {N: [1, 2]}
assets:
  Shop<N>:
    type: TestShopSettings
    price: <N>0
    fallback: Base<N>
  Base<N>: {type: TestShopSettings, price: <N>, bonus: {type: TestFlatBonus, amount: <N>}, fallback: Shop<N>}
)");
  Write("data/Bad.yaml", "each: {N: 1}\nassets:\n  Bad<N>: {type: TestShopSettings}\n");
  Write("data/Lone.yaml", "each: {N: [1]}\ntype: TestShopSettings\n");
  // Both values make the key Twice1. The first definition stays usable, as the load below shows,
  // and the second is reported.
  Write("data/Twice.yaml", "each: {N: [1, 1]}\nassets:\n  Twice<N>: {type: TestShopSettings, price: <N>}\n");
  Start();
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    auto* shop = assets.LoadNow<ShopSettings>("Shop" + std::to_string(n));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->price, 10 * n);
    ASSERT_NE(shop->fallback.Get(), nullptr);
    // Base<N> has the bare value as its price, so for 2 the shop costs 20 and its fallback 2.
    // Reading the other set's entry by mistake would show here.
    EXPECT_EQ(shop->fallback->price, n);
    EXPECT_EQ(shop->fallback->fallback.Get(), shop);
    ASSERT_NE(shop->fallback->bonus, nullptr);
    EXPECT_EQ(dynamic_cast<FlatBonus&>(*shop->fallback->bonus).amount, n);
  }
  // The pattern itself is not an address; only the names made from it are.
  EXPECT_FALSE(assets.Exists("Shop<N>", typeid(ShopSettings)));
  EXPECT_EQ(assets.LoadNow<ShopSettings>("Twice1")->price, 1);
  auto found = TakeErrors();
  for (const char* line : {"content/data/Bad.yaml:1: each: expects one name and a list of values",
                           "content/data/Lone.yaml:1: each: goes with assets:",
                           "content/data/Twice.yaml: data asset Twice1 is already defined in content/data/Twice.yaml"})
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](auto& f) { return f.find(line) != std::string::npos; }))
        << line << " in " << testing::PrintToString(found);
}

namespace {

// A plain value and no component, so its required label is checked once for each element, and the
// error's path carries the index, as in `_seats[0].label`.
struct Seat : Describable {
  Ref<Label> label;
  void Describe(Fields& f) override { f.Required("label", label); }
};

// An owned value with a reference inside. When an override puts another bonus in its place, this
// object goes, and its reference must not be bound afterwards.
struct PointedBonus : Bonus {
  Ref<Label> at;
  void Describe(Fields& f) override { f("at", at); }
};
BW_REGISTER_TYPE(Bonus, PointedBonus, "TestPointedBonus");

// Lists, maps and owned values holding references: the fields an instance's override replaces whole.
struct Roster : Component {
  // A std::vector may move its elements when it grows, so an element's address noted for binding
  // before an override is applied cannot be relied on after it.
  std::vector<Ref<Label>> labels;
  std::vector<Seat> seats;
  OrderedMap<Ref<Object>> named;
  std::unique_ptr<Bonus> pick;
  void Describe(Fields& f) override {
    f("_labels", labels);
    f("_seats", seats);
    f("_named", named);
    f("_pick", pick);
  }
};
BW_COMPONENT(Roster, "TestRoster");

}  // namespace

// Each instance of Row replaces its lists in another way: Grown makes them longer, Shrunk empties
// or shortens them and swaps the owned value, and Broken leaves out or misnames single elements.
TEST_F(AssetsTest, AnOverrideReplacesListsOfReferencesOnATemplatesRoot) {
  Write("ui/Row.yaml", R"(object:
  name: Row
  components:
    - type: TestRoster
      _labels: [A]
      _seats: [{label: B}, {label: C}]
      _named: {first: A, second: B}
      _pick: {type: TestPointedBonus, at: A}
  children:
    - {name: A, components: [{type: TestLabel, _text: a}]}
    - {name: B, components: [{type: TestLabel, _text: b}]}
    - {name: C, components: [{type: TestLabel, _text: c}]}
)");
  // Growing past what the template gave moves the list; shrinking drops what it gave beyond the end.
  Write("ui/Sale.yaml", R"(object:
  name: Sale
  children:
    - template: Row
      name: Grown
      overrides:
        .: {TestRoster: {_labels: [C, B, A, C, B], _seats: [{label: A}, {label: B}, {label: C}, {label: A}]}}
    - template: Row
      name: Shrunk
      overrides:
        .: {TestRoster: {_labels: [], _seats: [{label: A}], _named: {only: C}, _pick: {type: TestFlatBonus}}}
    - template: Row
      name: Broken
      overrides:
        .: {TestRoster: {_labels: [A, Nowhere], _seats: [{}, {label: B}]}}
)");
  Start();
  Object* sale = assets.InstantiateNow("Sale", nullptr, &scene);
  ASSERT_NE(sale, nullptr);
  // Joins the labels' texts in order and puts a dash for an unbound one, so one string shows
  // length, order and gaps. The test before reaching through is needed, because an empty reference
  // throws.
  auto texts = [](const auto& refs) {
    std::string joined;
    for (auto& ref : refs) joined += ref ? ref->text : "-";
    return joined;
  };
  auto seats = [](const Roster& roster) {
    std::string joined;
    for (auto& seat : roster.seats) joined += seat.label ? seat.label->text : "-";
    return joined;
  };
  const Roster* grown = sale->Find("Grown")->GetComponent<Roster>();
  // Exactly the override's C, B, A, C, B. The template's own A is replaced, not kept in front.
  EXPECT_EQ(texts(grown->labels), "cbacb");
  EXPECT_EQ(seats(*grown), "abca");
  Roster* shrunk = sale->Find("Shrunk")->GetComponent<Roster>();
  EXPECT_TRUE(shrunk->labels.empty());
  EXPECT_EQ(seats(*shrunk), "a");
  EXPECT_NE(dynamic_cast<FlatBonus*>(shrunk->pick.get()), nullptr);
  // The template's `first` and `second` are gone, so a map is replaced whole too and not merged
  // key by key.
  ASSERT_EQ(shrunk->named.size(), 1u);
  EXPECT_EQ(shrunk->named.ValueAt(0)->Name(), "C");
  const auto found = TakeErrors();
  const std::vector<std::string> expected = {
      "content/ui/Sale.yaml:15: field overrides...TestRoster._labels[1]: no object at Nowhere",
      "content/ui/Sale.yaml:15: field overrides...TestRoster._seats[0].label: required, left out",
  };
  // Two errors in all: the references that Shrunk dropped from the template must not be reported,
  // nor any be reported twice.
  EXPECT_EQ(found.size(), expected.size()) << ::testing::PrintToString(found);
  for (auto& line : expected)
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](auto& f) { return f.find(line) != std::string::npos; }))
        << line;
  const Roster* broken = sale->Find("Broken")->GetComponent<Roster>();
  // An element that could not be bound keeps its place as an empty reference, so the ones around
  // it do not shift.
  EXPECT_EQ(texts(broken->labels), "a-");
  EXPECT_EQ(seats(*broken), "-b");
}
