// The bridge: locked on a first run; a purchase pays, tells once and writes both files, and survives a restart;
// one coin short changes and writes nothing; the unlocked condition completes whenever it starts; the world panel
// says what is short, and once bought shows the bridge and lowers the camera's bound to the last background.
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Localization.h"
#include "engine/text/Text.h"
#include "game/primitives/EconomyFixture.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "production/bridge/BridgeController.h"
#include "production/bridge/BridgeModule.h"
#include "production/bridge/BridgePanel.h"
#include "production/bridge/BridgeUnlockedCondition.h"

using namespace bw;
using namespace bw::test;

namespace {

// Wires a bridge that costs 100 coins to the fixture's economy, but loads nothing until Start, so
// a test can build a panel or a condition before the module has a controller. `unlocks` counts
// notices from the controller that Listen subscribed to. Restart does not subscribe again, so the
// count covers only the first run.
struct BridgeTest : EconomyFixture {
  BridgeModule bridge;
  BridgeSettings bridgeSettings;
  CurrencyStyle coinStyle;
  CurrencyController& coins = AddCurrency("Coins");
  int unlocks = 0;

  BridgeTest() {
    bridge.SetKey("Bridge");
    bridge.SetSettings(&bridgeSettings);
    UseJsonSaves(bridgeSettings);
    bridgeSettings.SetPrice(std::make_unique<CurrencyPrice>(&coins, 100, 0.f));
    bridgeSettings.SetEconomyModule(&economy);
    coinStyle.SetKey("Coins");
    coins.Model()->SetCurrencyStyle(&coinStyle);
  }
  // Members are destroyed in reverse order, so `bridgeSettings` would go before `bridge`. Clearing
  // here happens while the settings, the currency and the base fixture's economy all still exist.
  ~BridgeTest() override { bridge.Clear(); }
  void Start(bool loadBridge = true) {
    manager.AddModule(economy);
    if (loadBridge) manager.AddModule(bridge);
    Load(manager);
    // The controller is there to subscribe to only once the load is done, so Listen comes last.
    if (loadBridge) Listen();
  }
  void Listen() {
    Controller().OnUnlock.Subscribe([this] { ++unlocks; });
  }
  // A second run on the same folder: every module is set up and initialised again from its files.
  void Restart() {
    // Pending writes must be on disk before the modules are cleared, because the second load reads
    // its state from those files. The bridge is cleared before the economy that its price and
    // settings point to.
    saves.WaitAll();
    bridge.Clear();
    economy.Clear();
    // This manager lasts only for the call. The modules belong to the fixture, so Controller()
    // still works after it has gone.
    ModulesManager again;
    again.AddModule(economy);
    again.AddModule(bridge);
    Load(again);
  }
  BridgeController& Controller() { return *bridge.Controller(); }
  // Makes the coins spendable without running a frame. A test that calls Add alone has to run a
  // frame before the panel reflects the new balance.
  void Give(double amount) {
    coins.Add(amount);
    coins.SyncSilent();
  }
  std::string BridgePath() { return Path("Bridge_1.gd"); }
};

}  // namespace

TEST_F(BridgeTest, APurchasePaysTellsOnceAndWritesBothFilesUnlessACoinIsShort) {
  // The price is 100, so the two rounds sit on either side of the limit: exactly enough, and one
  // coin short.
  for (double given : {100.0, 99.0}) {
    // A gtest fixture is abstract until TestBody is defined, so the empty body lets each round
    // build its own. That gives each round fresh modules, a fresh balance and an unlock count
    // starting at 0.
    struct Fresh : BridgeTest {
      void TestBody() override {}
    } run;
    run.Start();
    EXPECT_FALSE(run.Controller().Unlocked());
    run.Give(given);
    // Earlier writes are finished first and their files then deleted, so a file found after the
    // purchase can only have been written by it. Without the wait, a late write could bring a file
    // back and hide a missing save. Removing a file that does not exist is not an error.
    run.saves.WaitAll();
    std::filesystem::remove(run.BridgePath());
    std::filesystem::remove(run.EconomyPath());
    run.Controller().Purchase();
    run.saves.WaitAll();
    const bool bought = given >= 100;
    EXPECT_EQ(run.Controller().Unlocked(), bought) << given;
    EXPECT_EQ(run.unlocks, bought ? 1 : 0) << given;
    EXPECT_DOUBLE_EQ(run.coins.Value(), bought ? 0 : given) << given;
    EXPECT_EQ(std::filesystem::exists(run.BridgePath()), bought) << given;
    EXPECT_EQ(std::filesystem::exists(run.EconomyPath()), bought) << given;
    run.Restart();
    EXPECT_EQ(run.Controller().Unlocked(), bought) << given;
    EXPECT_DOUBLE_EQ(run.coins.Value(), bought ? 0 : given) << given;
  }
}

