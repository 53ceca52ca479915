// The runner's music and effects.
#include "runner/EndlessRunnerAudioController.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/assets/AssetsHelper.h"

namespace bw {

// Drives the scene's sources, with extra handling for three of them: the music, which is loaded on
// demand, the run hum and the common item sound. The hum is a chain of pitch tweens made by
// RunPitch, the latest held in _runTween: PlayRunSfx begins the chain and StopRunSfx replaces it
// with a fade. The item pitch rises a step per item and a restarted delay brings it back down.
BW_COMPONENT(EndlessRunnerAudioController, "EndlessRunnerAudioController");

void EndlessRunnerAudioController::Describe(Fields& fields) {
  Singleton::Describe(fields);
  fields("_masterMixer", _masterMixer);
  fields("_enableMusic", _enableMusic);
  fields("_musicSource", _musicSource);
  fields("_musicClip", _musicClip);
  fields("_sourceClips", _sourceClips);
  fields("_clickSource", _clickSource);
  fields("_popupOpenSource", _popupOpenSource);
  fields("_popupCloseSource", _popupCloseSource);
  fields("_runSource", _runSource);
  fields("_jumpSource", _jumpSource);
  fields("_downSource", _downSource);
  fields("_crashSource", _crashSource);
  fields("_commonItemSource", _commonItemSource);
  fields("_rareItemSource", _rareItemSource);
  fields("_missionCompleteSource", _missionCompleteSource);
  fields("_victorySource", _victorySource);
  fields("_itemPitchStart", _itemPitchStart);
  fields("_itemPitchChange", _itemPitchChange);
  fields("_itemMaxPitch", _itemMaxPitch);
  fields("_itemReturnToOriginalPitchTime", _itemReturnToOriginalPitchTime);
}

void EndlessRunnerAudioController::Start() {
  _audio.Start(_masterMixer.Get());
  _audio.WhenSceneActive([this] { PlayGameMusic(); });
  // One step below the start, because PlayCommonItemSfx adds a step before it plays: 0.9 + 0.1
  // gives the first item a pitch of 1.
  if (_commonItemSource) _commonItemSource->SetPitch(_itemPitchStart - _itemPitchChange);
  _audio.LoadSourceClips(_sourceClips);
}

void EndlessRunnerAudioController::OnDestroy() {
  if (_loadedMusic) GetEngine().Service<AssetsHelper>().ReleaseObject(_loadedMusic);
  _loadedMusic = nullptr;
  _runTween.Kill();
}

void EndlessRunnerAudioController::PlayGameMusic() {
  if (!_enableMusic || _musicClip.empty()) return;
  GetEngine().Service<AssetsHelper>().GetObject<AudioClip>(*this, _musicClip, [this](AudioClip* clip) {
    if (!clip || !_musicSource) return;
    _loadedMusic = clip;
    _musicSource->Stop();
    _musicSource->SetClip(clip);
    _musicSource->Play();
  });
}

void EndlessRunnerAudioController::SetMusicOn(bool on) {
  // The event is raised only when SceneAudio's call returns true.
  if (_audio.SetMusicOn(_masterMixer.Get(), on)) OnMusicOnChange.Raise(on);
}

void EndlessRunnerAudioController::SetSoundOn(bool on) {
  if (_audio.SetSoundOn(_masterMixer.Get(), on)) OnSoundOnChange.Raise(on);
}

void EndlessRunnerAudioController::PlaySound(AudioSource* source) {
  if (source) source->Play();
}

void EndlessRunnerAudioController::StopSound(AudioSource* source) {
  if (source) source->Stop();
}

// The source is dereferenced here, so callers check it for null first. It is also the tween's
// target, by which Complete and Kill address it.
void EndlessRunnerAudioController::RunPitch(float to, float duration, Ease ease, std::function<void()> then) {
  AudioSource* source = _runSource.Get();
  // Linked to this controller, the steps reach the source through it: closures of one pointer take no heap room,
  // and a crash changes the pitch twice.
  Tween& tween = GetEngine().Service<Tweens>().To(
      *source,
      [this] {
        AudioSource* run = _runSource.Get();
        return run ? run->Pitch() : 0.f;
      },
      [this](float pitch) {
        if (AudioSource* run = _runSource.Get()) run->SetPitch(pitch);
      },
      to, duration);
  tween.SetEase(ease).SetLink(*this);
  if (then) tween.OnComplete(std::move(then));
  _runTween = tween;
}

void EndlessRunnerAudioController::PlayRunSfx() {
  AudioSource* source = _runSource.Get();
  if (!source) return;
  // A fade left from the last run ends in a callback that stops this source, so it has to be
  // settled before Play or it would silence the new run.
  GetEngine().Service<Tweens>().Complete(source);
  // RunPitch starts from the pitch it reads, so this zero is where the climb begins.
  source->SetPitch(0);
  source->Play();
  // The hum climbs to cruising pitch, then breathes with the road.
  RunPitch(1.2f, 0.5f, Ease::InQuad, [this] {
    RunPitch(1.3f, 1.f, Ease::InOutSine, nullptr);
    // RunPitch has just stored the second tween in _runTween. Looping it back and forth without
    // end swings the pitch between 1.2 and 1.3 until StopRunSfx or OnDestroy kills it.
    if (Tween* loop = _runTween.Get()) loop->SetLoops(-1, LoopType::Yoyo);
  });
}

void EndlessRunnerAudioController::StopRunSfx(float duration) {
  AudioSource* source = _runSource.Get();
  if (!source) return;
  // Running tweens stop where they are, without their callbacks, so the fade starts from the pitch heard.
  _runTween.Kill();
  GetEngine().Service<Tweens>().Kill(source);
  // The source stops only once the pitch has reached zero, so the hum runs down instead of
  // breaking off.
  RunPitch(0, duration, Ease::Linear, [this] {
    if (AudioSource* run = _runSource.Get()) run->Stop();
  });
}

void EndlessRunnerAudioController::PlayCommonItemSfx() {
  AudioSource* source = _commonItemSource.Get();
  if (!source) return;
  // With the defaults, items in quick succession sound at 1, 1.1, 1.2 and so on; the seventh
  // reaches 1.6 and later ones stay there.
  source->SetPitch(std::clamp(source->Pitch() + _itemPitchChange, _itemPitchStart, _itemMaxPitch));
  source->Play();
  // Each item restarts the wait, so the pitch drops back only after a full 0.8 s, by default,
  // without another one.
  _itemReturnToOriginalPitchRoutine.Stop();
  _itemReturnToOriginalPitchRoutine =
      GetEngine().Service<Routines>().Delay(*this, _itemReturnToOriginalPitchTime, [this] {
        if (_commonItemSource) _commonItemSource->SetPitch(_itemPitchStart - _itemPitchChange);
      });
}

}  // namespace bw
