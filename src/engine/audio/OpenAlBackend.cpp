// OpenAL Soft: one source per voice, one buffer per clip, a context made current before every call so that
// several devices (the game's and a test's loopback) can live side by side.
#include "engine/audio/OpenAlBackend.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace bw {

// Plays clips through OpenAL by mapping each voice id to a source and each clip to a shared
// buffer. Start fetches or uploads the clip's buffer, attaches it to a new source and records the
// pair under a fresh id; the setters look the source up by that id and do nothing when it is gone.
// Update frees the buffers of dead clips and then the voices that have ended. A buffer can be
// deleted only after its sources let go of it, which sets the order in DropBuffer and in the
// destructor.
struct OpenAlBackend::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  struct Buffer {
    LifeWatch clip;
    ALuint id = 0;
  };
  std::unordered_map<const AudioClip*, Buffer> buffers;
  struct Voice {
    ALuint source = 0;
    ALuint buffer = 0;
    bool paused = false;
  };
  VoiceTable<Voice> voices;
  std::vector<VoiceId> finished;  // reused by each frame's sweep
  VoiceId next = 1;

  // The al calls act on whichever context is current for the process, so the public methods bind
  // before making them. The comparison skips the switch when the context is current already.
  void Bind() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }
  // Ends a voice and frees its source; an unknown id is ignored. The caller must have bound the
  // context.
  void Drop(VoiceId id) {
    auto it = voices.find(id);
    if (it == voices.end()) return;
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    alDeleteSources(1, &it->second.source);
    voices.erase(it);
  }
  // A clip that died may have left its address to a new one, so the watch decides, not the pointer.
  void DropBuffer(ALuint buffer) {
    // Ids are gathered first because Drop erases from the table being walked. The voices have to
    // go before the buffer, since OpenAL refuses to delete one that is still attached to a source.
    std::vector<VoiceId> users;
    for (auto& [id, v] : voices)
      if (v.buffer == buffer) users.push_back(id);
    for (VoiceId id : users) Drop(id);
    alDeleteBuffers(1, &buffer);
  }
  // Returns the clip's buffer, uploading the samples on first use, or 0 when the device refuses
  // them. A live entry is reused, so many voices of one clip share a single upload. An entry whose
  // clip has died is dropped together with its voices before the new clip at that address gets its
  // own.
  ALuint BufferFor(const AudioClip& clip) {
    auto it = buffers.find(&clip);
    if (it != buffers.end()) {
      if (WatchAlive(it->second.clip)) return it->second.id;
      DropBuffer(it->second.id);
      buffers.erase(it);
    }
    ALuint id = 0;
    // Clears any earlier error, so the check below speaks only for this upload.
    alGetError();
    alGenBuffers(1, &id);
    const auto& samples = clip.Samples();
    alBufferData(id, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &id);
      Log::Warn("Audio", "the sound device refused the clip " + clip.Address());
      return 0;
    }
    buffers[&clip] = Buffer{clip.Watch(), id};
    return id;
  }
  bool MakeContext(const ALCint* attributes) {
    context = alcCreateContext(device, attributes);
    if (!context) return false;
    Bind();
    // Sounds here are not placed in space: no distance fall-off, no panning from position.
    alDistanceModel(AL_NONE);
    return true;
  }
  const Voice* Find(VoiceId id) const {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
  }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice() {
  auto impl = std::make_unique<Impl>();
  {
    // The sound libraries write a line to standard error for every back end they fail to open; without a
    // device that is a screenful, so they are hushed while probing and the mixer reports the outcome once.
    std::fflush(stderr);
    // Descriptor 2 is kept in saved and put back after the probe. Both redirections need both
    // descriptors, so if dup or open fails the probe simply runs with its messages showing.
    const int saved = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) ::dup2(null, 2);
    impl->device = alcOpenDevice(nullptr);
    if (saved >= 0 && null >= 0) ::dup2(saved, 2);
    if (null >= 0) ::close(null);
    if (saved >= 0) ::close(saved);
  }
  if (!impl->device) return nullptr;
  // Impl has no destructor that closes the device, and the back end that would do so is not built
  // yet, so a failure has to close it here.
  if (!impl->MakeContext(nullptr)) {
    alcCloseDevice(impl->device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->loopback = true;
  impl->device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!impl->device) return nullptr;
  // Plain stereo without head-related filtering or a limiter, so that what is measured is what was mixed.
  const ALCint attributes[] = {ALC_FREQUENCY,
                               sampleRate,
                               ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  // The order matters: a context is asked for only once the device accepts this rate as stereo
  // float.
  if (!alcIsRenderFormatSupportedSOFT(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) ||
      !impl->MakeContext(attributes)) {
    alcCloseDevice(impl->device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

// Frees things in order of dependence: sources, buffers, the context once it is no longer current,
// then the device. Another back end binds its own context again at its next call.
OpenAlBackend::~OpenAlBackend() {
  _impl->Bind();
  std::vector<VoiceId> ids;
  for (auto& [id, v] : _impl->voices) ids.push_back(id);
  for (VoiceId id : ids) _impl->Drop(id);
  for (auto& [clip, buffer] : _impl->buffers) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(_impl->context);
  alcCloseDevice(_impl->device);
}

std::string OpenAlBackend::Name() const {
  if (_impl->loopback) return "loopback";
  const ALCchar* name = alcGetString(_impl->device, ALC_DEVICE_SPECIFIER);
  return name ? name : "OpenAL";
}

VoiceId OpenAlBackend::Start(const AudioClip& clip, const VoiceSettings& settings) {
  if (clip.Samples().empty()) return 0;
  _impl->Bind();
  const ALuint buffer = _impl->BufferFor(clip);
  if (!buffer) return 0;
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warn("Audio", "no free voice for " + clip.Address());
    return 0;
  }
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  // OpenAL's default maximum gain is 1, which would flatten a boost of 6 dB, a gain of about 2, to
  // no boost at all.
  alSourcef(source, AL_MAX_GAIN, 16.f);  // buses above 0 dB may amplify
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, std::max(settings.gain, 0.f));
  // OpenAL needs a pitch above zero, so 0 or a negative value becomes 0.01, and anything above 8
  // becomes 8.
  alSourcef(source, AL_PITCH, std::clamp(settings.pitch, 0.01f, 8.f));
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(source);
  // Ids count up from 1, which leaves 0 free to mean failure, and each new one lands at the end of
  // the table, which is sorted by id.
  const VoiceId id = _impl->next++;
  _impl->voices[id] = Impl::Voice{source, buffer, false};
  return id;
}

void OpenAlBackend::Stop(VoiceId voice) {
  _impl->Bind();
  _impl->Drop(voice);
}

// A repeated state returns early, because alSourcePlay on a source that is already playing starts
// it again from the beginning. On a paused source it resumes where the sound was held.
void OpenAlBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = _impl->voices.find(voice);
  if (it == _impl->voices.end() || it->second.paused == paused) return;
  _impl->Bind();
  it->second.paused = paused;
  if (paused) {
    alSourcePause(it->second.source);
  } else {
    alSourcePlay(it->second.source);
  }
}

void OpenAlBackend::SetGain(VoiceId voice, float gain) {
  if (const auto* v = _impl->Find(voice)) {
    _impl->Bind();
    alSourcef(v->source, AL_GAIN, std::max(gain, 0.f));
  }
}

void OpenAlBackend::SetPitch(VoiceId voice, float pitch) {
  if (const auto* v = _impl->Find(voice)) {
    _impl->Bind();
    alSourcef(v->source, AL_PITCH, std::clamp(pitch, 0.01f, 8.f));
  }
}

void OpenAlBackend::SetLoop(VoiceId voice, bool loop) {
  if (const auto* v = _impl->Find(voice)) {
    _impl->Bind();
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
}

// A paused voice is answered from its flag, the others from the source's state. That state starts
// out as stopped, so a query that fails counts as finished.
bool OpenAlBackend::Finished(VoiceId voice) {
  const auto* v = _impl->Find(voice);
  if (!v) return true;
  if (v->paused) return false;
  _impl->Bind();
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

void OpenAlBackend::Update(double realSeconds) {
  (void)realSeconds;
  _impl->Bind();
  // Dead clips go first: DropBuffer takes their voices along, so the sweep below has only the
  // remaining voices to ask about.
  for (auto it = _impl->buffers.begin(); it != _impl->buffers.end();) {
    if (WatchAlive(it->second.clip)) {
      ++it;
      continue;
    }
    _impl->DropBuffer(it->second.id);
    it = _impl->buffers.erase(it);
  }
  std::vector<VoiceId>& done = _impl->finished;
  done.clear();
  for (auto& [id, v] : _impl->voices)
    if (Finished(id)) done.push_back(id);
  for (VoiceId id : done) _impl->Drop(id);
}

void OpenAlBackend::Render(std::span<float> out) {
  if (!_impl->loopback) return;
  _impl->Bind();
  // The count is in frames of two values: a span of 960 floats asks for 480 frames.
  alcRenderSamplesSOFT(_impl->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

}  // namespace bw
