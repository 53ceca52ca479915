// What the mixer asks of a sound device: voices that play a clip with a gain, a pitch and looping. Gains reach
// the back end already multiplied by the bus volume.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace bw {

using VoiceId = uint32_t;

// Voices by id, in the order they started. A sound starts and ends with every pickup and jump: a flat table with
// room reserved once keeps that off the heap, where a node per voice would not.
template <class T>
class VoiceTable {
 public:
  using Entry = std::pair<VoiceId, T>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;
  static constexpr size_t kReserved = 64;

  VoiceTable() { _entries.reserve(kReserved); }
  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }
  size_t size() const { return _entries.size(); }
  iterator find(VoiceId id) { return Find(_entries, id); }
  const_iterator find(VoiceId id) const { return Find(_entries, id); }
  size_t count(VoiceId id) const { return find(id) != end() ? 1 : 0; }
  T& operator[](VoiceId id) {
    auto it = Lower(_entries, id);
    if (it == _entries.end() || it->first != id) it = _entries.insert(it, Entry{id, T{}});
    return it->second;
  }
  size_t erase(VoiceId id) {
    auto it = find(id);
    if (it == _entries.end()) return 0;
    _entries.erase(it);
    return 1;
  }
  iterator erase(iterator it) { return _entries.erase(it); }
  template <class Predicate>
  void EraseIf(Predicate predicate) {
    std::erase_if(_entries, predicate);
  }

 private:
  template <class Entries>
  static auto Lower(Entries& entries, VoiceId id) {
    return std::lower_bound(entries.begin(), entries.end(), id, [](const Entry& e, VoiceId v) { return e.first < v; });
  }
  template <class Entries>
  static auto Find(Entries& entries, VoiceId id) {
    auto it = Lower(entries, id);
    return it != entries.end() && it->first == id ? it : entries.end();
  }
  std::vector<Entry> _entries;
};

struct VoiceSettings {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string Name() const = 0;
  // A new voice, playing at once; 0 when none could be started.
  virtual VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  // Ended by itself or stopped (an unknown voice counts as finished); a paused voice has not finished.
  virtual bool Finished(VoiceId voice) = 0;
  // Once a frame: real seconds since the last call; reclaims finished voices and clips that died.
  virtual void Update(double realSeconds) { (void)realSeconds; }
};

// No sound device: voices run on the clock for their length (so "is it playing" answers as it would with
// sound) and nothing is heard.
class SilentBackend final : public AudioBackend {
 public:
  std::string Name() const override { return "silent"; }
  VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override { _voices.erase(voice); }
  void SetPaused(VoiceId voice, bool paused) override;
  void SetGain(VoiceId, float) override {}
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool Finished(VoiceId voice) override { return _voices.count(voice) == 0; }
  void Update(double realSeconds) override;

 private:
  struct Voice {
    double length = 0;
    double position = 0;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
  };
  VoiceTable<Voice> _voices;
  VoiceId _next = 1;
};

}  // namespace bw
