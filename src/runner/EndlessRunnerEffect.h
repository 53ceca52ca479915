// One item thrown out of the carrier's basket by a crash: it spins, shrinks and hops to a random spot nearby.
#pragma once
#include <functional>
#include <glm/vec2.hpp>

#include "engine/assets/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class EndlessRunnerEffect : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override;
  void Play(Object& parent, Sprite* generatorIcon, std::function<void()> onComplete);

 private:
  glm::vec2 _minEndOffset{-2, -1}, _maxEndOffset{2, 1.5f};
  glm::vec2 _force{1, 2};
  float _minTotalRotation = 90, _maxTotalRotation = 720;
  Ref<SpriteRenderer> _spriteRenderer;
};

}  // namespace bw
