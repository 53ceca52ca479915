// What the mixer asks of a sound device: voices that play a clip with a gain, a pitch and looping. Gains reach
// the back end already multiplied by the bus volume.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace bw {

using VoiceId = uint32_t;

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
  std::map<VoiceId, Voice> _voices;
  VoiceId _next = 1;
};

}  // namespace bw
