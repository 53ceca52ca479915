// What every scene's audio controller does alike: the player's music and sound switches, read from preferences
// (only 1 reads as on; a missing key counts as on), applied as the mixer's two volumes and kept when changed; the
// effect sources' clips fetched by address; and music held back until the scene is active.
#pragma once
#include <functional>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"

namespace bw {

class SceneAudio {
 public:
  static constexpr const char* kMusicKey = "Music";
  static constexpr const char* kSoundKey = "Sound";
  static constexpr const char* kMusicVolume = "MusicVolume";
  static constexpr const char* kEffectsVolume = "EffectsVolume";
  static constexpr float kOnDb = 0;
  static constexpr float kOffDb = -80;

  // The owner holds it: every fetch and subscription belongs to the owner.
  explicit SceneAudio(Component& owner) : _owner(owner) {}
  // Reads both switches and applies them.
  void Start(const AudioMixer* mixer);
  bool IsMusicOn() const { return _isMusicOn; }
  bool IsSoundOn() const { return _isSoundOn; }
  // False, changing nothing, when the switch already stands so.
  bool SetMusicOn(const AudioMixer* mixer, bool on);
  bool SetSoundOn(const AudioMixer* mixer, bool on);
  // Both volumes off while muted, then back to the switches.
  void SetMute(const AudioMixer* mixer, bool mute);
  // Each source object under the owner, by name, gets its clip by address once fetched: the clips are rendered by
  // the build, so they are fetched when the scene starts rather than named on the sources.
  void LoadSourceClips(OrderedMap<std::string>& clips);
  // Runs play at once when the scene is active, or when it next changes state.
  void WhenSceneActive(std::function<void()> play);

 private:
  void Apply(const AudioMixer* mixer, const char* volume, bool on);
  void Store(const char* key, bool on);

  Component& _owner;
  bool _isMusicOn = true;
  bool _isSoundOn = true;
};

}  // namespace bw
