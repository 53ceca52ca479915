// The jump's how-to loop.
#include "runner/JumpInstruction.h"

#include "engine/scene/Engine.h"

namespace bw {

// Builds one endless timeline in which the hand presses, swipes up and lets go, and the bike's hop
// starts at the release. The hop is its own sequence of 0.5 s up and 0.25 s down, joined into the
// main one.
BW_COMPONENT(JumpInstruction, "JumpInstruction");

void JumpInstruction::Start() {
  auto& t = GetEngine().Service<Tweens>();
  Object &hand = *_hand, &bike = *_motorbike, &shadow = *_motorbikeShadow, &hazard = *_hazard;
  const glm::vec2 hazardStart = hazard.AnchoredPosition();
  Sequence& jump = t.NewSequence(*this);
  jump.Append(t.Scale(bike, 1.5f, 0.5f).SetEase(Ease::OutSine));
  jump.Join(t.Scale(shadow, 0.8f, 0.5f).SetEase(Ease::OutSine));
  jump.Join(t.AnchorMove(shadow, {0, -80}, 0.5f).SetEase(Ease::OutSine));
  jump.Append(t.Scale(bike, 1.f, 0.25f).SetEase(Ease::InCirc));
  jump.Join(t.Scale(shadow, 1.f, 0.25f).SetEase(Ease::InCirc));
  jump.Join(t.AnchorMove(shadow, {0, 0}, 0.25f).SetEase(Ease::InCirc));
  Sequence& s = t.NewSequence(*this);
  // Each pass begins with the cone back at its starting place, as the previous pass left it at
  // -200.
  s.AppendCallback([&hazard, hazardStart] { hazard.SetAnchoredPosition(hazardStart); });
  s.AppendInterval(0.2f);
  s.Append(t.Scale(hand, 0.8f, 0.2f));
  s.Append(t.AnchorMove(hand, {hand.AnchoredPosition().x, 75}, 0.15f).SetEase(Ease::InOutSine));
  s.Append(t.Scale(hand, 1.f, 0.2f));
  s.Join(t.AnchorMove(hazard, {hazardStart.x, -200}, 0.75f).SetEase(Ease::Linear));
  // Joined at 0.55 s with the cone's 0.75 s slide, so hop and slide end together at 1.3 s.
  s.Join(jump);
  s.Append(t.AnchorMove(hand, {hand.AnchoredPosition().x, -75}, 0.4f));
  s.SetLoops(-1, LoopType::Restart);
  _sequence = s;
}

}  // namespace bw
