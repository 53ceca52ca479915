// The shipped start-up through the whole game: the lists and locations as authored, the loading screen's real
// progress, buying and travelling, and saves that survive a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Object.h"
#include "engine/text/Localization.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/gamestate/FtueStateController.h"
#include "framework/gamestate/GameStateModule.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"
#include "presentation/reward/RewardView.h"

using namespace bw;

namespace {

const std::filesystem::path kPlay = std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests" / "play";

struct Game {
  std::ostringstream out, err;
  std::unique_ptr<PlaytestRunner> runner;
  explicit Game(std::filesystem::path testContent = {}) {
    PlaytestOptions options = test::ShippedOptions();
    options.app.testContentDir = std::move(testContent);
    Log::ResetErrorCount();
    runner = std::make_unique<PlaytestRunner>(options, out, err);
  }
  ~Game() {
    runner.reset();
    Log::ResetErrorCount();
  }
  Engine& GetEngine() { return runner->App().GetEngine(); }
  void Line(const std::string& line) { ASSERT_TRUE(runner->Line(line)) << line << ": " << runner->Error(); }
  // A new player's first sight is the terms, which must be accepted before the restaurant takes a tap.
  void AcceptTerms() {
    Line("wait-for TermsOfUse/AcceptButton");
    Line("wait 0.5");
    Line("tap TermsOfUse/AcceptButton");
  }
  void PassTheGuidedFirstSteps() {
    auto* gameState = GetEngine().Service<Assets>().LoadNow<GameStateModule>("GameState");
    FtueStateController* flow = gameState ? gameState->GetFtueStateController() : nullptr;
    ASSERT_NE(flow, nullptr);
    for (int step = static_cast<int>(flow->CurrentFirstTimeFlowStep()) + 1;
         step <= static_cast<int>(FtueStateController::LastStep); ++step)
      flow->RegisterFirstTimeFlowStep(static_cast<EFirstTimeFlowStep>(step));
    ASSERT_EQ(flow->CurrentFirstTimeFlowStep(), FtueStateController::LastStep);
  }
  nlohmann::json Dump() {
    out.str("");
    Line("dump");
    return nlohmann::json::parse(out.str());
  }
  template <class T>
  T* Load(const std::string& address) {
    return GetEngine().Service<Assets>().LoadNow<T>(address);
  }
  std::vector<std::string> Keys(const ModulesManager& list) {
    std::vector<std::string> keys;
    for (Module* module : list.Modules()) keys.push_back(module ? module->Key() : "?");
    return keys;
  }
};

ptrdiff_t IndexOf(const std::vector<std::string>& keys, const std::string& key) {
  auto it = std::find(keys.begin(), keys.end(), key);
  return it == keys.end() ? -1 : it - keys.begin();
}

}  // namespace

