// UIBlendColor: a colour laid over part of a graphic through its material, and the tweens that move it. The
// material is the graphic's own and shared with every graphic drawn with it.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/render/SpriteGraphic.h"
#include "engine/tween/Tween.h"

namespace bw {

class UIBlendColor : public Component {
 public:
  void Describe(Fields& fields) override {
    fields.Required("_graphic", _graphic);
    fields("_blendColor", _blendColor);
    fields("_blendOffsetMinX", _blendOffsetMinX);
    fields("_blendOffsetMaxX", _blendOffsetMaxX);
    fields("_blendOffsetMinY", _blendOffsetMinY);
    fields("_blendOffsetMaxY", _blendOffsetMaxY);
  }
  Color BlendColor() const { return _blendColor; }
  // A different colour is stored and pushed; the same one does nothing.
  void SetBlendColor(Color color);
  void SetGraphic(SpriteGraphic* graphic) { _graphic.Set(graphic); }

  // Each pushes its value into the material.
  virtual void SetBlendColor();
  virtual void SetBlendOffsetMinX();
  virtual void SetBlendOffsetMaxX();
  virtual void SetBlendOffsetMinY();
  virtual void SetBlendOffsetMaxY();

 protected:
  void Awake() override;

 private:
  Material* GetMaterial() const { return _graphic ? _graphic->GetMaterial() : nullptr; }
  void Push(const char* name, float value);
  Ref<SpriteGraphic> _graphic;
  Color _blendColor{1, 1, 1, 0};
  float _blendOffsetMinX = 0, _blendOffsetMaxX = 1, _blendOffsetMinY = 0, _blendOffsetMaxY = 1;
};

// The blend laid over the graphic as it is, in its own colour.
class UINormalBlendColor : public UIBlendColor {};

struct UIBlendColorExtensions {
  // The blend colour from where it is to another.
  static Tween& DOBlendColor(UIBlendColor& blender, Color to, float duration);
  // Only the blend colour's alpha; its red, green and blue stay as they were at the start.
  static Tween& DOBlendFade(UIBlendColor& blender, float to, float duration);
};

}  // namespace bw