TEST_F(BridgeTest, TheUnlockedConditionCompletesOnThePurchaseOrAtOnceAfterIt) {
  Start();
  BridgeUnlockedCondition condition(&bridge);
  auto before = condition.GetController();
  int completed = 0;
  before->OnComplete.Subscribe([&](IConditionController&) { ++completed; });
  // Start returns whether the condition is already met. Here it is not, so the controller has to
  // hear of the purchase by itself: `completed` reaches 1 before Check is called.
  EXPECT_FALSE(before->Start());
  EXPECT_DOUBLE_EQ(before->Progress(), 0);
  Give(100);
  Controller().Purchase();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(before->Check());
  EXPECT_DOUBLE_EQ(before->Progress(), 1);
  auto after = condition.GetController();
  EXPECT_TRUE(after->Start());
  // Reset clears the controller's own completion, not the bridge's state. The bridge is still
  // bought, yet Progress falls to 0 and Check stays false.
  after->Reset();
  EXPECT_DOUBLE_EQ(after->Progress(), 0);
  EXPECT_FALSE(after->Check());
  EXPECT_THROW(condition.GetController(1, 0), NotImplemented);
  EXPECT_THROW(condition.GetConfig(), NotImplemented);
}

TEST_F(BridgeTest, AConditionStartedBeforeTheModuleInitialisesWaitsForItsSavedState) {
  Start();
  Give(100);
  Controller().Purchase();
  saves.WaitAll();
  // From here until the second load the module has no running state to ask, so Start must return
  // false even though the purchase is already on disk. The one completion then has to come out of
  // the load.
  bridge.Clear();
  BridgeUnlockedCondition condition(&bridge);
  auto waiting = condition.GetController();
  int completed = 0;
  waiting->OnComplete.Subscribe([&](IConditionController&) { ++completed; });
  EXPECT_FALSE(waiting->Start());
  ModulesManager again;
  again.AddModule(economy);
  again.AddModule(bridge);
  Load(again);
  EXPECT_EQ(completed, 1);
  EXPECT_DOUBLE_EQ(waiting->Progress(), 1);
}

namespace {

struct BridgePanelTest : BridgeTest {
  // The base fixture is built before this member, so `engine` already exists here.
  Localization& terms = engine->AddService<Localization>();
  VerticalDraggableCamera* camera = nullptr;
  ActionFailedTooltip* tooltip = nullptr;
  SpriteRenderer* background = nullptr;
  Sprite ground;