TEST(ShippedStartupTest, ListsAndLocationsAreAuthoredAsTheStartUpNeedsThem) {
  Game game;
  game.AcceptTerms();
  game.Line("wait-for NextRestaurantButton");
  auto& scenes = game.GetEngine().Service<ScenesManager>();
  EXPECT_EQ(scenes.CurrentScene().SceneName, "Restaurant1");

  // The locations settings ask the game state whether this is the first opening.
  auto* first = game.Load<ModulesManager>("FirstSceneModules");
  ASSERT_NE(first, nullptr);
  const auto firstKeys = game.Keys(*first);
  EXPECT_LT(IndexOf(firstKeys, "GameState"), IndexOf(firstKeys, "MultiManagement"));
  EXPECT_GE(IndexOf(firstKeys, "GameState"), 0);

  auto* settings = game.Load<MultiManagementSettings>("MultiManagementSettings");
  ASSERT_NE(settings, nullptr);
  ASSERT_GE(settings->Locations().size(), 2u);
  for (size_t i = 0; i < settings->Locations().size(); ++i) {
    SCOPED_TRACE("location " + std::to_string(i));
    const auto& location = settings->Locations()[i];
    EXPECT_NE(location.Price(), nullptr);  // location 0 too: the list is read by index
    EXPECT_TRUE(game.GetEngine().Service<Localization>().Has(location.ViewKey()));
    auto* descriptor = game.Load<SceneInfoModel>("Restaurant" + std::to_string(i));
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor, location.Scene());
    const SceneInfo info = descriptor->Get();
    EXPECT_EQ(info.SceneName, "Restaurant" + std::to_string(i + 1));
    EXPECT_TRUE(game.GetEngine().Service<Assets>().Exists(info.SceneName));
    // Travel goes through the loading scene: a direct change would let the old scene undo the new one's set-up.
    EXPECT_EQ(info.ChangeSceneMode, EChangeSceneView::LoadingScene);
    EXPECT_TRUE(game.GetEngine().Service<Assets>().Exists(info.LoadingSceneName));
    auto* list = game.Load<ModulesManager>(info.SceneName + "Modules");
    ASSERT_NE(list, nullptr);
    const auto keys = game.Keys(*list);
    EXPECT_EQ(IndexOf(keys, "Economy"), 0);
    EXPECT_GE(IndexOf(keys, info.SceneName + "Generators"), 0);
    // The workshop's production earns the currency that the buildings spend, and comes before them.
    EXPECT_LT(IndexOf(keys, info.SceneName + "Generators"), IndexOf(keys, info.SceneName + "UpgradeGenerators"));
    EXPECT_LT(IndexOf(keys, info.SceneName + "UpgradeGenerators"), IndexOf(keys, info.SceneName + "Buildings"));
    EXPECT_GE(IndexOf(keys, "Ads"), 0);
    EXPECT_LT(IndexOf(keys, "Ads"), IndexOf(keys, "GameState"));
    EXPECT_LT(IndexOf(keys, "GameState"), IndexOf(keys, "MultiManagement"));
    // Production, then the boost and the ads that buy it; gifts close the list.
    const std::string r = info.SceneName;
    EXPECT_LT(IndexOf(keys, r + "Generators"), IndexOf(keys, r + "TemporaryBoost"));
    EXPECT_LT(IndexOf(keys, r + "TemporaryBoost"), IndexOf(keys, r + "TemporaryBoostVideos"));
    EXPECT_GE(IndexOf(keys, r + "Bridge"), 0);
    EXPECT_EQ(IndexOf(keys, r + "Gifts"), static_cast<ptrdiff_t>(keys.size()) - 1);
  }
}

// The status line says what the restaurant is doing in each state, in words; how far it has come is the bar's.
TEST(ShippedStartupTest, TheLoadingScreenShowsEachLoadStateInItsOwnWordsInBothLanguages) {
  for (const char* language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    Game game;
    ASSERT_TRUE(game.GetEngine().Service<Localization>().SetLanguage(language));
    std::vector<std::string> shown;
    float barMost = 0;
    for (int frame = 0; frame < 600 && !game.GetEngine().Service<ScenesManager>().IsActive(); ++frame) {
      auto found = game.GetEngine().FindAll("LoadingView/Card/Status");
      if (found.size() == 1)
        if (auto* text = found[0]->GetComponent<Text>())
          if (shown.empty() || shown.back() != text->ShownText()) shown.push_back(text->ShownText());
      auto bar = game.GetEngine().FindAll("LoadingView/Card/Bar");
      if (bar.size() == 1)
        if (auto* slider = bar[0]->GetComponent<Slider>()) barMost = std::max(barMost, slider->NormalizedValue());
      game.runner->Frames(1);
    }
    auto& l = game.GetEngine().Service<Localization>();
    auto term = [&](const char* name) {
      return l.Translate(name, TermParameters().Set("VALUE", "3").Set("TOTAL", "7"));
    };
    // The restaurant's list as authored passes through the scene load, the modules' set-up and their
    // initialisation; the states before them pass within one frame when their lists are empty.
    auto* list = game.Load<ModulesManager>("Restaurant1Modules");
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> milestones = {term("Scene_LoadingScene"), term("Scene_SettingUpModules"),
                                                 term("Scene_InitializingModules")};
    std::set<std::string> lines;
    for (const char* state :
         {"Scene_LoadingScene", "Scene_UpgradingPersistence", "Scene_SettingUpServices", "Scene_Downloading",
          "Scene_SettingUpModules", "Scene_InitializingModules", "Scene_LoadingAssets"}) {
      EXPECT_TRUE(l.Has(state)) << state;
      lines.insert(term(state));
    }
    EXPECT_EQ(lines.size(), 7u) << "two states share a line";
    size_t next = 0;
    for (const auto& text : shown)
      if (next < milestones.size() && text == milestones[next]) ++next;
    EXPECT_EQ(next, milestones.size()) << "reached " << next
                                       << " of the milestones; shown: " << testing::PrintToString(shown);
    // The bar fills to the list's last step.
    EXPECT_FLOAT_EQ(barMost, 1);
    EXPECT_EQ(Log::ErrorCount(), 0);
  }
}

