// The lost item's flight.
#include "runner/EndlessRunnerEffect.h"

#include "engine/scene/Engine.h"
#include "engine/tween/Tween.h"
#include "primitives/random/RandomHelper.h"

namespace bw {

// Throws a sprite from the parent's origin to a random offset while it spins and shrinks, then
// calls back. Everything is set anew on each Play, so one object can fly repeatedly.
BW_COMPONENT(EndlessRunnerEffect, "EndlessRunnerEffect");

void EndlessRunnerEffect::Describe(Fields& fields) {
  fields("_minEndOffset", _minEndOffset);
  fields("_maxEndOffset", _maxEndOffset);
  fields("_force", _force);
  fields("_minTotalRotation", _minTotalRotation);
  fields("_maxTotalRotation", _maxTotalRotation);
  fields("_spriteRenderer", _spriteRenderer);
}

void EndlessRunnerEffect::Play(Object& parent, Sprite* generatorIcon, std::function<void()> onComplete) {
  if (!_spriteRenderer) _spriteRenderer.Set(GetObject().GetComponent<SpriteRenderer>());
  if (SpriteRenderer* renderer = _spriteRenderer.Get()) {
    renderer->SetSprite(generatorIcon);
    renderer->SetColor(Color{1, 1, 1, 1});
  }
  Object& self = GetObject();
  self.SetParent(&parent, false);
  // The flight ends at half scale and away from the origin, so both are restored before the next
  // one.
  self.SetLocalScale({1, 1});
  self.SetLocalPosition({0, 0, 0});
  Random& random = RandomHelper::Source(GetEngine());
  const float x = random.Range(_minEndOffset.x, _maxEndOffset.x);
  const float y = random.Range(_minEndOffset.y, _maxEndOffset.y);
  // _force is a range, not a direction: x is the least jump power and y the greatest.
  const float power = random.Range(_force.x, _force.y);
  const float spin = random.Range(_minTotalRotation, _maxTotalRotation);
  auto& tweens = GetEngine().Service<Tweens>();
  Sequence& sequence = tweens.NewSequence(*this);
  // The three tweens run side by side. The shrinking ends after 0.5 s, the spin and jump after 0.8
  // s, and only then does onComplete run.
  sequence.Join(tweens.LocalRotate(self, spin, 0.8f, RotateMode::FastBeyond360));
  sequence.Join(tweens.Scale(self, 0.5f, 0.5f).SetEase(Ease::InQuad));
  sequence.Join(tweens.LocalJump(self, {x, y, 0}, power, 1, 0.8f));
  if (onComplete) sequence.OnComplete(std::move(onComplete));
}

}  // namespace bw
