// GameAudioController: the scene's one audio component: music, one source per effect, the player's music and
// sound switches kept in preferences and applied through the mixer, the mute during an ad request, and the
// rising pitch of quick item drops and higher merges.
#pragma once
#include <functional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/routines/Routine.h"
#include "framework/behaviours/Singleton.h"
#include "presentation/audio/SceneAudio.h"

namespace bw {

class AudioClip;
class AudioSource;
class CurrencyStyle;

class GameAudioController : public Singleton<GameAudioController> {
 public:
  void SetMasterMixer(AudioMixer* mixer) { _masterMixer.Set(mixer); }
  static constexpr const char* kTypeName = "GameAudioController";
  static constexpr const char* kMusicKey = SceneAudio::kMusicKey;
  static constexpr const char* kSoundKey = SceneAudio::kSoundKey;
  static constexpr const char* kMusicVolume = SceneAudio::kMusicVolume;
  static constexpr const char* kEffectsVolume = SceneAudio::kEffectsVolume;
  static constexpr float kOnDb = SceneAudio::kOnDb;
  static constexpr float kOffDb = SceneAudio::kOffDb;

  void Describe(Fields& fields) override;

  bool IsMusicOn() const { return _audio.IsMusicOn(); }
  void SetMusicOn(bool on);
  bool IsSoundOn() const { return _audio.IsSoundOn(); }
  void SetSoundOn(bool on);
  void SetMute(bool mute);

  void PlayGameMusic(const std::string& key, bool stop);
  void PlayMusic(AudioClip* clip, bool stop);
  void StopMusic();
  void PlaySound(AudioSource* source);
  void PlaySoundOneShot(AudioSource* source, const AudioClip* clip);
  AudioSource* MergeHoverSource() const { return _mergeHoverSource.Get(); }

  void PlayClickSfx();
  void PlayWarningSfx();
  void PlayPopupOpenSfx();
  void PlayPopupCloseSfx();
  void PlayCurrencyExplossionSfx(const CurrencyStyle* currencyStyle);
  void PlayUnlockSfx();
  void PlayItemDropSfx();
  void PlayBoxDropSfx();
  void PlayMergeSfx(int level, int baseLevel);
  void PlayUpgradeSfx();
  void PlaySuccessSfx();
  void PlayBoostSfx();
  void PlayManagerActiveSfx();
  void PlayDealPurchaseSfx();
  void PlayChestDropSfx();
  // Loads the clip at the rarity's key + "CardSfx", plays it once and hands it over (the caller releases it).
  void PlayCardSfx(const std::string& rarityKey, std::function<void(AudioClip*)> callback);
  void PlayCardResumeSfx();
  void PlayMergeHoverEffect();
  void StopMergeHoverEffect();
  void PlaySpinWheelEffect();

  Event<bool> OnSoundOnChange;
  Event<bool> OnMusicOnChange;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::string _musicClip;
  // Each effect source's clip by address (source object name to clip).
  OrderedMap<std::string> _sourceClips;
  // The mixer whose two exposed volumes the switches and the ad mute set.
  AssetRef<AudioMixer> _masterMixer;
  Ref<AudioSource> _musicSource;
  Ref<AudioSource> _clickSource, _warningSource, _popupOpenSource, _popupCloseSource, _currencyExplossionSource,
      _unlockSource, _itemDropSource, _boxDropSource, _mergeSource, _upgradeSource, _successSource, _boostSource,
      _managerActiveSource, _dealPurchaseSource, _chestDropSource, _cardSource, _cardResumeSource, _mergeHoverSource,
      _spinWheelSource;
  float _itemDropPitchChange = 0.1f;
  float _itemDropMaxPitch = 1.5f;
  float _itemDropReturnToOriginalPitchTime = 0.5f;
  float _mergePitchChange = 0.1f;
  float _mergeMaxPitch = 1.5f;
  RoutineHandle _pitchReset;
  SceneAudio _audio{*this};
  AudioClip* _loadedMusic = nullptr;
};

}  // namespace bw
