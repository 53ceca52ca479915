// The shipped settings popups, played through taps: the switches' preferences and their state at the next
// opening, the opening's dead time, the camera held under the language list, the language's record and its return
// at start, the amounts' decimals in each language, and the publisher's pages opened through the link opener.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/text/Localization.h"
#include "engine/text/Text.h"
#include "framework/context/FrameworkContext.h"
#include "framework/pause/PauseManager.h"
#include "game/framework/ShippedGame.h"
#include "monetisation/rateus/RateUsModule.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "presentation/counters/CurrencyView.h"
#include "presentation/reward/RewardView.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/economy/CurrencyController.h"
#include "services/settings/LanguageView.h"
#include "services/settings/SettingsView.h"

using namespace bw;
using namespace bw::test;

namespace {

struct Game : FreshGame {
  // With `listen`, the game plays into a loopback device that the test reads back.
  explicit Game(bool listen = false) : Game(std::make_shared<OpenAlBackend*>(nullptr), listen) {}
  Game(const std::shared_ptr<OpenAlBackend*>& slot, bool listen)
      : FreshGame(Start::AtRestaurant, Options(slot, listen)), device(*slot) {}
  static PlaytestOptions Options(std::shared_ptr<OpenAlBackend*> slot, bool listen) {
    PlaytestOptions options = ShippedOptions();
    if (listen)
      options.app.audioBackend = [slot]() -> std::unique_ptr<AudioBackend> {
        auto backend = OpenAlBackend::OpenLoopback(kRate);
        *slot = backend.get();
        return backend;
      };
    return options;
  }
  OpenAlBackend* device;  // set when the game plays into a loopback device
  Preferences& Prefs() { return GetEngine().Service<FrameworkContext>().Prefs(); }
  float Db(const char* name) {
    float dB = 1;
    GetEngine().Service<Audio>().GetParameter(name, dB);
    return dB;
  }
  bool CameraLocked() {
    auto* camera = Find<VerticalDraggableCamera>("/Camera");
    return camera && camera->MovementLocked();
  }
  static constexpr int kRate = 48000;
  // The loudest sample of what the game plays in the next stretch of seconds, both channels.
  double Peak(double seconds = 0.5) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
    device->Render(out);
    double peak = 0;
    for (float sample : out) peak = std::max(peak, static_cast<double>(std::abs(sample)));
    return peak;
  }
  void OpenSettings() {
    Line("tap Settings/SettingsButton");
    Line("wait-for SettingsScreen/Window/Close");
    Line("wait 0.1");
  }
};

}  // namespace

TEST(SettingsTest, TheSwitchesWriteTheirPreferencesAndTheNextOpeningShowsThem) {
  Game game;
  game.OpenSettings();
  auto* audio = GameAudioController::Instance(game.GetEngine());
  ASSERT_TRUE(audio);
  game.Line("tap SettingsScreen/Window/MusicOn");
  game.Line("tap SettingsScreen/Window/SoundOn");
  EXPECT_FALSE(audio->IsMusicOn());
  EXPECT_FALSE(audio->IsSoundOn());
  EXPECT_EQ(game.Prefs().GetInt("Music", -1), 0);
  EXPECT_EQ(game.Prefs().GetInt("Sound", -1), 0);
  // The mixer's two channels go quiet with them.
  EXPECT_EQ(game.Db(GameAudioController::kMusicVolume), GameAudioController::kOffDb);
  EXPECT_EQ(game.Db(GameAudioController::kEffectsVolume), GameAudioController::kOffDb);
  game.Line("key back");
  game.Line("wait 1");
  EXPECT_FALSE(game.Shown("SettingsScreen"));
  game.OpenSettings();
  EXPECT_TRUE(game.Shown("SettingsScreen/Window/MusicOff"));
  EXPECT_FALSE(game.Shown("SettingsScreen/Window/MusicOn"));
  EXPECT_TRUE(game.Shown("SettingsScreen/Window/SoundOff"));
  game.Line("tap SettingsScreen/Window/MusicOff");
  EXPECT_TRUE(audio->IsMusicOn());
  EXPECT_EQ(game.Prefs().GetInt("Music", -1), 1);
  EXPECT_EQ(game.Db(GameAudioController::kMusicVolume), GameAudioController::kOnDb);
  EXPECT_TRUE(game.Shown("SettingsScreen/Window/MusicOn"));
  EXPECT_FALSE(game.Shown("SettingsScreen/Window/MusicOff"));
}

