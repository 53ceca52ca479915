// The sounds rendered from content/audio at build time: one file for each recipe, readable by the game, never
// at full scale, silent at both ends of an effect, and a music loop whose end runs into its start without a jump.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClip.h"

using namespace bw;

namespace {

struct Sound {
  std::string name;
  bool loop = false;
  std::unique_ptr<AudioClip> clip;
};

std::vector<Sound> RenderedSounds() {
  std::vector<Sound> sounds;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(BRASSWICK_CONTENT_DIR) / "audio")) {
    if (entry.path().extension() != ".sound") continue;
    Sound sound;
    sound.name = entry.path().stem().string();
    const YAML::Node recipe = YAML::LoadFile(entry.path().string());
    sound.loop = recipe["loop"] && recipe["loop"].as<bool>();
    std::string error;
    sound.clip = LoadAudioClipFile(std::filesystem::path(BRASSWICK_GENERATED_AUDIO_DIR) / (sound.name + ".wav"), error);
    EXPECT_TRUE(sound.clip) << sound.name << ": " << error;
    if (sound.clip) sounds.push_back(std::move(sound));
  }
  return sounds;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// The step between neighbours that 99 samples in 100 stay within: what "no jump" is measured against.
int TypicalStep(const std::vector<int16_t>& s) {
  std::vector<int> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
  return steps[steps.size() * 99 / 100];
}

}  // namespace

TEST(GeneratedSoundsTest, EffectsAreSoftAndStartAndEndInSilence) {
  const auto sounds = RenderedSounds();
  ASSERT_GE(sounds.size(), 10u);
  for (const auto& sound : sounds) {
    const auto& s = sound.clip->Samples();
    ASSERT_EQ(sound.clip->Channels(), 1) << sound.name;
    ASSERT_GT(s.size(), 100u) << sound.name;
    const int peak = Peak(s);
    EXPECT_LT(peak, 31000) << sound.name << " reaches full scale";
    EXPECT_GT(peak, 3000) << sound.name << " is nearly silent";
    if (sound.loop) continue;
    EXPECT_LE(std::abs(s.front()), 64) << sound.name << " starts with a click";
    EXPECT_LE(std::abs(s.back()), 64) << sound.name << " ends with a click";
    EXPECT_LT(sound.clip->Seconds(), 4.0) << sound.name;
  }
}

TEST(GeneratedSoundsTest, MusicLoopsWithoutASeam) {
  int music = 0;
  for (const auto& sound : RenderedSounds()) {
    if (!sound.loop) continue;
    const auto& s = sound.clip->Samples();
    music += sound.clip->Seconds() > 40.0;
    EXPECT_LT(sound.clip->Seconds(), 120.0) << sound.name;
    // The loop point sits at a zero crossing, and the jump from the last sample back to the first is no bigger
    // than the music's own ordinary steps.
    EXPECT_LE(std::abs(s.front()), 64) << sound.name;
    EXPECT_LE(std::abs(s.back() - s.front()), TypicalStep(s)) << sound.name;
    // Not merely quiet at the seam: the music plays through it.
    int nearSeam = 0;
    for (size_t i = 0; i < 4410; ++i)
      nearSeam =
          std::max({nearSeam, std::abs(static_cast<int>(s[i])), std::abs(static_cast<int>(s[s.size() - 1 - i]))});
    EXPECT_GT(nearSeam, 1000) << sound.name;
  }
  EXPECT_GE(music, 1) << "no music loop of about a minute";
}
