// The steering how-to loop.
#include "runner/MoveInstruction.h"

#include "engine/scene/Engine.h"

namespace bw {

// Loops a press, swipe and release to the right and then to the left, moving the bike sideways
// after each swipe at its original height.
BW_COMPONENT(MoveInstruction, "MoveInstruction");

void MoveInstruction::Start() {
  auto& t = GetEngine().Service<Tweens>();
  Object &hand = *_hand, &bike = *_motorbike;
  const float handY = hand.AnchoredPosition().y, bikeY = bike.AnchoredPosition().y;
  Sequence& s = t.NewSequence(*this);
  s.AppendInterval(0.5f);
  s.Append(t.Scale(hand, 0.8f, 0.2f));
  s.Append(t.AnchorMove(hand, {75, handY}, 0.15f).SetEase(Ease::InOutSine));
  s.Append(t.Scale(hand, 1.f, 0.2f));
  // Joins the release, not the swipe: the bike sets off at 0.85 s (0.5 + 0.2 + 0.15), as the hand
  // begins to lift.
  s.Join(t.AnchorMove(bike, {75, bikeY}, 0.3f).SetEase(Ease::InOutQuad));
  s.AppendInterval(0.5f);
  s.Append(t.Scale(hand, 0.8f, 0.2f));
  s.Append(t.AnchorMove(hand, {-75, handY}, 0.15f).SetEase(Ease::InOutSine));
  s.Append(t.Scale(hand, 1.f, 0.2f));
  s.Join(t.AnchorMove(bike, {-75, bikeY}, 0.3f).SetEase(Ease::InOutQuad));
  s.SetLoops(-1, LoopType::Restart);
  _sequence = s;
}

}  // namespace bw