TEST(SettingsTest, TheOpeningIgnoresBackAndTheCloseAreaAndTheLanguageListKeepsTheCameraHeld) {
  Game game;
  game.Line("tap Settings/SettingsButton");
  game.Line("wait 0.05");
  auto* screen = game.Find<SettingsScreen>("SettingsScreen");
  ASSERT_TRUE(screen);
  game.Line("key back");
  game.Line("tap 40 40");
  game.Line("wait 0.5");
  EXPECT_TRUE(screen->IsVisible());
  EXPECT_TRUE(screen->IsFullyVisible());
  EXPECT_TRUE(game.CameraLocked());
  // The language list opens over the settings and closes back to them; the camera stays held meanwhile.
  game.Line("tap SettingsScreen/Window/Language");
  game.Line("wait-for LanguageScreen/Window/Close");
  game.Line("wait 0.1");
  game.Line("key back");
  game.Line("wait 1");
  EXPECT_FALSE(game.Shown("LanguageScreen"));
  EXPECT_TRUE(screen->IsVisible());
  EXPECT_TRUE(game.CameraLocked());
  game.Line("tap 40 40");
  game.Line("wait 1");
  EXPECT_FALSE(game.Shown("SettingsScreen"));
  EXPECT_FALSE(game.CameraLocked());
}

TEST(SettingsTest, AChoiceOfLanguageIsWrittenEveryTimeAndRestoredAtStart) {
  Game game;
  auto& terms = game.GetEngine().Service<Localization>();
  game.OpenSettings();
  game.Line("tap SettingsScreen/Window/Language");
  game.Line("wait-for LanguageScreen/Window/Close");
  game.Line("wait 0.1");
  EXPECT_TRUE(game.Shown("LanguageScreen/Window/English/On"));
  EXPECT_TRUE(game.Shown("LanguageScreen/Window/Spanish/Off"));
  game.Line("tap LanguageScreen/Window/Spanish/Off");
  EXPECT_EQ(terms.Language(), "Spanish");
  EXPECT_EQ(game.Prefs().GetString("Language"), "Spanish");
  EXPECT_TRUE(game.Shown("LanguageScreen/Window/Spanish/On"));
  EXPECT_TRUE(game.Shown("LanguageScreen/Window/English/Off"));
  // The current language chosen again writes its record again.
  game.Prefs().DeleteKey("Language");
  auto* spanish = game.Find<LanguageButton>("LanguageScreen/Window/Spanish");
  ASSERT_TRUE(spanish);
  spanish->SetLanguage();
  EXPECT_EQ(game.Prefs().GetString("Language"), "Spanish");
  game.Line("restart 5");
  game.Line("wait-for Settings/SettingsButton");
  EXPECT_EQ(game.GetEngine().Service<Localization>().Language(), "Spanish");
  // A name the terms do not have leaves the first language, and says why in a warning.
  game.Prefs().SetString("Language", "Klingon");
  game.Prefs().Save();
  game.Line("restart 5");
  game.Line("wait-for Settings/SettingsButton");
  EXPECT_EQ(game.GetEngine().Service<Localization>().Language(), "English");
}

