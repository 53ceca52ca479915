// TrafficLights: the road's traffic-light strip, a sprite that the road sizes to its lanes and a layout panel
// that holds one traffic-light panel for every third lane.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace bw {

class TrafficLights : public Component {
 public:
  void Describe(Fields& f) override {
    f.Required("_spriteRenderer", _spriteRenderer);
    f.Required("_layoutPanel", _layoutPanel);
  }
  SpriteRenderer* GetSpriteRenderer() const { return _spriteRenderer.Get(); }
  Object* LayoutPanel() const { return _layoutPanel.Get(); }
  void SetParts(SpriteRenderer* sprite, Object* layoutPanel) {
    _spriteRenderer.Set(sprite);
    _layoutPanel.Set(layoutPanel);
  }

 private:
  Ref<SpriteRenderer> _spriteRenderer;
  Ref<Object> _layoutPanel;
};

}  // namespace bw
