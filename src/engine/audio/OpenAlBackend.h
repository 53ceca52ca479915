// The sound device through OpenAL Soft; its loopback mode renders into memory so tests can listen.
#pragma once
#include <memory>
#include <span>

#include "engine/audio/AudioBackend.h"

namespace bw {

class OpenAlBackend final : public AudioBackend {
 public:
  // The default output device, or null when there is none (the game then runs silent).
  static std::unique_ptr<OpenAlBackend> OpenDevice();
  // A device that plays only into Render, at this rate in stereo float; null when unsupported.
  static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate);
  ~OpenAlBackend() override;

  std::string Name() const override;
  VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool Finished(VoiceId voice) override;
  void Update(double realSeconds) override;

  // Loopback only: mixes the next frames into out, two interleaved values a frame.
  void Render(std::span<float> out);

 private:
  struct Impl;
  explicit OpenAlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace bw
