// The switches, the source clips and the held-back music.
#include "presentation/audio/SceneAudio.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/context/FrameworkContext.h"
#include "framework/scenes/ScenesManager.h"

namespace bw {
namespace {
// Keeps the two sound switches, turns them into mixer volumes, fetches clips for named source
// objects and holds music back until the scene is active. Preferences are looked up through
// FrameworkContext at each use; when that service is absent, the switches start on and their
// changes last only as long as this object. Start has to run before the setters, which compare
// against the values it read.
Preferences* Prefs(Engine& engine) {
  auto* context = engine.TryService<FrameworkContext>();
  return context ? &context->Prefs() : nullptr;
}
}  // namespace

void SceneAudio::Apply(const AudioMixer* mixer, const char* volume, bool on) {
  if (mixer) mixer->SetFloat(_owner.GetEngine(), volume, on ? kOnDb : kOffDb);
}

void SceneAudio::Store(const char* key, bool on) {
  if (auto* prefs = Prefs(_owner.GetEngine())) {
    prefs->SetInt(key, on ? 1 : 0);
    prefs->Save();
  }
}

void SceneAudio::Start(const AudioMixer* mixer) {
  auto* prefs = Prefs(_owner.GetEngine());
  _isSoundOn = (prefs ? prefs->GetInt(kSoundKey, 1) : 1) == 1;
  Apply(mixer, kEffectsVolume, _isSoundOn);
  _isMusicOn = (prefs ? prefs->GetInt(kMusicKey, 1) : 1) == 1;
  Apply(mixer, kMusicVolume, _isMusicOn);
}

bool SceneAudio::SetMusicOn(const AudioMixer* mixer, bool on) {
  if (on == _isMusicOn) return false;
  _isMusicOn = on;
  Apply(mixer, kMusicVolume, on);
  Store(kMusicKey, on);
  return true;
}

bool SceneAudio::SetSoundOn(const AudioMixer* mixer, bool on) {
  if (on == _isSoundOn) return false;
  _isSoundOn = on;
  Apply(mixer, kEffectsVolume, on);
  Store(kSoundKey, on);
  return true;
}

void SceneAudio::SetMute(const AudioMixer* mixer, bool mute) {
  // Both volumes are worked out afresh from the switches, so lifting the mute cannot turn on what
  // the player switched off: with music off and sound on, it gives -80 and 0.
  Apply(mixer, kMusicVolume, !mute && _isMusicOn);
  Apply(mixer, kEffectsVolume, !mute && _isSoundOn);
}

void SceneAudio::LoadSourceClips(OrderedMap<std::string>& clips) {
  auto& helper = _owner.GetEngine().Service<AssetsHelper>();
  for (size_t i = 0; i < clips.size(); ++i) {
    Object* holder = _owner.GetObject().Find(clips.KeyAt(i));
    auto* source = holder ? holder->GetComponent<AudioSource>() : nullptr;
    if (!source) continue;
    // The clip may arrive after the source is gone, so the callback holds a Handle it can test
    // instead of the raw pointer.
    Handle<AudioSource> target(source);
    helper.GetObject<AudioClip>(_owner, clips.ValueAt(i), [target](AudioClip* clip) {
      if (target && clip) target->SetClip(clip);
    });
  }
}

void SceneAudio::WhenSceneActive(std::function<void()> play) {
  auto* scenes = _owner.GetEngine().TryService<ScenesManager>();
  if (!scenes || scenes->IsActive()) {
    play();
    return;
  }
  // The handler has to remove its own subscription, which exists only once Subscribe has returned,
  // so an empty shared holder is captured first and filled by the assignment.
  auto subscription = std::make_shared<Subscription>();
  *subscription = scenes->OnStateChange().Subscribe(_owner, [subscription, play = std::move(play)] {
    const std::function<void()> run = play;  // the removal below may drop this handler
    subscription->Remove();
    run();
  });
}

}  // namespace bw
