// SkeletonAnimation: a cut-out figure of bones in a tree, each with an optional sprite, animated by keyed
// position, rotation and scale per bone; animations play on tracks (a later track overrides the bones it keys).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/SpriteGraphic.h"

namespace bw {

struct BoneData : Describable {
  std::string name;
  std::string parent;  // empty for a root bone
  glm::vec2 position{0, 0};
  float rotation = 0;  // degrees
  glm::vec2 scale{1, 1};
  AssetRef<Sprite> sprite;  // drawn at the bone, in bone order
  glm::vec2 offset{0, 0};   // where the sprite's pivot sits in the bone's space
  std::string follower;     // a child object of the figure that the bone carries, with whatever it draws
  void Describe(Fields& fields) override {
    fields("name", name);
    fields("parent", parent);
    fields("position", position);
    fields("rotation", rotation);
    fields("scale", scale);
    fields("sprite", sprite);
    fields("offset", offset);
    fields("follower", follower);
  }
};

// One key: the time and the values this timeline animates (position and scale are x, y; rotation uses x).
struct BoneKey : Describable {
  float time = 0;
  glm::vec2 value{0, 0};
  void Describe(Fields& fields) override {
    fields("time", time);
    fields("value", value);
  }
};

enum class BoneProperty { Position, Rotation, Scale };
BW_ENUM_NAMES(BoneProperty, "Position", "Rotation", "Scale");

struct BoneTimeline : Describable {
  std::string bone;
  BoneProperty property = BoneProperty::Rotation;
  std::vector<BoneKey> keys;  // in time order; values are added to (position, rotation) or multiply (scale) the pose
  void Describe(Fields& fields) override {
    fields("bone", bone);
    fields("property", property);
    fields("keys", keys);
  }
};

struct SkeletonClip : Describable {
  float duration = 1;
  std::vector<BoneTimeline> timelines;
  void Describe(Fields& fields) override {
    fields("duration", duration);
    fields("timelines", timelines);
  }
};

class SkeletonAnimation : public Graphic {
 public:
  void Describe(Fields& fields) override;

  // Starts the named animation on a track from its beginning; false (and logged) when there is no such animation.
  bool SetAnimation(int track, const std::string& name, bool loop);
  void ClearTrack(int track);
  // The animation on a track, or empty.
  std::string Animation(int track) const;
  void SetTimeScale(float scale) { _timeScale = scale; }
  // A non-looping animation reached its end: (track, name).
  Event<int, const std::string&> OnComplete;

  // Figure set-up from code (content fills the same through Describe).
  void SetBones(std::vector<BoneData> bones);
  void AddAnimation(const std::string& name, SkeletonClip clip) {
    _animations[name] = std::move(clip);
    _linked = false;
  }

  // A bone's transform in the object's space after the current pose; identity for an unknown bone.
  Affine BoneTransform(const std::string& bone) const;

  void Draw(DrawContext& context) override;
  bool DrawBounds(Rect&) const override { return false; }
  bool HitRect(Rect&) const override { return false; }
  bool TakesRays() const override { return false; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  int SortingOrder() const override { return _sortingOrder; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Track {
    std::string name;
    float time = 0;
    bool loop = false;
    bool done = false;
    int clip = -1;  // the animation's place in the map, found by name at each link
  };
  struct Pose {
    glm::vec2 position, scale;
    float rotation;
  };
  void Link();
  void ApplyPose();
  const SkeletonClip* ClipOf(const Track& track) const;

  std::vector<BoneData> _bones;
  OrderedMap<SkeletonClip> _animations;
  std::string _startAnimation;
  bool _startLoop = true;
  float _timeScale = 1;
  int _sortingOrder = 0;

  std::vector<int> _parents;  // index of each bone's parent, -1 for roots; parents come first
  // For each animation in the map's order, the bone each of its timelines keys, -1 for none: names are matched
  // once a link, not every frame.
  std::vector<std::vector<int>> _lineBones;
  std::vector<Pose> _pose;
  std::vector<Affine> _world;  // in the object's space
  std::vector<Handle<Object>> _followers;
  std::vector<Track> _tracks;
  bool _linked = false;
};

}  // namespace bw