// Amounts on screen take the chosen language's decimals at once, while what the game stores keeps the point and
// reads back the same after the change and a restart.
TEST(SettingsTest, ShownAmountsFollowTheLanguageAndStoredNumbersKeepThePoint) {
  Game game;
  auto* coins = game.Find<CurrencyView>("Hud/TopBar/Coins");
  ASSERT_TRUE(coins && coins->Currency());
  game.Line("give Restaurant1SoftCurrency " + std::to_string(1234.5 - coins->Currency()->Value()));
  game.Line("wait 0.1");
  game.Line("expect Hud/TopBar/Coins 1.23K");
  game.OpenSettings();
  game.Line("tap SettingsScreen/Window/Language");
  game.Line("wait-for LanguageScreen/Window/Close");
  game.Line("wait 0.1");
  game.Line("tap LanguageScreen/Window/Spanish/Off");
  game.Line("expect Hud/TopBar/Coins 1,23K");
  game.Line("away 30");
  const std::string stamp = game.Prefs().GetString(PauseManager::kLastSessionTimestamp);
  size_t read = 0;
  EXPECT_GT(std::stod(stamp, &read), 0);
  EXPECT_EQ(read, stamp.size()) << stamp;
  game.Line("restart 5");
  game.Line("wait-for Settings/SettingsButton");
  game.Line("expect Hud/TopBar/Coins 1,23K");
  coins = game.Find<CurrencyView>("Hud/TopBar/Coins");
  ASSERT_TRUE(coins && coins->Currency());
  EXPECT_EQ(coins->Currency()->Value(), 1234.5);
}

// Amounts in a popup that is open while the language changes take its decimals there and then, and back: the
// welcome-back amount and its offer's line, the wheel's sectors and the reward popup's amount.
TEST(SettingsTest, AmountsInAnOpenPopupFollowTheLanguage) {
  Game game;
  for (const char* line :
       {"wait-for MealsBoard/Locked/UnlockButton", "tap MealsBoard/Locked/UnlockButton", "wait 1",
        "tap MealsBoard/Unlocked/BuyButton", "wait-for StaffBoard/Locked/UnlockButton", "wait 1",
        "tap StaffBoard/Locked/UnlockButton", "wait 1", "tap StaffBoard/Unlocked/BuyButton",
        "wait-for VehiclesBoard/Locked/UnlockButton", "wait 1", "tap VehiclesBoard/Locked/UnlockButton", "wait 1",
        "tap VehiclesBoard/Unlocked/BuyButton", "wait 2", "restart 3600", "wait 3"})
    game.Line(line);
  // Every amount the paths show, with the mark between its digits: a point or a comma.
  const auto marks = [&game](std::initializer_list<const char*> paths) {
    std::vector<std::string> seen;
    for (const char* path : paths)
      for (Object* o : game.GetEngine().FindAll(path))
        if (auto* text = o->GetComponent<Text>()) {
          const std::string& t = text->GetText();
          for (size_t i = 1; i + 1 < t.size(); ++i)
            if ((t[i] == '.' || t[i] == ',') && std::isdigit(static_cast<unsigned char>(t[i - 1])) &&
                std::isdigit(static_cast<unsigned char>(t[i + 1])))
              seen.push_back(o->Name() + " " + t[i]);
        }
    return seen;
  };
  const auto expectAll = [](const std::vector<std::string>& seen, char mark, size_t count, const char* when) {
    EXPECT_EQ(seen.size(), count) << when;
    for (const std::string& s : seen) EXPECT_EQ(s.back(), mark) << when << ": " << s;
  };
  const std::initializer_list<const char*> welcome = {"WelcomeBack/Window/Amount/Label", "WelcomeBack/Offerwall/Info"};
  ASSERT_TRUE(game.Shown("WelcomeBack/Window/Amount/Label"));
  expectAll(marks(welcome), '.', 2, "the welcome-back in English");
  game.Line("language Spanish");
  expectAll(marks(welcome), ',', 2, "the welcome-back in Spanish");
  game.Line("language English");
  expectAll(marks(welcome), '.', 2, "the welcome-back in English again");
  for (const char* line : {"key back", "wait 2", "key back", "wait 2", "wait-for SpinWheelButton",
                           "tap SpinWheelButton", "wait-for Free/Button", "wait 1"})
    game.Line(line);
  const std::initializer_list<const char*> wheel = {"SpinWheelCommonSector/Amount"};
  const size_t sectors = marks(wheel).size();
  ASSERT_GT(sectors, 0u) << "no sector's amount has decimals";
  game.Line("language Spanish");
  expectAll(marks(wheel), ',', sectors, "the wheel in Spanish");
  game.Line("language English");
  expectAll(marks(wheel), '.', sectors, "the wheel in English again");
  // The reward popup's amount, revealed and waiting for its claim.
  game.Line("key back");
  game.Line("wait 2");
  auto* rewards = game.Find<RewardView>("Presentation/Reward");
  auto* coins = game.Find<CurrencyView>("Hud/TopBar/Coins");
  ASSERT_TRUE(rewards && coins && coins->Currency());
  CurrencyReward reward(coins->Currency(), 1500);
  std::shared_ptr<IRewardController> controller(reward.GetController());
  controller->Take();
  ASSERT_TRUE(rewards->Show(controller, false));
  game.Line("wait 1.5");
  const std::initializer_list<const char*> popup = {"RewardScreen/Amount/Label"};
  expectAll(marks(popup), '.', 1, "the reward popup in English");
  game.Line("language Spanish");
  expectAll(marks(popup), ',', 1, "the reward popup in Spanish");
  game.Line("language English");
  expectAll(marks(popup), '.', 1, "the reward popup in English again");
}