TEST(ShippedStartupTest, GivenCurrencyIsInTheDumpAndSurvivesARestart) {
  Game game;
  game.AcceptTerms();
  game.Line("wait-for NextRestaurantButton");
  game.Line("wait 0.5");
  EXPECT_EQ(game.Dump()["currencies"]["Restaurant1SoftCurrency"], 20);
  game.Line("give Restaurant1SoftCurrency 1000");
  game.Line("give HardCurrency -5");
  game.Line("wait 0.2");
  // The coin counter agrees with the balance it was given, as after any reward.
  game.Line("expect TopBar/Coins 1.02K");
  EXPECT_FALSE(game.runner->Line("give NoSuchCurrency 1"));
  EXPECT_EQ(game.runner->Error(), "no currency named NoSuchCurrency");
  game.Line("restart 60");
  game.Line("wait-for NextRestaurantButton");
  game.Line("wait 0.5");
  auto dump = game.Dump();
  EXPECT_EQ(dump["scene"], "Restaurant1");
  EXPECT_EQ(dump["screens"], nlohmann::json::array());
  EXPECT_EQ(dump["currencies"]["Restaurant1SoftCurrency"], 1020);
  EXPECT_EQ(dump["currencies"]["HardCurrency"], 20);
  // The stack lists screen types, not the objects that show them.
  game.Line("key back");
  game.Line("wait 1");
  EXPECT_EQ(game.Dump()["screens"], nlohmann::json::array({"CloseApplication"}));
}

// The scripts that need cheap locations bring their own content, which replaces the shipped settings.
TEST(ShippedStartupTest, TravelScriptsPlayOnCheapLocations) {
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kPlay / "travel")) {
    if (entry.path().extension() != ".play") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream script(entry.path());
    Game game(kPlay / "travel" / "content");
    // A script for a player past the guided first steps has them passed once the terms are accepted, as a
    // returning player's save would have them.
    std::stringstream text;
    text << script.rdbuf();
    if (text.str().find("# The player is past the guided first steps.") == std::string::npos) {
      EXPECT_EQ(game.runner->Run(text, entry.path().filename().string(), false), 0) << game.err.str();
    } else {
      int number = 0;
      for (std::string line; std::getline(text, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        ASSERT_TRUE(game.runner->Line(line)) << number << ": " << game.runner->Error();
        if (line == "tap TermsOfUse/AcceptButton") game.PassTheGuidedFirstSteps();
      }
    }
    ++played;
  }
  EXPECT_GE(played, 2);
}

TEST(ShippedStartupTest, ABuyRefusedForWantOfCoinsChangesNothing) {
  Game game(kPlay / "travel" / "content");
  game.AcceptTerms();
  game.Line("wait-for NextRestaurantButton");
  game.Line("wait 0.5");
  game.Line("give Restaurant1SoftCurrency -10");  // 10 left, the izakaya costs 15
  game.Line("wait 0.2");
  // The greyed button still takes the press and answers it with the bubble.
  game.Line("tap NextRestaurantButton");
  game.Line("wait 0.5");
  std::string bubble;
  auto shown = game.Dump();
  for (auto& o : shown["objects"])
    if (o["path"] == "Hud/Presentation/Tooltip/Panel/Label") bubble = o.value("text", "");
  EXPECT_EQ(bubble, "Not enough Diner coins!") << shown.dump();
  game.Line("wait 0.5");
  auto* locations = game.Load<MultiManagementModule>("MultiManagement");
  ASSERT_NE(locations->Controller(), nullptr);
  EXPECT_EQ(locations->Controller()->LastUnlockedIndex(), 0);
  EXPECT_EQ(game.Dump()["scene"], "Restaurant1");
  EXPECT_EQ(game.Dump()["currencies"]["Restaurant1SoftCurrency"], 10);
}

// The next button wears green only while a press buys: once the restaurant it leads to is owned, it is a trip
// and wears the travel buttons' blue.
TEST(ShippedStartupTest, TheNextButtonIsGreenToBuyAndBlueToVisit) {
  Game game(kPlay / "travel" / "content");
  game.AcceptTerms();
  // By address: each restaurant's scene loads its own copy of the sprites.
  auto face = [&]() -> std::string {
    game.Line("wait-for NextRestaurantButton");
    game.Line("wait 0.5");
    Object* button = game.GetEngine().Find("NextRestaurantButton");
    Image* image = button ? button->GetComponent<Image>() : nullptr;
    return image && image->GetSprite() ? image->GetSprite()->Address() : "";
  };
  EXPECT_EQ(face(), "Button_Green");  // the izakaya is for sale
  game.Line("tap NextRestaurantButton");
  game.Line("wait 1");
  EXPECT_EQ(game.Dump()["scene"], "Restaurant2");
  EXPECT_EQ(face(), "Button_Green");  // in the izakaya, the garden is for sale
  game.Line("tap PreviousRestaurantButton");
  game.Line("wait 1");
  EXPECT_EQ(game.Dump()["scene"], "Restaurant1");
  EXPECT_EQ(face(), "Button_Blue");  // back in the diner, the izakaya is owned
  game.Line("restart 1");
  EXPECT_EQ(face(), "Button_Blue");
}

