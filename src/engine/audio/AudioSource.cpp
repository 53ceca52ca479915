// The audio source component.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/scene/Object.h"

namespace bw {

// Drives one main voice and a list of one-shot voices on the engine's audio service for a scene
// object. The settings are plain fields that outlive the voices: Play and PlayOneShot read them
// when a voice starts, and the volume and pitch setters also push the change to voices already
// running. The service is looked up on each call, and without one the setters still store their
// value while playback calls do nothing.
BW_COMPONENT(AudioSource, "AudioSource");

void AudioSource::Describe(Fields& fields) {
  fields("_clip", _clip);
  fields("_bus", _bus);
  fields("_volume", _volume);
  fields("_pitch", _pitch);
  fields("_loop", _loop);
  fields("_playOnAwake", _playOnAwake);
}

Audio* AudioSource::Mixer() const { return GetEngine().TryService<Audio>(); }

// Drops the one-shots whose voice is no longer alive. PlayOneShot calls it before adding another,
// which keeps the list from growing with every shot ever played.
void AudioSource::Forget() {
  Audio* audio = Mixer();
  if (!audio) return;
  std::erase_if(_oneShots, [audio](const OneShot& s) { return !audio->IsAlive(s.voice); });
}

void AudioSource::SetClip(AudioClip* clip) {
  if (clip == _clip.Get()) return;
  if (Audio* audio = Mixer(); audio && _voice) audio->Stop(_voice);
  _voice = 0;
  _clip.Set(clip);
}

void AudioSource::Play() {
  Audio* audio = Mixer();
  AudioClip* clip = _clip.Get();
  if (!audio || !clip) return;
  if (_voice) audio->Stop(_voice);
  _paused = false;
  _voice = audio->Play(*clip, _bus, _volume, _pitch, _loop);
}

void AudioSource::Stop() {
  Audio* audio = Mixer();
  if (!audio) return;
  if (_voice) audio->Stop(_voice);
  for (const auto& shot : _oneShots) audio->Stop(shot.voice);
  _voice = 0;
  _paused = false;
  _oneShots.clear();
}

void AudioSource::Pause() {
  Audio* audio = Mixer();
  if (!audio || _paused) return;
  _paused = true;
  audio->SetPaused(_voice, true);
  for (const auto& shot : _oneShots) audio->SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
  Audio* audio = Mixer();
  if (!audio || !_paused) return;
  _paused = false;
  audio->SetPaused(_voice, false);
  for (const auto& shot : _oneShots) audio->SetPaused(shot.voice, false);
}

bool AudioSource::IsPlaying() const {
  Audio* audio = Mixer();
  return audio && _voice && audio->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  Audio* audio = Mixer();
  if (!audio) return;
  Forget();
  const VoiceId voice = audio->Play(clip, _bus, _volume * volumeScale, _pitch, false);
  // Voice 0 means nothing was started, so there is nothing to keep for a later Stop.
  if (!voice) return;
  _oneShots.push_back(OneShot{voice, volumeScale});
  if (_paused) audio->SetPaused(voice, true);
}

// Each one-shot keeps its own scale, so its gain is worked out again from the new volume: a scale
// of 0.5 at a volume of 0.8 gives 0.4. Negative volumes become 0.
void AudioSource::SetVolume(float volume) {
  _volume = std::max(volume, 0.f);
  Audio* audio = Mixer();
  if (!audio) return;
  if (_voice) audio->SetGain(_voice, _volume);
  for (const auto& shot : _oneShots) audio->SetGain(shot.voice, _volume * shot.scale);
}

void AudioSource::SetPitch(float pitch) {
  _pitch = pitch;
  Audio* audio = Mixer();
  if (!audio) return;
  if (_voice) audio->SetPitch(_voice, _pitch);
  for (const auto& shot : _oneShots) audio->SetPitch(shot.voice, _pitch);
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  if (Audio* audio = Mixer(); audio && _voice) audio->SetLoop(_voice, loop);
}

void AudioSource::OnEnable() {
  if (_playOnAwake) Play();
}

}  // namespace bw
