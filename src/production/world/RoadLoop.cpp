// One pass from where the picture starts to the end value, linear, restarted from the start each time: the
// picture repeats itself over that distance, so the jump back cannot be seen.
#include "production/world/RoadLoop.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

namespace bw {

BW_COMPONENT(RoadLoop, "RoadLoop");

void RoadLoop::Start() {
  Object& rect = RectTransform();
  _tween = GetEngine()
               .Service<Tweens>()
               .AnchorMove(rect, {rect.AnchoredPosition().x, _endValue}, _durationValue)
               .SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Restart)
               .SetLink(*this);
}

}  // namespace bw
