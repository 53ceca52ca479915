// The audio service: the mixer with its two buses (music and effects, volumes in dB, exposed as named
// parameters) over one sound back end. Without a sound device it runs silent, after one notice.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Fields.h"
#include "engine/scene/Engine.h"

namespace bw {

enum class AudioBus { Music, Effects };
BW_ENUM_NAMES(AudioBus, "Music", "Effects")

// Decibels to a gain factor; -80 dB and below is silence.
float DecibelsToGain(float dB);

class Audio : public EngineService, public Owner {
 public:
  // A null back end means no sound device.
  Audio(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~Audio() override;
  // The default device, or the silent back end when there is none.
  static std::unique_ptr<AudioBackend> OpenDefaultBackend();

  bool Silent() const { return _silent; }
  AudioBackend& Backend() const { return *_backend; }

  // --- the mixer
  void SetBusVolume(AudioBus bus, float dB);
  float BusVolume(AudioBus bus) const { return _busDb[Index(bus)]; }
  // A name that content and game code use for a bus volume ("MusicVolume").
  void ExposeParameter(const std::string& name, AudioBus bus) { _parameters[name] = bus; }
  // Sets or reads an exposed parameter in dB; false (with a warning when setting) for an unknown name.
  bool SetParameter(const std::string& name, float dB);
  bool GetParameter(const std::string& name, float& dB) const;

  // --- voices; gain is before the bus volume
  VoiceId Play(const AudioClip& clip, AudioBus bus, float gain, float pitch, bool loop);
  void Stop(VoiceId voice);
  void SetPaused(VoiceId voice, bool paused);
  void SetGain(VoiceId voice, float gain);
  void SetPitch(VoiceId voice, float pitch) { _backend->SetPitch(voice, pitch); }
  void SetLoop(VoiceId voice, bool loop) { _backend->SetLoop(voice, loop); }
  // Started, not finished and not paused.
  bool IsPlaying(VoiceId voice) const;
  bool IsAlive(VoiceId voice) const { return _voices.count(voice) > 0; }
  size_t VoiceCount() const { return _voices.size(); }

  void Frame(FramePhase phase) override;

 private:
  struct Voice {
    AudioBus bus;
    float gain;
    bool paused;
  };
  static size_t Index(AudioBus bus) { return bus == AudioBus::Music ? 0 : 1; }
  void Apply(VoiceId id, const Voice& voice);
  void OnPause(bool paused);

  Engine& _engine;
  std::unique_ptr<AudioBackend> _backend;
  bool _silent = false;
  bool _appPaused = false;
  float _busDb[2] = {0, 0};
  std::map<std::string, AudioBus> _parameters;
  VoiceTable<Voice> _voices;
};

}  // namespace bw
