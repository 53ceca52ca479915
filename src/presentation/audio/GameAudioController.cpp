// Music, effects, the two switches and the mute.
#include "presentation/audio/GameAudioController.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "framework/assets/AssetsHelper.h"
#include "primitives/economy/CurrencyModel.h"

namespace bw {

// Plays the scene's music and effects through sources named in Describe, and leaves the switches,
// the mixer volumes and the sources' clips to the SceneAudio helper. Start applies the stored
// switches, asks for the music once the scene is active and has the effect clips fetched. Music,
// currency and card sounds are fetched by key through AssetsHelper and played from the callback.
// The music clip is kept in _loadedMusic until a different one replaces it or OnDestroy releases
// it.
BW_COMPONENT(GameAudioController, "GameAudioController");

void GameAudioController::Describe(Fields& fields) {
  Singleton::Describe(fields);
  fields("_masterMixer", _masterMixer);
  fields("_musicSource", _musicSource);
  fields("_musicClip", _musicClip);
  fields("_sourceClips", _sourceClips);
  fields("_clickSource", _clickSource);
  fields("_warningSource", _warningSource);
  fields("_popupOpenSource", _popupOpenSource);
  fields("_popupCloseSource", _popupCloseSource);
  fields("_currencyExplossionSource", _currencyExplossionSource);
  fields("_unlockSource", _unlockSource);
  fields("_itemDropSource", _itemDropSource);
  fields("_boxDropSource", _boxDropSource);
  fields("_mergeSource", _mergeSource);
  fields("_upgradeSource", _upgradeSource);
  fields("_successSource", _successSource);
  fields("_boostSource", _boostSource);
  fields("_managerActiveSource", _managerActiveSource);
  fields("_dealPurchaseSource", _dealPurchaseSource);
  fields("_chestDropSource", _chestDropSource);
  fields("_cardSource", _cardSource);
  fields("_cardResumeSource", _cardResumeSource);
  fields("_mergeHoverSource", _mergeHoverSource);
  fields("_spinWheelSource", _spinWheelSource);
  fields("_itemDropPitchChange", _itemDropPitchChange);
  fields("_itemDropMaxPitch", _itemDropMaxPitch);
  fields("_itemDropReturnToOriginalPitchTime", _itemDropReturnToOriginalPitchTime);
  fields("_mergePitchChange", _mergePitchChange);
  fields("_mergeMaxPitch", _mergeMaxPitch);
}

void GameAudioController::Start() {
  // The switches reach the mixer before any playback is asked for, so music the player switched
  // off starts at the off volume.
  _audio.Start(_masterMixer.Get());
  if (!_musicClip.empty()) _audio.WhenSceneActive([this] { PlayGameMusic(_musicClip, true); });
  // The resting pitch is one step below normal because PlayItemDropSfx adds the step before
  // playing: with a step of 0.1 the first drop goes from 0.9 to 1.0.
  if (_itemDropSource) _itemDropSource->SetPitch(1 - _itemDropPitchChange);
  _audio.LoadSourceClips(_sourceClips);
}

void GameAudioController::OnDestroy() {
  // Only a clip loaded by PlayGameMusic is recorded here; one given directly to PlayMusic is not
  // released by this controller.
  if (_loadedMusic) GetEngine().Service<AssetsHelper>().ReleaseObject(_loadedMusic);
  _loadedMusic = nullptr;
}

void GameAudioController::SetMusicOn(bool on) {
  // SceneAudio answers false when the switch already stands so, which keeps listeners from hearing
  // about a change that did not happen.
  if (_audio.SetMusicOn(_masterMixer.Get(), on)) OnMusicOnChange.Raise(on);
}

void GameAudioController::SetSoundOn(bool on) {
  if (_audio.SetSoundOn(_masterMixer.Get(), on)) OnSoundOnChange.Raise(on);
}

// Muting touches the volumes alone: the switches and their stored values stay as they are, and
// neither change event is raised.
void GameAudioController::SetMute(bool mute) { _audio.SetMute(_masterMixer.Get(), mute); }

void GameAudioController::PlayGameMusic(const std::string& key, bool stop) {
  auto& helper = GetEngine().Service<AssetsHelper>();
  helper.GetObject<AudioClip>(*this, key, [this, stop](AudioClip* clip) {
    // A null clip leaves the present music playing and still held.
    if (!clip) return;
    if (_loadedMusic && _loadedMusic != clip) GetEngine().Service<AssetsHelper>().ReleaseObject(_loadedMusic);
    _loadedMusic = clip;
    PlayMusic(clip, stop);
  });
}

void GameAudioController::PlayMusic(AudioClip* clip, bool stop) {
  if (!_musicSource) return;
  if (stop) _musicSource->Stop();
  _musicSource->SetClip(clip);
  _musicSource->Play();
}

void GameAudioController::StopMusic() {
  if (_musicSource) _musicSource->Stop();
}

// A missing source means silence, not a crash, so the effect methods below can pass their
// reference's Get() straight in.
void GameAudioController::PlaySound(AudioSource* source) {
  if (source) source->Play();
}

void GameAudioController::PlaySoundOneShot(AudioSource* source, const AudioClip* clip) {
  if (source && clip) source->PlayOneShot(*clip);
}

void GameAudioController::PlayClickSfx() { PlaySound(_clickSource.Get()); }
void GameAudioController::PlayWarningSfx() { PlaySound(_warningSource.Get()); }
void GameAudioController::PlayPopupOpenSfx() { PlaySound(_popupOpenSource.Get()); }
void GameAudioController::PlayPopupCloseSfx() { PlaySound(_popupCloseSource.Get()); }
void GameAudioController::PlayUnlockSfx() { PlaySound(_unlockSource.Get()); }
void GameAudioController::PlayBoxDropSfx() { PlaySound(_boxDropSource.Get()); }
void GameAudioController::PlayUpgradeSfx() { PlaySound(_upgradeSource.Get()); }
void GameAudioController::PlaySuccessSfx() { PlaySound(_successSource.Get()); }
void GameAudioController::PlayBoostSfx() { PlaySound(_boostSource.Get()); }
void GameAudioController::PlayManagerActiveSfx() { PlaySound(_managerActiveSource.Get()); }
void GameAudioController::PlayDealPurchaseSfx() { PlaySound(_dealPurchaseSource.Get()); }
void GameAudioController::PlayChestDropSfx() { PlaySound(_chestDropSource.Get()); }
void GameAudioController::PlayCardResumeSfx() { PlaySound(_cardResumeSource.Get()); }
void GameAudioController::PlayMergeHoverEffect() { PlaySound(_mergeHoverSource.Get()); }
void GameAudioController::PlaySpinWheelEffect() { PlaySound(_spinWheelSource.Get()); }

void GameAudioController::StopMergeHoverEffect() {
  if (_mergeHoverSource) _mergeHoverSource->Stop();
}

void GameAudioController::PlayCurrencyExplossionSfx(const CurrencyStyle* currencyStyle) {
  auto& helper = GetEngine().Service<AssetsHelper>();
  if (!currencyStyle || currencyStyle->ExplossionSfx().empty()) return;
  helper.GetObject<AudioClip>(*this, currencyStyle->ExplossionSfx(), [this](AudioClip* clip) {
    PlaySoundOneShot(_currencyExplossionSource.Get(), clip);
    // The fetched clip is released even when no source was there to play it, since the fetch took
    // place either way.
    if (clip) GetEngine().Service<AssetsHelper>().ReleaseObject(clip);
  });
}

void GameAudioController::PlayItemDropSfx() {
  if (!_itemDropSource) return;
  // Quick drops climb one step at a time: with a step of 0.1 and a maximum of 1.5 they sound at
  // 1.0, 1.1, 1.2 and so on, then stay at 1.5.
  _itemDropSource->SetPitch(std::clamp(_itemDropSource->Pitch() + _itemDropPitchChange, 1.f, _itemDropMaxPitch));
  _itemDropSource->Play();
  // Only the latest drop may bring the pitch back down; an earlier timer left running would break
  // the climb in the middle of a quick run.
  _pitchReset.Stop();
  _pitchReset = GetEngine().Service<Routines>().Delay(GetObject(), _itemDropReturnToOriginalPitchTime, [this] {
    if (_itemDropSource) _itemDropSource->SetPitch(1 - _itemDropPitchChange);
  });
}

void GameAudioController::PlayMergeSfx(int level, int baseLevel) {
  if (!_mergeSource) return;
  _mergeSource->Play();
  // The pitch follows the height above baseLevel, not the number of merges. With a step of 0.1 and
  // a maximum of 1.5, level 5 over base 2 gives 1.3, while level 8 over base 2 would give 1.6 and
  // is held at 1.5. A level below the base stays at 1.
  _mergeSource->SetPitch(
      std::clamp(1 + _mergePitchChange * static_cast<float>(level - baseLevel), 1.f, _mergeMaxPitch));
}

void GameAudioController::PlayCardSfx(const std::string& rarityKey, std::function<void(AudioClip*)> callback) {
  auto& helper = GetEngine().Service<AssetsHelper>();
  helper.GetObject<AudioClip>(*this, rarityKey + "CardSfx", [this, callback](AudioClip* clip) {
    PlaySoundOneShot(_cardSource.Get(), clip);
    // The callback also runs when the clip is null, so it has to check before using or releasing
    // it.
    if (callback) callback(clip);
  });
}

}  // namespace bw
