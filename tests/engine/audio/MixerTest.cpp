// Audio sources and the mixer, heard through the loopback device: pitch, bus volume in dB, overlapping one-shots,
// pause, looping, play on awake, and the silent fallback without a device.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/ManualClock.h"

using namespace bw;

namespace {

constexpr int kRate = 44100;

std::unique_ptr<AudioClip> Tone(double hz, double seconds, double amplitude = 0.25) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(
        std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate)));
  return std::make_unique<AudioClip>(kRate, 1, std::move(samples));
}

struct Heard {
  double peak = 0;
  double hz = 0;
};

struct Loopback : testing::Test {
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  OpenAlBackend* device = nullptr;
  Audio* audio = nullptr;
  Scene* scene = nullptr;
  std::unique_ptr<AudioClip> a440 = Tone(440, 2);

  void SetUp() override {
    auto backend = OpenAlBackend::OpenLoopback(kRate);
    ASSERT_TRUE(backend) << "the OpenAL loopback device is missing";
    device = backend.get();
    audio = &engine->AddService<Audio>(*engine, std::move(backend));
    audio->ExposeParameter("MusicVolume", AudioBus::Music);
    audio->ExposeParameter("EffectsVolume", AudioBus::Effects);
    scene = &engine->CreateScene("Test");
  }
  AudioSource& Source(AudioBus bus = AudioBus::Effects) {
    auto& source = scene->CreateObject("Source")->AddComponent<AudioSource>();
    source.SetBus(bus);
    return source;
  }
  void Frame(double seconds = 1.0 / 60) {
    clock.Advance(seconds);
    engine->Tick(false);
  }
  // Renders this many seconds and measures the left channel, after the device's start-up ramp.
  Heard Listen(double seconds = 0.25) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
    device->Render(out);
    Heard heard;
    std::vector<double> rising;
    const size_t skip = 1024;
    for (size_t i = skip; i < out.size() / 2; ++i) {
      const double a = out[2 * (i - 1)], b = out[2 * i];
      heard.peak = std::max(heard.peak, std::abs(b));
      if (a < 0 && b >= 0) rising.push_back(static_cast<double>(i - 1) + a / (a - b));
    }
    if (rising.size() > 2) heard.hz = (rising.size() - 1) * kRate / (rising.back() - rising.front());
    return heard;
  }
};

}  // namespace

TEST_F(Loopback, ToneKeepsItsPitchAndPitchScalesIt) {
  auto& source = Source();
  source.SetClip(a440.get());
  for (float pitch : {1.f, 1.5f, 0.5f}) {
    source.SetPitch(pitch);
    source.Play();
    EXPECT_NEAR(Listen().hz, 440 * pitch, 1.0) << pitch;
  }
  // Pitch changes also reach a sound that is already playing.
  source.SetPitch(2.f);
  Listen(0.05);
  EXPECT_NEAR(Listen().hz, 880, 1.0);
}

TEST_F(Loopback, BusAtMinusSixDecibelsHalvesTheAmplitude) {
  auto& effect = Source(AudioBus::Effects);
  effect.SetClip(a440.get());
  effect.Play();
  const double full = Listen().peak;
  ASSERT_GT(full, 0.05);
  ASSERT_TRUE(audio->SetParameter("EffectsVolume", -6));
  Listen(0.05);  // the device ramps gain changes over a few milliseconds
  EXPECT_NEAR(Listen().peak / full, 0.5012, 0.01);
  float dB = 0;
  ASSERT_TRUE(audio->GetParameter("EffectsVolume", dB));
  EXPECT_EQ(dB, -6);
  // The music bus is another bus; -80 dB is silence.
  audio->SetParameter("EffectsVolume", -80);
  Listen(0.05);
  EXPECT_LT(Listen().peak, 1e-4);
  auto& music = Source(AudioBus::Music);
  music.SetClip(a440.get());
  music.Play();
  EXPECT_NEAR(Listen().peak / full, 1.0, 0.02);
  // A bus volume set before a sound starts applies to it from the start.
  audio->SetBusVolume(AudioBus::Music, -6);
  music.Play();
  EXPECT_NEAR(Listen().peak / full, 0.5012, 0.01);
  EXPECT_FALSE(audio->SetParameter("Nope", 0));
}

