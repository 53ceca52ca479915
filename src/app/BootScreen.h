// BootScreen: the first screen until the game's own screens arrive: a title, a counter that its button raises
// with a bar that fills, and an information popup, so that a person and the tests can see the engine draw and
// answer touches.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace bw {

class LocalizedText;

class BootScreen : public Component {
 public:
  // Taps that fill the bar once.
  static constexpr int kBarSteps = 10;

  void Describe(Fields& fields) override;
  int Count() const { return _count; }

 private:
  void Start() override;
  void Update() override;
  void Raise();
  void ShowCount();
  void SetPopup(bool open);

  Ref<LocalizedText> _countText;
  Ref<Object> _bar;  // the bar's fill, stretched by its right anchor
  Ref<Object> _popup;
  int _count = 0;
};

}  // namespace bw