// A travel button shows one arrow, so its name takes the other side's room: a long name ("Cafetería") keeps near
// its button's full size on either button, and stays clear of the arrow that shows.
TEST(ShippedStartupTest, ATravelButtonsLongNameTakesTheRoomOfItsHiddenArrow) {
  Game game(kPlay / "travel" / "content");
  game.Line("language Spanish");
  game.AcceptTerms();
  struct Shown {
    float share = 0;  // of the size the button gives a name
    std::string text;
  };
  auto name = [&](const std::string& button, const char* arrow) -> Shown {
    Object* label = game.GetEngine().Find(button + "/Label");
    Object* shown = game.GetEngine().Find(button + "/" + arrow);
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text || !shown) {
      ADD_FAILURE() << button << " has no label or " << arrow;
      return {};
    }
    EXPECT_TRUE(shown->ActiveInHierarchy()) << button << "/" << arrow;
    const Rect words = label->WorldBounds(), mark = shown->WorldBounds();
    EXPECT_TRUE(words.min.x >= mark.max.x || words.max.x <= mark.min.x) << button << ": the name lies over its arrow";
    return {text->ShownFontSize() / text->FontSize(), text->ShownText()};
  };
  game.Line("wait-for NextRestaurantButton");
  game.Line("tap NextRestaurantButton");
  game.Line("wait-for PreviousRestaurantButton");
  game.Line("wait 0.5");
  const Shown back = name("PreviousRestaurantButton", "BackArrow");  // in the izakaya, back to the diner
  game.Line("tap NextRestaurantButton");
  game.Line("wait 1");
  game.Line("wait-for NextRestaurantButton");
  game.Line("wait 0.5");
  EXPECT_EQ(game.Dump()["scene"], "Restaurant3");
  const Shown round = name("NextRestaurantButton", "BackArrow");  // in the garden, round to the diner
  EXPECT_EQ(back.text, "Cafetería");
  EXPECT_EQ(round.text, "Cafetería");
  EXPECT_GE(back.share, 0.9f);
  EXPECT_GE(round.share, 0.9f);
  EXPECT_EQ(Log::ErrorCount(), 0) << game.err.str();
}

// A template's component is read from one switched-off prototype: no instance joins a scene, nothing of it
// starts, and an unknown address fails with its message.
TEST(ShippedStartupTest, ATemplatesComponentIsReadWithoutAnInstance) {
  Game game;
  game.AcceptTerms();
  game.Line("wait-for NextRestaurantButton");
  auto& helper = game.GetEngine().Service<AssetsHelper>();
  std::vector<RewardScreen*> got;
  auto first =
      helper.GetComponentInTemplate<RewardScreen>(helper, "RewardScreen", [&](RewardScreen* s) { got.push_back(s); });
  auto second =
      helper.GetComponentInTemplate<RewardScreen>(helper, "RewardScreen", [&](RewardScreen* s) { got.push_back(s); });
  EXPECT_FALSE(first->Completed());  // never inside the request
  game.Line("wait 0.1");
  ASSERT_EQ(got.size(), 2u);
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);  // built once
  EXPECT_EQ(first->ResultAs<RewardScreen>(), got[0]);
  EXPECT_FALSE(got[0]->GetObject().ActiveInHierarchy());
  EXPECT_FALSE(got[0]->IsVisible());
  EXPECT_TRUE(game.GetEngine().FindAll("RewardScreen/Claim").empty());
  bool called = false;
  auto missing =
      helper.GetComponentInTemplate<RewardScreen>(helper, "NoSuchTemplate", [&](RewardScreen*) { called = true; });
  game.runner->Frames(2);
  EXPECT_TRUE(missing->Completed());
  EXPECT_FALSE(missing->Succeed());
  EXPECT_FALSE(called);
  EXPECT_EQ(Log::ErrorCount(), 1);
  EXPECT_TRUE(helper.AssetLoadOperations().empty());
  Log::ResetErrorCount();
}
