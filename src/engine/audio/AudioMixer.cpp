// The mixer hands its names to the audio service the first time one is used, so a restart starts afresh.
#include "engine/audio/AudioMixer.h"

namespace bw {

BW_REGISTER_TYPE(Asset, AudioMixer, "AudioMixer");

bool AudioMixer::SetFloat(Engine& engine, const std::string& name, float dB) const {
  const AudioBus* bus = _exposedParameters.Find(name);
  auto* audio = engine.TryService<Audio>();
  if (!bus || !audio) return false;
  audio->ExposeParameter(name, *bus);
  return audio->SetParameter(name, dB);
}

bool AudioMixer::GetFloat(Engine& engine, const std::string& name, float& dB) const {
  auto* audio = engine.TryService<Audio>();
  return _exposedParameters.Find(name) && audio && audio->GetParameter(name, dB);
}

}  // namespace bw
