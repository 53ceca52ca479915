// Audio sources written in content: their clip found by address among the rendered sounds, their settings read,
// play on awake once the tree is complete, and a clip that does not exist named with its file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/ManualClock.h"

using namespace bw;

namespace {

// The order of the members matters: the engine is built on the clock, and assets and audio refer
// to services added to that engine.
struct AudioContent : testing::Test {
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("audio-content-" + std::to_string(::getpid()));
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  Assets& assets = engine->AddService<Assets>(*engine);
  // The silent backend needs no sound device, so these tests also run on a machine without one.
  Audio& audio = engine->AddService<Audio>(*engine, std::make_unique<SilentBackend>());
  std::vector<std::string> errors;
  Log::Sink previous;

  AudioContent() {
    std::filesystem::create_directories(root);
    previous = Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
    RegisterAudioClipLoader(assets);
  }
  // The sink captures this fixture, so it is put back first. The engine goes before the folder its
  // assets were indexed from, and assets and audio must not be used after that.
  ~AudioContent() override {
    Log::SetSink(previous);
    engine.reset();
    std::filesystem::remove_all(root);
  }
  // The file stream is a temporary that closes at the end of its statement, so the text is
  // complete on disk before Index looks for it.
  void Start(const std::string& jukebox) {
    std::ofstream(root / "Jukebox.yaml") << jukebox;
    assets.AddRoot(root);
    // This second root holds the rendered sounds, where the address RestaurantMusic is found.
    assets.AddRoot(BRASSWICK_GENERATED_AUDIO_DIR);
    assets.Index();
  }
};

}  // namespace

TEST_F(AudioContent, SourceReadsItsClipAndPlaysOnAwake) {
  Start(R"(object:
  name: Jukebox
  components:
    - type: AudioSource
      _clip: RestaurantMusic
      _bus: Music
      _volume: 0.5
      _pitch: 1.25
      _loop: true
      _playOnAwake: true
)");
  Object* jukebox = assets.InstantiateNow("Jukebox", nullptr, &engine->CreateScene("Test"));
  ASSERT_TRUE(jukebox);
  auto* source = jukebox->GetComponent<AudioSource>();
  // The source is checked before its clip, and both before the lines below dereference them.
  ASSERT_TRUE(source && source->Clip());
  EXPECT_EQ(source->Clip()->Address(), "RestaurantMusic");
  EXPECT_GT(source->Clip()->Seconds(), 40.0);
  EXPECT_EQ(source->Bus(), AudioBus::Music);
  // Both 0.5 and 1.25 are exact in binary, so they can be compared without a tolerance.
  EXPECT_EQ(source->Volume(), 0.5f);
  EXPECT_EQ(source->Pitch(), 1.25f);
  EXPECT_TRUE(source->Loop());
  // The test does not call Play, so the sound can only have been started by _playOnAwake.
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AudioContent, MissingClipIsAnErrorAtItsField) {
  Start(R"(object:
  name: Jukebox
  components:
    - type: AudioSource
      _clip: NoSuchSound
)");
  assets.InstantiateNow("Jukebox", nullptr, &engine->CreateScene("Test"));
  ASSERT_FALSE(errors.empty());
  // The errors are joined because the test does not fix how many there are, only that the file and
  // the field are named among them.
  std::string all;
  for (auto& e : errors) all += e + "\n";
  EXPECT_NE(all.find("Jukebox.yaml"), std::string::npos) << all;
  EXPECT_NE(all.find("_clip"), std::string::npos) << all;
  Log::ResetErrorCount();
}
