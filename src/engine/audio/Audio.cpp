// The mixer and voice bookkeeping.
#include "engine/audio/Audio.h"

#include <cmath>

#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"

namespace bw {

// The exponent is dB / 20, so 0 dB gives 1, -20 dB gives 0.1 and +20 dB gives 10; positive values
// amplify.
float DecibelsToGain(float dB) { return dB <= -80.f ? 0.f : std::pow(10.f, dB / 20.f); }

Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend) : _engine(engine), _backend(std::move(backend)) {
  if (!_backend) {
    Log::Notice("Audio", "no sound device: the game runs silent");
    _backend = std::make_unique<SilentBackend>();
    _silent = true;
  }
  engine.OnApplicationPause.Subscribe(*this, &Audio::OnPause);
}

Audio::~Audio() {
  for (auto& [id, voice] : _voices) _backend->Stop(id);
}

std::unique_ptr<AudioBackend> Audio::OpenDefaultBackend() { return OpenAlBackend::OpenDevice(); }

void Audio::SetBusVolume(AudioBus bus, float dB) {
  // NaN would fail the -80 dB comparison in DecibelsToGain and reach every voice on the bus as a
  // NaN gain.
  if (std::isnan(dB)) return;
  _busDb[Index(bus)] = dB;
  for (auto& [id, voice] : _voices)
    if (voice.bus == bus) Apply(id, voice);
}

bool Audio::SetParameter(const std::string& name, float dB) {
  auto it = _parameters.find(name);
  if (it == _parameters.end()) {
    Log::Warn("Audio", "no mixer parameter named " + name);
    return false;
  }
  SetBusVolume(it->second, dB);
  return true;
}

bool Audio::GetParameter(const std::string& name, float& dB) const {
  auto it = _parameters.find(name);
  if (it == _parameters.end()) return false;
  dB = BusVolume(it->second);
  return true;
}

void Audio::Apply(VoiceId id, const Voice& voice) {
  // The voice keeps its own gain apart from the bus, so repeated volume changes never compound:
  // gain 0.5 on a bus at -20 dB is sent as 0.05.
  _backend->SetGain(id, voice.gain * DecibelsToGain(_busDb[Index(voice.bus)]));
}

VoiceId Audio::Play(const AudioClip& clip, AudioBus bus, float gain, float pitch, bool loop) {
  const float busGain = DecibelsToGain(_busDb[Index(bus)]);
  const VoiceId id = _backend->Start(clip, VoiceSettings{gain * busGain, pitch, loop});
  // An id of 0 means nothing started, and no entry is recorded for it.
  if (!id) return 0;
  _voices[id] = Voice{bus, gain, false};
  // A sound asked for while the game is in the background waits for its return, as everything else does.
  if (_appPaused) _backend->SetPaused(id, true);
  return id;
}

void Audio::Stop(VoiceId voice) {
  // Only an id still in the table reaches the back end, so stopping a voice twice, or after Frame
  // dropped it, does nothing.
  if (_voices.erase(voice)) _backend->Stop(voice);
}

void Audio::SetPaused(VoiceId voice, bool paused) {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return;
  // The voice's own flag is stored apart from the application's pause, so a voice resumed in the
  // background stays silent until OnPause(false).
  it->second.paused = paused;
  _backend->SetPaused(voice, paused || _appPaused);
}

void Audio::SetGain(VoiceId voice, float gain) {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return;
  it->second.gain = gain;
  Apply(voice, it->second);
}

bool Audio::IsPlaying(VoiceId voice) const {
  auto it = _voices.find(voice);
  // The application's pause is not consulted here: a voice held only by it still counts as
  // playing.
  return it != _voices.end() && !it->second.paused && !_backend->Finished(voice);
}

void Audio::OnPause(bool paused) {
  if (paused == _appPaused) return;
  _appPaused = paused;
  // On return, voices that were paused individually stay paused.
  for (auto& [id, voice] : _voices) _backend->SetPaused(id, paused || voice.paused);
}

void Audio::Frame(FramePhase phase) {
  if (phase != FramePhase::Begin) return;
  _backend->Update(_engine.GetTime().unscaledDeltaTime);
  // Runs after Update, so a voice that finishes in this update leaves the table in the same frame
  // and IsAlive turns false.
  _voices.EraseIf([this](const auto& entry) { return _backend->Finished(entry.first); });
}

}  // namespace bw
