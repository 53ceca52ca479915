// Named text styles for <style=Name> and for a Text's own style: size, colour, outline and font.
#pragma once
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/core/OrderedMap.h"

namespace bw {

// Every field is optional: an empty text or a negative width leaves the surrounding value alone.
struct TextStyle : Describable {
  std::string size;   // "40", "85%", "1.2em"
  std::string color;  // "#rrggbb" or a colour name
  std::string outlineColor;
  float outlineWidth = -1;     // in the text's units
  std::string font;            // a font address or file name
  bool strikethrough = false;  // set: struck through; a style cannot take a surrounding line away

  void Describe(Fields& fields) override {
    fields("size", size);
    fields("color", color);
    fields("outlineColor", outlineColor);
    fields("outlineWidth", outlineWidth);
    fields("font", font);
    fields("strikethrough", strikethrough);
  }
};

class StyleSheet : public Asset {
 public:
  void Describe(Fields& fields) override { fields("styles", styles); }
  // Style names match in either case.
  const TextStyle* Find(std::string_view name) const;

  OrderedMap<TextStyle> styles;
};

}  // namespace bw
