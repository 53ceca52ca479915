// AudioMixer: an authored mixer, the names it exposes for the bus volumes; setting one sets that bus of the
// engine's audio, so game code speaks of "MusicVolume" and never of buses.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/audio/Audio.h"
#include "engine/core/OrderedMap.h"

namespace bw {

class AudioMixer : public Asset {
 public:
  void Describe(Fields& fields) override { fields("_exposedParameters", _exposedParameters); }
  // Sets a volume in dB; false for a name the mixer does not expose (or without audio).
  bool SetFloat(Engine& engine, const std::string& name, float dB) const;
  bool GetFloat(Engine& engine, const std::string& name, float& dB) const;
  void Expose(const std::string& name, AudioBus bus) { _exposedParameters[name] = bus; }

 private:
  OrderedMap<AudioBus> _exposedParameters;
};

}  // namespace bw
