// A sound source on a scene object: one clip to play, stop, pause and loop, and any number of overlapping
// one-shots, with a volume and a pitch that apply to all of them, on the music or the effects bus.
#pragma once
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace bw {

class AudioSource : public Component {
 public:
  void Describe(Fields& fields) override;

  AudioClip* Clip() const { return _clip.Get(); }
  // Changing the clip stops what the source was playing.
  void SetClip(AudioClip* clip);
  // Starts the clip from its beginning (again, when it was playing).
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // The clip is playing (one-shots do not count); false while paused.
  bool IsPlaying() const;
  // Plays a clip once over whatever this source plays; volumeScale multiplies the source's volume.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1);

  float Volume() const { return _volume; }
  void SetVolume(float volume);
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  AudioBus Bus() const { return _bus; }
  void SetBus(AudioBus bus) { _bus = bus; }
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  Audio* Mixer() const;
  void Forget();

  AssetRef<AudioClip> _clip;
  AudioBus _bus = AudioBus::Effects;
  float _volume = 1;
  float _pitch = 1;
  bool _loop = false;
  bool _playOnAwake = false;
  VoiceId _voice = 0;
  bool _paused = false;
  std::vector<OneShot> _oneShots;
};

}  // namespace bw
