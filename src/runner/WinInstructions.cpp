// The collecting how-to loop.
#include "runner/WinInstructions.h"

#include "engine/scene/Engine.h"

namespace bw {

// Builds one endless sequence over three objects, in which the bike moves right for a falling item
// and left before the cone falls; the kept handle lets OnDestroy stop it, as its callbacks hold
// references to the objects.
BW_COMPONENT(WinInstructions, "WinInstructions");

void WinInstructions::Start() {
  auto& t = GetEngine().Service<Tweens>();
  Object &bike = *_motorbike, &hazard = *_hazard, &item = *_item;
  const glm::vec2 itemStart = item.AnchoredPosition(), hazardStart = hazard.AnchoredPosition();
  const float bikeY = bike.AnchoredPosition().y;
  Sequence& s = t.NewSequence(*this);
  // The start places are copied into the callback, because Start has long returned when later
  // loops put the item and the cone back.
  s.AppendCallback([&item, &hazard, itemStart, hazardStart] {
    item.SetAnchoredPosition(itemStart);
    hazard.SetAnchoredPosition(hazardStart);
  });
  s.AppendInterval(0.5f);
  s.Append(t.AnchorMove(bike, {75, bikeY}, 0.3f).SetEase(Ease::InOutQuad));
  s.AppendCallback([&item] { item.SetActive(true); });
  s.Append(t.AnchorMove(item, {itemStart.x, 0}, 0.375f).SetEase(Ease::Linear));
  s.AppendCallback([&item] { item.SetActive(false); });
  s.AppendInterval(0.5f);
  s.Append(t.AnchorMove(bike, {-75, bikeY}, 0.3f).SetEase(Ease::InOutQuad));
  s.Append(t.AnchorMove(hazard, {hazardStart.x, -200}, 0.75f).SetEase(Ease::Linear));
  s.SetLoops(-1, LoopType::Restart);
  _sequence = s;
}

}  // namespace bw
