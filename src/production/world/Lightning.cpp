// The rise and the growth last 0.4 s; the flash inside them is 0.06 s up, 0.24 s held and 0.1 s down.
#include "production/world/Lightning.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

namespace bw {

BW_COMPONENT(Lightning, "Lightning");

void Lightning::OnEnable() {
  Image* image = _ligthning.Get();
  if (!image) return;
  _tween.Kill();
  Object& rect = image->GetObject();
  rect.SetAnchoredPosition({0, 0});
  rect.SetLocalScale({0, 0});
  image->SetAlpha(0);
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  sequence.Append(tweens.AnchorMove(rect, {0, _translate}, 0.4f).SetEase(Ease::Linear));
  sequence.Join(tweens.Scale(rect, 1.f, 0.4f));
  sequence.Join(tweens.Fade(*image, 1.f, 0.06f));
  sequence.Insert(0.3f, tweens.Fade(*image, 0.f, 0.1f));
  sequence.OnComplete([this] {
    _tween.Reset();
    GetObject().SetActive(false);
  });
  _tween = sequence;
}

}  // namespace bw
