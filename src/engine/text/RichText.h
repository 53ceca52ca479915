// Rich text: the markup of labels (<color>, <size>, <voffset>, <style>, <s>, <sprite>, <link>, <br>) read into runs of
// one format each. Tags may stay unclosed, values may be quoted or not, and a tag it does not know prints as written.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace bw {

class StyleSheet;

struct RichFormat {
  float size = 36;             // in the text's units
  std::optional<Color> color;  // empty: the text's own colour
  Color outlineColor = Color::Hex("#4a2c1a");
  float outlineWidth = 0;
  std::string font;  // empty: the text's own font
  float voffset = 0;
  int link = -1;               // index into RichText::links
  bool strikethrough = false;  // a line drawn through the run, as over a price that no longer holds
  bool operator==(const RichFormat&) const = default;
};

struct RichRun {
  bool sprite = false;
  std::string text;  // the characters, or the sprite's name
  RichFormat format;
  bool tint = false;  // a sprite drawn in the text colour
  std::optional<Color> spriteColor;
};

struct RichText {
  std::vector<RichRun> runs;
  std::vector<std::string> links;

  static RichText Parse(std::string_view source, const RichFormat& base, const StyleSheet* styles);
  // The whole source as one run, markup and all.
  static RichText Plain(std::string_view source, const RichFormat& base);
  // Parse and Plain into this, reusing its runs and strings, so a label read again every frame needs no new room.
  void Read(std::string_view source, const RichFormat& base, const StyleSheet* styles);
  void ReadPlain(std::string_view source, const RichFormat& base);
  // The characters shown, without markup; a sprite reads as U+FFFC.
  std::string PlainText() const;
};

struct TextStyle;
// Applies what a style sets (size relative to baseSize when it is a percentage) onto a format.
void ApplyTextStyle(const TextStyle& style, float baseSize, RichFormat& format);

// "#rgb", "#rrggbb", "#rrggbbaa" or a plain colour name ("red", "white" ...), in either case.
std::optional<Color> ParseTextColor(std::string_view text);

}  // namespace bw
