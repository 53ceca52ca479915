// Decoding WAV files.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

namespace bw {

AudioClip::AudioClip(int sampleRate, int channels, std::vector<int16_t> samples)
    : _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)) {}

namespace {

uint32_t U32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

}  // namespace

std::unique_ptr<AudioClip> DecodeWav(std::string_view b, std::string& error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    error = "not a WAV file";
    return nullptr;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::string_view data;
  bool haveFormat = false, haveData = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string_view id = b.substr(at, 4);
    const uint32_t size = U32(b, at + 4);
    const size_t body = at + 8;
    // A writer that died mid-file leaves a data chunk longer than the file; take what is there.
    const size_t available = std::min<size_t>(size, b.size() - body);
    if (id == "fmt ") {
      if (available < 16) break;
      format = U16(b, body);
      channels = U16(b, body + 2);
      rate = U32(b, body + 4);
      bits = U16(b, body + 14);
      if (format == kExtensible && available >= 26) format = U16(b, body + 24);
      haveFormat = true;
    } else if (id == "data") {
      data = b.substr(body, available);
      haveData = true;
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!haveFormat || !haveData) {
    error = haveFormat ? "no sample data" : "no format chunk";
    return nullptr;
  }
  if (channels < 1 || channels > 2) {
    error = "only mono and stereo sounds are supported, not " + std::to_string(channels) + " channels";
    return nullptr;
  }
  if (rate < 1000 || rate > 384000) {
    error = "unusable sample rate " + std::to_string(rate);
    return nullptr;
  }
  const bool pcm = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool flt = format == kFloat && bits == 32;
  if (!pcm && !flt) {
    error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
    return nullptr;
  }
  const size_t bytesPerSample = bits / 8;
  const size_t count = data.size() / bytesPerSample / channels * channels;
  std::vector<int16_t> samples(count);
  // What the sound tool writes is already the clip's own format: copied as it is, not sample by sample.
  if (pcm && bits == 16 && std::endian::native == std::endian::little) {
    std::memcpy(samples.data(), data.data(), count * sizeof(int16_t));
    return std::make_unique<AudioClip>(static_cast<int>(rate), channels, std::move(samples));
  }
  for (size_t i = 0; i < count; ++i) {
    const size_t at = i * bytesPerSample;
    int32_t value = 0;
    if (flt) {
      const uint32_t raw = U32(data, at);
      float f;
      std::memcpy(&f, &raw, 4);
      f = f != f ? 0.f : std::max(-1.f, std::min(1.f, f));
      value = static_cast<int32_t>(f * 32767.f);
    } else if (bits == 8) {
      value = (static_cast<uint8_t>(data[at]) - 128) << 8;  // 8-bit WAV is unsigned
    } else {
      // The top two bytes of a little-endian sample are its 16-bit value.
      value = static_cast<int16_t>(U16(data, at + bytesPerSample - 2));
    }
    samples[i] = static_cast<int16_t>(value);
  }
  return std::make_unique<AudioClip>(static_cast<int>(rate), channels, std::move(samples));
}

std::unique_ptr<AudioClip> LoadAudioClipFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot be read";
    return nullptr;
  }
  // Read in one go at the file's size: through a string stream every byte was copied twice more.
  std::string bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
  return DecodeWav(bytes, error);
}

}  // namespace bw
