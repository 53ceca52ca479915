// Game audio: the two switches in preferences and the mixer, and the ad mute.
#include "PresentationFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "presentation/audio/GameAudioController.h"

using namespace bw;

namespace {

struct AudioTest : test::PresentationFixture {
  Audio& audio = engine->AddService<Audio>(*engine, nullptr);
  GameAudioController* controller = nullptr;
  AudioMixer mixer;
  GameAudioController& Make() {
    mixer.Expose("MusicVolume", AudioBus::Music);
    mixer.Expose("EffectsVolume", AudioBus::Effects);
    Object* o = scene.CreateObject("Audio");
    o->SetActive(false);
    controller = &o->AddComponent<GameAudioController>();
    controller->SetMasterMixer(&mixer);
    o->SetActive(true);
    Frames(1);
    return *controller;
  }
  float Db(const char* name) {
    float dB = 1;
    audio.GetParameter(name, dB);
    return dB;
  }
};

}  // namespace

TEST_F(AudioTest, OnlyAStoredOneReadsAsOnAndSwitchesOutliveTheMute) {
  prefs->SetInt("Music", 2);
  Make();
  EXPECT_FALSE(controller->IsMusicOn());
  EXPECT_TRUE(controller->IsSoundOn());  // missing: on
  EXPECT_EQ(Db("MusicVolume"), -80.f);
  EXPECT_EQ(Db("EffectsVolume"), 0.f);

  int notices = 0;
  controller->OnSoundOnChange.Subscribe([&](bool) { ++notices; });
  controller->SetMute(true);
  EXPECT_EQ(Db("EffectsVolume"), -80.f);
  controller->SetSoundOn(false);  // switched off while muted for an ad
  controller->SetSoundOn(false);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(prefs->GetInt("Sound", 1), 0);
  controller->SetMute(false);
  EXPECT_EQ(Db("EffectsVolume"), -80.f);  // unmuting keeps the player's choice
  controller->SetMusicOn(true);
  EXPECT_EQ(Db("MusicVolume"), 0.f);
  EXPECT_EQ(prefs->GetInt("Music", 0), 1);
  // The mixer's names reach the buses, and it sets only what it exposes.
  EXPECT_EQ(audio.BusVolume(AudioBus::Music), 0.f);
  EXPECT_EQ(audio.BusVolume(AudioBus::Effects), -80.f);
  EXPECT_FALSE(mixer.SetFloat(*engine, "MasterVolume", 0));
}
