// Image: a sprite (or flat colour) on a UI rectangle: simple, nine-slice, tiled, or filled as a bar or a dial.
#pragma once
#include "engine/render/SpriteGraphic.h"

namespace bw {

enum class ImageType { Simple, Sliced, Tiled, Filled };
BW_ENUM_NAMES(ImageType, "Simple", "Sliced", "Tiled", "Filled");
enum class FillMethod { Horizontal, Vertical, Radial360 };
BW_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial360");

class Image : public SpriteGraphic {
 public:
  void Describe(Fields& fields) override {
    SpriteGraphic::Describe(fields);
    fields("imageType", _type);  // "type" names the component in content
    fields("preserveAspect", _preserveAspect);
    fields("fillCenter", _fillCenter);
    fields("fillMethod", _fillMethod);
    fields("fillOrigin", _fillOrigin);
    fields("fillAmount", _fillAmount);
    fields("fillClockwise", _fillClockwise);
    fields("pixelsPerUnitMultiplier", _pixelsPerUnitMultiplier);
  }

  ImageType Type() const { return _type; }
  void SetType(ImageType type) { Set(_type, type); }
  void SetPreserveAspect(bool preserve) { Set(_preserveAspect, preserve); }
  void SetFillCenter(bool fill) { Set(_fillCenter, fill); }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { Set(_fillMethod, method); }
  // Bars: 0 from the left or bottom, 1 from the right or top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { Set(_fillOrigin, origin); }
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { Set(_fillAmount, amount < 0 ? 0.f : amount > 1 ? 1.f : amount); }
  void SetFillClockwise(bool clockwise) { Set(_fillClockwise, clockwise); }
  // Nine-slice borders and tiles are divided by this: 2 draws them at half size.
  void SetPixelsPerUnitMultiplier(float multiplier) { Set(_pixelsPerUnitMultiplier, multiplier); }
  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  void Draw(DrawContext& context) override;

 protected:
  void BuildMesh(Mesh& mesh, const Sprite* sprite) override;
  void OnRectChanged() override { MarkDirty(); }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    MarkDirty();
  }
  ImageType _type = ImageType::Simple;
  bool _preserveAspect = false;
  bool _fillCenter = true;
  FillMethod _fillMethod = FillMethod::Horizontal;
  int _fillOrigin = 0;
  float _fillAmount = 1;
  bool _fillClockwise = true;
  float _pixelsPerUnitMultiplier = 1;
  Rect _builtRect;
};

}  // namespace bw