// The pages open through the link opener; "Rate us" asks for the store's review card, and once the player has
// rated it opens the store's page instead.
TEST(SettingsTest, ThePublishersPagesAndTheReviewOpenThroughTheirServices) {
  Game game;
  std::vector<std::string> lines;
  auto previous = Log::SetSink([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
  game.OpenSettings();
  game.Line("tap SettingsScreen/Window/PrivacyPolicy");
  game.Line("tap SettingsScreen/Window/TermsOfService");
  auto logged = [&lines](const std::string& text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&text](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_EQ(logged("would open https://brasswick.games/privacy-policy/"), 1);
  EXPECT_EQ(logged("would open https://brasswick.games/terms-and-conditions/"), 1);
  auto* rateUs = game.GetEngine().Service<Assets>().LoadNow<RateUsModule>("RateUs");
  ASSERT_TRUE(rateUs && rateUs->Controller());
  const std::string store = "would open " + rateUs->Settings()->_androidRateUsUrl;
  game.Line("tap SettingsScreen/Window/RateUs");
  game.Line("wait 0.5");
  EXPECT_EQ(logged("would show the store's review card"), 1);
  EXPECT_EQ(rateUs->Controller()->RateState(), RateUsController::ERateState::Rated);
  EXPECT_EQ(logged(store), 0);
  game.Line("tap SettingsScreen/Window/RateUs");
  game.Line("wait 0.5");
  Log::SetSink(previous);
  EXPECT_EQ(logged("would show the store's review card"), 1);
  EXPECT_EQ(logged(store), 1);
}

// Heard on a loopback device: the restaurant's music is audible; with music and sound off the cog's click and the
// popup's opening give nothing above -60 dB; sound on again makes them heard, music on again the music.
TEST(SettingsTest, OffIsSilentOnTheDeviceAndOnIsHeardAgain) {
  Game game(true);
  ASSERT_TRUE(game.device) << "the OpenAL loopback device is missing";
  constexpr double kAudible = 0.01, kSilent = 0.001;
  auto closeAndSettle = [&] {
    game.Line("key back");
    game.Line("wait 1");
    game.Peak(1);  // what was still sounding
  };
  game.Line("wait 1");
  EXPECT_GT(game.Peak(), kAudible);
  game.OpenSettings();
  game.Line("tap SettingsScreen/Window/MusicOn");
  game.Line("tap SettingsScreen/Window/SoundOn");
  closeAndSettle();
  game.OpenSettings();
  EXPECT_LT(game.Peak(), kSilent);
  game.Line("tap SettingsScreen/Window/SoundOff");
  closeAndSettle();
  game.OpenSettings();
  EXPECT_GT(game.Peak(), kAudible);
  game.Line("tap SettingsScreen/Window/MusicOff");
  closeAndSettle();
  EXPECT_GT(game.Peak(), kAudible);
}
