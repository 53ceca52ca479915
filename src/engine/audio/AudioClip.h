// An audio clip asset: 16-bit samples, read from WAV files.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace bw {

class AudioClip : public Asset {
 public:
  AudioClip(int sampleRate, int channels, std::vector<int16_t> samples);
  ~AudioClip() override { EndLife(); }  // back ends drop their copy when they see the clip die
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }
  // Interleaved, Channels() values a frame.
  const std::vector<int16_t>& Samples() const { return _samples; }
  size_t Frames() const { return _samples.size() / static_cast<size_t>(_channels); }
  double Seconds() const { return static_cast<double>(Frames()) / _sampleRate; }

 private:
  int _sampleRate;
  int _channels;
  std::vector<int16_t> _samples;
};

// Reads a RIFF WAVE file of PCM (8, 16, 24 or 32 bits) or 32-bit float samples, mono or stereo; null with the
// reason in error otherwise.
std::unique_ptr<AudioClip> DecodeWav(std::string_view bytes, std::string& error);
std::unique_ptr<AudioClip> LoadAudioClipFile(const std::filesystem::path& file, std::string& error);

// Makes "wav" files loadable by address as AudioClip.
inline void RegisterAudioClipLoader(Assets& assets) {
  assets.RegisterLoader<AudioClip>([](Assets& store, const std::string& address) -> std::unique_ptr<Asset> {
    const std::filesystem::path file = store.FindFile(address, {"wav"});
    if (file.empty()) {
      Log::Error("Audio", "no sound file for " + address);
      return nullptr;
    }
    std::string error;
    auto clip = LoadAudioClipFile(file, error);
    if (!clip) Log::Error("Audio", file.string() + ": " + error);
    return clip;
  });
}

}  // namespace bw
