// The spin and the badge's hop.
#include "presentation/motion/AutoRotate.h"

#include "engine/scene/Object.h"

namespace bw {

// Runs an endless spin and an endless hop as looping tweens, started on enable and held by a
// handle so that disabling can kill them.
BW_COMPONENT(AutoRotate, "AutoRotate");
BW_COMPONENT(NotifyIcon, "NotifyIcon");

void AutoRotate::OnEnable() {
  auto& object = GetObject();
  // One second's turn, looped incrementally: each loop goes on from where the last ended.
  _tween = GetEngine()
               .Service<Tweens>()
               .Rotate(object, object.Rotation() + _angularSpeed.z, 1, RotateMode::FastBeyond360)
               .SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Incremental);
}

void NotifyIcon::OnEnable() {
  auto& object = GetObject();
  _originYPos = object.AnchoredPosition().y;
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(object);
  const glm::vec2 rest{object.AnchoredPosition().x, _originYPos};
  // One round lasts 1.85 s: 1.2 s of rest, 0.05 s up and 0.6 s bouncing back.
  sequence.AppendInterval(1.2f);
  sequence.Append(tweens.AnchorMove(object, rest + glm::vec2(0, _jump), 0.05f));
  sequence.Append(tweens.AnchorMove(object, rest, 0.6f).SetEase(Ease::OutBounce));
  sequence.SetLoops(-1);
  Handle<Object> badge(&object);
  const float origin = _originYPos;
  // The tween can be killed when the badge is already gone, hence the handle. Only y is restored,
  // so x keeps its present value.
  sequence.OnKill([badge, origin] {
    if (badge) badge->SetAnchoredPosition({badge->AnchoredPosition().x, origin});
  });
  _tween = sequence;
}

void NotifyIcon::OnDisable() {
  _tween.Kill();
  // The next OnEnable takes the current y as the rest height, so a badge left in mid-hop would
  // climb each time.
  GetObject().SetAnchoredPosition({GetObject().AnchoredPosition().x, _originYPos});
}

}  // namespace bw
