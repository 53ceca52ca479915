// Skeleton posing from keyed timelines, and drawing each bone's sprite.
#include "engine/render/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

namespace bw {

// Poses a tree of bones from the clips playing on tracks and draws the bones' sprites with the
// result. Changing bones or animations only clears _linked; the next pose, update or draw then
// runs Link, which turns names into indices and poses the figure again. Update advances the
// tracks, ApplyPose rebuilds the pose from the set-up values and fills _world in bone order, and
// Draw and BoneTransform read _world.
BW_COMPONENT(SkeletonAnimation, "SkeletonAnimation");

void SkeletonAnimation::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields("bones", _bones);
  fields("animations", _animations);
  fields("animation", _startAnimation);
  fields("loop", _startLoop);
  fields("timeScale", _timeScale);
  fields("sortingOrder", _sortingOrder);
  _linked = false;
}

void SkeletonAnimation::SetBones(std::vector<BoneData> bones) {
  _bones = std::move(bones);
  _linked = false;
}

void SkeletonAnimation::Link() {
  // Set before the work, because ApplyPose at the end would otherwise call Link again without end.
  _linked = true;
  _parents.assign(_bones.size(), -1);
  for (size_t i = 0; i < _bones.size(); ++i) {
    if (_bones[i].parent.empty()) continue;
    // Only earlier bones qualify as parents, which rules out cycles and lets ApplyPose finish in
    // one forward pass.
    for (size_t j = 0; j < i; ++j)
      if (_bones[j].name == _bones[i].parent) _parents[i] = static_cast<int>(j);
    if (_parents[i] < 0)
      Log::Error("SkeletonAnimation",
                 "bone " + _bones[i].name + " names " + _bones[i].parent + ", which is not a bone listed before it");
  }
  _lineBones.clear();
  for (const auto& [name, clip] : _animations) {
    std::vector<int>& bones = _lineBones.emplace_back();
    for (const BoneTimeline& line : clip.timelines) {
      auto it = std::find_if(_bones.begin(), _bones.end(), [&](const BoneData& b) { return b.name == line.bone; });
      bones.push_back(it == _bones.end() ? -1 : static_cast<int>(it - _bones.begin()));
    }
  }
  // A clip's place in the map can change with an edit, so it is found again by name; the track
  // keeps its time, and a name no longer present gives -1, which poses nothing.
  for (Track& track : _tracks)
    track.clip = !track.name.empty() && _animations.contains(track.name)
                     ? static_cast<int>(_animations.IndexOf(track.name))
                     : -1;
  ApplyPose();
}

const SkeletonClip* SkeletonAnimation::ClipOf(const Track& track) const {
  return track.clip >= 0 && static_cast<size_t>(track.clip) < _animations.size()
             ? &(_animations.begin() + track.clip)->second
             : nullptr;
}

void SkeletonAnimation::Awake() {
  if (!_startAnimation.empty()) SetAnimation(0, _startAnimation, _startLoop);
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  if (track < 0 || track > 15) {
    Log::Error("SkeletonAnimation", "no track " + std::to_string(track));
    return false;
  }
  if (!_animations.contains(name)) {
    Log::Error("SkeletonAnimation", "no animation " + name + " on " + GetObject().Path());
    return false;
  }
  // Starting track 2 on a figure without tracks also creates 0 and 1, blank with clip -1, which
  // are skipped.
  if (_tracks.size() <= static_cast<size_t>(track)) _tracks.resize(static_cast<size_t>(track) + 1);
  _tracks[static_cast<size_t>(track)] = {name, 0, loop, false, static_cast<int>(_animations.IndexOf(name))};
  if (!_linked) Link();
  ApplyPose();
  return true;
}

void SkeletonAnimation::ClearTrack(int track) {
  // The slot is blanked, not erased, so the later tracks keep their numbers.
  if (track >= 0 && static_cast<size_t>(track) < _tracks.size()) _tracks[static_cast<size_t>(track)] = {};
  ApplyPose();
}

std::string SkeletonAnimation::Animation(int track) const {
  return track >= 0 && static_cast<size_t>(track) < _tracks.size() ? _tracks[static_cast<size_t>(track)].name : "";
}

namespace {
// Linear between keys and held at the first and last value outside them. Keys of 10 at 1 s and 20
// at 3 s give 12.5 at 1.5 s. Where two keys share a time, the later one takes over at that
// instant.
glm::vec2 Sample(const std::vector<BoneKey>& keys, float time) {
  if (keys.empty()) return {0, 0};
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i)
    if (time < keys[i].time) {
      const BoneKey& a = keys[i - 1];
      const BoneKey& b = keys[i];
      const float t = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1;
      return a.value + (b.value - a.value) * t;
    }
  return keys.back().value;
}
}  // namespace

