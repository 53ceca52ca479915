// Material: a named look that a graphic may be drawn with, chosen per graphic: grey, an outline, a blend mode, and
// named colours and numbers that effects set. "_BlendColor" is laid over the part of the picture that the four
// "_BlendOffset" fractions of its bounds mark out; "_ShineLocation" between 0 and 1 draws a light band across it
// there ("_ShineColor", "_ShineWidth" as a fraction of its width, "_ShineAngle" in degrees). The material is shared
// by every graphic that uses it; an effect that animates one graphic alone draws with a Copy.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/DrawList.h"

namespace bw {

BW_ENUM_NAMES(BlendMode, "Alpha", "Additive", "Multiply");

class Material : public Asset {
 public:
  void Describe(Fields& fields) override {
    fields("grey", _grey);
    fields("outlineColor", _outlineColor);
    fields("outlineWidth", _outlineWidth);
    fields("blend", _blend);
    fields("colors", _colors);
    fields("floats", _floats);
  }
  bool Grey() const { return _grey; }
  void SetGrey(bool grey) { _grey = grey; }
  Color OutlineColor() const { return _outlineColor; }
  float OutlineWidth() const { return _outlineWidth; }
  void SetOutline(Color color, float width) {
    _outlineColor = color;
    _outlineWidth = width;
  }
  BlendMode Blend() const { return _blend; }
  void SetBlend(BlendMode blend) { _blend = blend; }

  bool HasColor(const std::string& name) const { return _colors.Find(name) != nullptr; }
  Color GetColor(const std::string& name, Color fallback = {}) const {
    const Color* found = _colors.Find(name);
    return found ? *found : fallback;
  }
  void SetColor(const std::string& name, Color color) { _colors[name] = color; }
  float GetFloat(const std::string& name, float fallback = 0) const {
    const float* found = _floats.Find(name);
    return found ? *found : fallback;
  }
  void SetFloat(const std::string& name, float value) { _floats[name] = value; }
  bool HasFloat(const std::string& name) const { return _floats.Find(name) != nullptr; }
  // The same look, owned by the caller and belonging to no store.
  std::unique_ptr<Material> Copy() const {
    auto copy = std::make_unique<Material>();
    copy->_grey = _grey;
    copy->_outlineColor = _outlineColor;
    copy->_outlineWidth = _outlineWidth;
    copy->_blend = _blend;
    copy->_colors = _colors;
    copy->_floats = _floats;
    return copy;
  }

 private:
  bool _grey = false;
  Color _outlineColor = Color::Hex("#4a2c1a");
  float _outlineWidth = 0;
  BlendMode _blend = BlendMode::Alpha;
  OrderedMap<Color> _colors;
  OrderedMap<float> _floats;
};

}  // namespace bw
