// The silent back end.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace bw {

// Keeps time for voices without making any sound. Start records the clip's length, Update moves
// each unpaused voice on by real seconds times pitch, and erasing a voice at its end is what makes
// it finished. Pitch is held at 0.01 or more so that time cannot stand still or run backwards.
VoiceId SilentBackend::Start(const AudioClip& clip, const VoiceSettings& settings) {
  const VoiceId id = _next++;
  _voices[id] = Voice{clip.Seconds(), 0, std::max(settings.pitch, 0.01f), settings.loop, false};
  return id;
}

void SilentBackend::SetPaused(VoiceId voice, bool paused) {
  if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = paused;
}

void SilentBackend::SetPitch(VoiceId voice, float pitch) {
  if (auto it = _voices.find(voice); it != _voices.end()) it->second.pitch = std::max(pitch, 0.01f);
}

void SilentBackend::SetLoop(VoiceId voice, bool loop) {
  if (auto it = _voices.find(voice); it != _voices.end()) it->second.loop = loop;
}

void SilentBackend::Update(double realSeconds) {
  for (auto it = _voices.begin(); it != _voices.end();) {
    Voice& v = it->second;
    if (!v.paused) v.position += realSeconds * v.pitch;
    if (v.position >= v.length && !v.loop) {
      it = _voices.erase(it);
      continue;
    }
    // Brings a looping position back inside the clip: with a length of 2, 2.4 becomes 0.4. Zero
    // length is left out because fmod by zero gives NaN.
    if (v.loop && v.length > 0) v.position = std::fmod(v.position, v.length);
    ++it;
  }
}

}  // namespace bw