  BridgePanelTest() {
    terms.LoadText(
        "NotEnoughCurrency_Info: {English: \"Not enough {CURRENCY_NAME}!\"}\n"
        "Coins_Name: {English: coins}\n",
        "test terms");
    terms.SetLanguage("English");
    Object* cameraObject = scene.CreateObject("Camera");
    cameraObject->AddComponent<Camera>().SetOrthographicSize(5);
    camera = &cameraObject->AddComponent<VerticalDraggableCamera>();
    // Starts well above the yard's bottom edge, so a later reading of -22 shows that the panel
    // moved the bound.
    camera->SetMinPosition(-10);
    Object* tip = scene.CreateObject("Tooltip", true);
    Object* panel = tip->CreateChild("Panel", true);
    tooltip = &tip->AddComponent<ActionFailedTooltip>();
    panel->AddComponent<Text>();
    tooltip->SetParts(panel, &panel->AddComponent<LocalizedText>());
    // A yard 4 units high whose middle is 20 units down: its bottom edge is at -22.
    ground.pixelSize = {1000, 400};
    // 400 pixels at 100 per unit make the 4 units of height, and half of that below the middle
    // gives -20 - 2 = -22.
    ground.pixelsPerUnit = 100;
    Object* yard = scene.CreateObject("Yard");
    yard->SetLocalPosition({0, -20, 0});
    background = &yard->AddComponent<SpriteRenderer>();
    background->SetSprite(&ground);
    background->SetPixelsPerUnit(100);
  }
  BridgePanel& MakePanel() {
    Object* root = scene.CreateObject("Bridge");
    Object* deck = root->CreateChild("Deck");
    Object* button = root->CreateChild("BuyButton", true);
    button->AddComponent<Image>();
    // The button starts hidden, so finding it active later proves that the panel switched it on.
    button->SetActive(false);
    auto& panel = root->AddComponent<BridgePanel>();
    panel.SetParts(&bridge, camera, button, tooltip, &deck->AddComponent<SpriteRenderer>(), background, 0.4f);
    // The parts are set before the first frame, which is when the panel starts and reads the
    // bridge's state.
    Frames(1);
    return panel;
  }
  Object& Button(BridgePanel& panel) { return *panel.GetObject().Find("BuyButton"); }
  SpriteRenderer& Deck(BridgePanel& panel) { return *panel.GetObject().Find("Deck")->GetComponent<SpriteRenderer>(); }
};

}  // namespace

TEST_F(BridgePanelTest, LockedItOffersThePurchaseAndSaysWhatIsShortThenBoughtItOpensTheYard) {
  Start();
  BridgePanel& panel = MakePanel();
  ASSERT_TRUE(Button(panel).ActiveSelf());
  // Grey marks the price as out of reach but does not disable the button: the press below must
  // still go through to explain what is missing.
  EXPECT_TRUE(Button(panel).GetComponent<Image>()->Grey());
  EXPECT_FLOAT_EQ(Deck(panel).GetColor().a, 0.4f);
  panel.Press();
  EXPECT_EQ(tooltip->CurrentTerm(), "NotEnoughCurrency_Info");
  auto* said = tooltip->GetObject().Find("Panel")->GetComponent<LocalizedText>();
  // The label keeps a term and its parameters, so the test translates them again to check that the
  // currency's name is filled in.
  EXPECT_EQ(terms.Translate(said->Term(), said->Parameters()), "Not enough coins!");
  EXPECT_FALSE(Controller().Unlocked());
  coins.Add(100);
  // The grey state follows the balance only after a frame.
  Frames(1);
  EXPECT_FALSE(Button(panel).GetComponent<Image>()->Grey());
  panel.Press();
  EXPECT_TRUE(Controller().Unlocked());
  EXPECT_DOUBLE_EQ(coins.Value(), 0);
  EXPECT_FALSE(Button(panel).ActiveSelf());
  EXPECT_FLOAT_EQ(Deck(panel).GetColor().a, 1);
  EXPECT_NEAR(camera->MinPosition(), -22, 1e-4);
  // A second press on a bought bridge neither pays nor tells again.
  Give(100);
  panel.Press();
  EXPECT_DOUBLE_EQ(coins.Value(), 100);
  EXPECT_EQ(unlocks, 1);
}

TEST_F(BridgePanelTest, AfterARestartABoughtBridgeOpensTheYardAtOnce) {
  Start();
  Give(100);
  Controller().Purchase();
  Restart();
  // This panel is made after the purchase and never sees an unlock notice, so it has to take the
  // bought state from the controller when it starts.
  BridgePanel& panel = MakePanel();
  EXPECT_FALSE(Button(panel).ActiveSelf());
  EXPECT_FLOAT_EQ(Deck(panel).GetColor().a, 1);
  EXPECT_NEAR(camera->MinPosition(), -22, 1e-4);
}

TEST_F(BridgePanelTest, APanelStartedBeforeTheBridgeModuleWaitsForIt) {
  BridgePanel& panel = MakePanel();
  // With no controller yet the panel cannot tell locked from bought, so it offers nothing. The
  // same panel must then catch up while Start loads the module.
  EXPECT_FALSE(Button(panel).ActiveSelf());
  Start();
  EXPECT_TRUE(Button(panel).ActiveSelf());
  EXPECT_FLOAT_EQ(Deck(panel).GetColor().a, 0.4f);
}
