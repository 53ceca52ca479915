// The runner scene's audio: its music, one source per effect, the engine hum that climbs with the run and fades
// out at its end, and the rising pitch of items collected in quick succession. It honours the game's music and
// sound switches.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/OrderedMap.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Singleton.h"
#include "presentation/audio/SceneAudio.h"

namespace bw {

// Offers the scene one call per sound and hides which sources are present. The plain effects go
// through PlaySound, while the hum and the common item sound have methods of their own because
// they also change pitch over time. The music and sound switches are kept by SceneAudio, and the
// two events tell listeners when they change.
class AudioClip;
class AudioSource;

class EndlessRunnerAudioController : public Singleton<EndlessRunnerAudioController> {
 public:
  void Describe(Fields& fields) override;
  bool IsMusicOn() const { return _audio.IsMusicOn(); }
  void SetMusicOn(bool on);
  bool IsSoundOn() const { return _audio.IsSoundOn(); }
  void SetSoundOn(bool on);

  void PlayPopupOpenSfx() { PlaySound(_popupOpenSource.Get()); }
  void PlayPopupCloseSfx() { PlaySound(_popupCloseSource.Get()); }
  void PlayRunSfx();
  void StopRunSfx(float duration);
  void PlayJumpSfx() { PlaySound(_jumpSource.Get()); }
  void PlayDownSfx() { PlaySound(_downSource.Get()); }
  void PlayCrashSfx() { PlaySound(_crashSource.Get()); }
  void PlayCommonItemSfx();
  void PlayRareItemSfx() { PlaySound(_rareItemSource.Get()); }
  void PlayMissionCompleteSfx() { PlaySound(_missionCompleteSource.Get()); }
  void PlayVictorySfx() { PlaySound(_victorySource.Get()); }
  void PlayClickSfx() { PlaySound(_clickSource.Get()); }
  // A null source is ignored, so a scene may leave out an effect without its callers checking.
  void PlaySound(AudioSource* source);
  void StopSound(AudioSource* source);
  AudioSource* RunSource() const { return _runSource.Get(); }
  AudioSource* CommonItemSource() const { return _commonItemSource.Get(); }

  Event<bool> OnSoundOnChange;
  Event<bool> OnMusicOnChange;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayGameMusic();
  // Needs _runSource to be set. An empty then means that nothing follows the tween.
  void RunPitch(float to, float duration, Ease ease, std::function<void()> then);

  AssetRef<AudioMixer> _masterMixer;
  bool _enableMusic = true;
  Ref<AudioSource> _musicSource;
  std::string _musicClip;
  OrderedMap<std::string> _sourceClips;
  Ref<AudioSource> _clickSource, _popupOpenSource, _popupCloseSource, _runSource, _jumpSource, _downSource,
      _crashSource, _commonItemSource, _rareItemSource, _missionCompleteSource, _victorySource;
  // The first item plays at the start pitch, each quick follower one change higher, up to the
  // maximum.
  float _itemPitchStart = 1;
  float _itemPitchChange = 0.1f;
  float _itemMaxPitch = 1.6f;
  float _itemReturnToOriginalPitchTime = 0.8f;
  RoutineHandle _itemReturnToOriginalPitchRoutine;
  // The latest step of the hum: climb, swing or fade.
  TweenHandle _runTween;
  SceneAudio _audio{*this};
  // Null until the music has arrived. OnDestroy gives the clip back to AssetsHelper.
  AudioClip* _loadedMusic = nullptr;
};

}  // namespace bw