void SkeletonAnimation::ApplyPose() {
  if (!_linked) {
    Link();
    return;
  }
  _pose.resize(_bones.size());
  for (size_t i = 0; i < _bones.size(); ++i) _pose[i] = {_bones[i].position, _bones[i].scale, _bones[i].rotation};
  // Each track sets the bones it keys from the set-up pose; later tracks win.
  for (const Track& track : _tracks) {
    const SkeletonClip* clip = ClipOf(track);
    if (!clip) continue;
    const std::vector<int>& bones = _lineBones[static_cast<size_t>(track.clip)];
    for (size_t l = 0; l < clip->timelines.size(); ++l) {
      const BoneTimeline& line = clip->timelines[l];
      // An empty timeline would sample as 0, which as a scale would shrink the bone to nothing.
      if (bones[l] < 0 || line.keys.empty()) continue;
      const auto i = static_cast<size_t>(bones[l]);
      const glm::vec2 v = Sample(line.keys, track.time);
      // Values apply to the set-up pose, not to what an earlier track left: with a set-up rotation
      // of 30, track 0 keying 10 and track 1 keying 5 give 35, not 45. A property that the later
      // track does not key keeps the earlier track's value.
      switch (line.property) {
        case BoneProperty::Position:
          _pose[i].position = _bones[i].position + v;
          break;
        case BoneProperty::Rotation:
          _pose[i].rotation = _bones[i].rotation + v.x;
          break;
        case BoneProperty::Scale:
          _pose[i].scale = _bones[i].scale * v;
          break;
      }
    }
  }
  _world.resize(_bones.size());
  for (size_t i = 0; i < _bones.size(); ++i) {
    const Affine local = Affine::Compose(_pose[i].position, _pose[i].rotation, _pose[i].scale);
    _world[i] = _parents[i] >= 0 ? _world[static_cast<size_t>(_parents[i])] * local : local;
  }
  // Carried children take their bone's pose as their own local transform.
  _followers.resize(_bones.size());
  for (size_t i = 0; i < _bones.size(); ++i) {
    if (_bones[i].follower.empty()) continue;
    // The search by name runs only while the handle is empty, so a child that is not found is
    // looked for again at the next pose.
    if (!_followers[i]) _followers[i].Reset(GetObject().Find(_bones[i].follower));
    Object* follower = _followers[i].Get();
    if (!follower) continue;
    const Affine& pose = _world[i];
    // The pose is flat, so the follower keeps its own z, which counts in the draw order.
    follower->SetLocalPosition({pose.tx, pose.ty, follower->LocalPosition().z});
    follower->SetLocalRotation(pose.Rotation());
    follower->SetLocalScale(pose.Scale());
  }
}

void SkeletonAnimation::Update() {
  if (!_linked) Link();
  const float dt = GetEngine().GetTime().deltaTime * _timeScale;
  std::vector<std::pair<int, std::string>> completed;
  for (size_t t = 0; t < _tracks.size(); ++t) {
    Track& track = _tracks[t];
    const SkeletonClip* clip = ClipOf(track);
    // A finished track stops advancing but still poses, so the figure holds its last frame.
    if (!clip || track.done) continue;
    track.time += dt;
    if (track.time >= clip->duration) {
      // The remainder carries over: 1.05 s in a 1 s clip continues at 0.05. A looping clip of zero
      // duration completes instead, since fmod by zero gives NaN.
      if (track.loop && clip->duration > 0) {
        track.time = std::fmod(track.time, clip->duration);
      } else {
        track.time = clip->duration;
        track.done = true;
        completed.emplace_back(static_cast<int>(t), track.name);
      }
    }
  }
  ApplyPose();
  // Handlers may set new animations or destroy the figure: raise after the pose is settled.
  for (auto& [track, name] : completed)
    if (!OnComplete.RaiseFrom(*this, track, name)) return;
}

Affine SkeletonAnimation::BoneTransform(const std::string& bone) const {
  // After SetBones, _world keeps its old size until the next link, hence the second bound.
  for (size_t i = 0; i < _bones.size() && i < _world.size(); ++i)
    if (_bones[i].name == bone) return _world[i];
  return {};
}

void SkeletonAnimation::Draw(DrawContext& context) {
  if (!_linked) Link();
  const Affine& object = GetObject().LocalToWorld();
  thread_local Mesh mesh;
  for (size_t i = 0; i < _bones.size() && i < _world.size(); ++i) {
    const Sprite* sprite = _bones[i].sprite.Get();
    if (!sprite) continue;
    const glm::vec2 size = sprite->WorldSize();
    // Puts the sprite's pivot on the offset: a 2 x 1 sprite with a centred pivot and no offset
    // starts at (-1, -0.5).
    const glm::vec2 min = _bones[i].offset - sprite->pivot * size;
    mesh.Clear();
    mesh.Quad({min, min + size}, sprite->uv, {});
    mesh.Emit(context.list, object * _world[i], sprite->texture, BlendMode::Alpha,
              _color.WithAlpha(_color.a * context.alpha));
  }
}

}  // namespace bw
