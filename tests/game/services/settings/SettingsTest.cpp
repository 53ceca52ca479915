// The shipped settings popups, played through taps: the switches' preferences and their state at the next
// opening, the opening's dead time, the camera held under the language list, the language's record and its return
// at start, and the publisher's pages opened through the link opener.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/text/Localization.h"
#include "framework/context/FrameworkContext.h"
#include "game/framework/ShippedGame.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "services/settings/LanguageView.h"
#include "services/settings/SettingsView.h"

using namespace bw;
using namespace bw::test;

namespace {

struct Game : FreshGame {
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

TEST(SettingsTest, ThePublishersPagesOpenThroughTheLinkOpener) {
  Game game;
  std::vector<std::string> lines;
  auto previous = Log::SetSink([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
  game.OpenSettings();
  game.Line("tap SettingsScreen/Window/PrivacyPolicy");
  game.Line("tap SettingsScreen/Window/TermsOfService");
  Log::SetSink(previous);
  auto opened = [&lines](const std::string& url) {
    return std::any_of(lines.begin(), lines.end(),
                       [&url](const std::string& line) { return line.find("would open " + url) != std::string::npos; });
  };
  EXPECT_TRUE(opened("https://brasswick.games/privacy-policy/"));
  EXPECT_TRUE(opened("https://brasswick.games/terms-and-conditions/"));
}
