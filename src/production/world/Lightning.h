// Lightning: a one-shot flash of a lightning image, rising and growing, played whenever its object is switched on;
// the object switches itself off when the flash is over.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class Lightning : public UiBehaviour {
 public:
  void Describe(Fields& f) override {
    f.Required("_ligthning", _ligthning);
    f("_translate", _translate);
  }
  void SetImage(Image* image) { _ligthning.Set(image); }

 protected:
  void OnEnable() override;
  void OnDisable() override { _tween.Kill(); }

 private:
  Ref<Image> _ligthning;
  float _translate = 120;
  TweenHandle _tween;
};

}  // namespace bw