TEST_F(Loopback, OneShotsOverlapAndStopEndsThemAll) {
  auto& source = Source();
  source.PlayOneShot(*a440);
  const double one = Listen(0.1).peak;
  source.PlayOneShot(*a440);
  source.PlayOneShot(*a440);
  // Three copies of the same tone, out of phase by the render time: louder, still 440 Hz, and well above one.
  const Heard three = Listen(0.1);
  EXPECT_GT(three.peak, one * 1.5);
  EXPECT_NEAR(three.hz, 440, 2);
  EXPECT_FALSE(source.IsPlaying());  // one-shots are not the source's clip
  source.SetVolume(0.5f);
  Listen(0.05);
  EXPECT_NEAR(Listen(0.1).peak / three.peak, 0.5, 0.03);
  source.Stop();
  Listen(0.05);
  EXPECT_LT(Listen().peak, 1e-4);
}

TEST_F(Loopback, PauseLoopAndEnd) {
  auto shortClip = Tone(440, 0.1);
  auto& source = Source();
  source.SetClip(shortClip.get());
  source.SetLoop(true);
  source.Play();
  Listen(0.3);
  EXPECT_GT(Listen(0.1).peak, 0.05);  // still sounding after three lengths
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  Listen(0.05);
  EXPECT_LT(Listen().peak, 1e-4);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_GT(Listen(0.1).peak, 0.05);
  source.SetLoop(false);
  Listen(0.2);
  Frame();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(audio->VoiceCount(), 0u);
  EXPECT_LT(Listen().peak, 1e-4);
}

TEST_F(Loopback, PlayOnAwakeAndApplicationPause) {
  Object* object = scene->CreateObject("Music");
  object->SetActive(false);
  auto& source = object->AddComponent<AudioSource>();
  source.SetClip(a440.get());
  source.SetPlayOnAwake(true);
  EXPECT_FALSE(source.IsPlaying());
  object->SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
  engine->Pause(true);
  Listen(0.05);
  EXPECT_LT(Listen().peak, 1e-4);
  engine->Pause(false);
  EXPECT_GT(Listen().peak, 0.05);
  object->SetActive(false);  // switching the object off stops its sound
  Listen(0.05);
  EXPECT_LT(Listen().peak, 1e-4);
}

TEST_F(Loopback, ClipOrSourceDestroyedWhilePlaying) {
  auto doomed = Tone(220, 2);
  auto& source = Source();
  source.SetClip(doomed.get());
  source.Play();
  source.PlayOneShot(*doomed);
  doomed.reset();
  Frame();
  EXPECT_EQ(source.Clip(), nullptr);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_LT(Listen().peak, 1e-4);
  // A new clip may reuse the old one's memory; it must get its own sound.
  auto fresh = Tone(660, 2);
  source.SetClip(fresh.get());
  source.Play();
  EXPECT_NEAR(Listen().hz, 660, 1.0);
  engine->Destroy(source.GetObject());
  Frame();
  EXPECT_EQ(audio->VoiceCount(), 0u);
  EXPECT_LT(Listen().peak, 1e-4);
}

TEST(SilentAudioTest, NoDeviceRunsSilentAfterOneNotice) {
  ManualClock clock;
  Engine engine(clock);
  std::vector<std::string> notices;
  auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level != LogLevel::Trace) notices.push_back(line);
  });
  Audio& audio = engine.AddService<Audio>(engine, nullptr);
  auto clip = Tone(440, 0.5);
  auto& source = engine.CreateScene("S").CreateObject("A")->AddComponent<AudioSource>();
  source.SetClip(clip.get());
  source.Play();
  source.PlayOneShot(*clip);
  EXPECT_TRUE(audio.Silent());
  EXPECT_TRUE(source.IsPlaying());
  for (int i = 0; i < 20; ++i) {
    clock.Advance(0.02);
    engine.Tick(false);
  }
  EXPECT_TRUE(source.IsPlaying());  // 0.4 s of a 0.5 s clip
  for (int i = 0; i < 10; ++i) {
    clock.Advance(0.02);
    engine.Tick(false);
  }
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(audio.VoiceCount(), 0u);
  Log::SetSink(previous);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("silent"), std::string::npos);
  EXPECT_EQ(Log::ErrorCount(), 0);
}
