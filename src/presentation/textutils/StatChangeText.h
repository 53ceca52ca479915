// The text of a stat before and after a change: both values with a drawn arrow between them.
#pragma once
#include <string>

namespace bw {

struct StatChangeText {
  // The font has no arrows, so the arrow is a picture inside the text.
  static constexpr const char* kArrow = " <sprite name=Icon_StatArrow> ";
  // The new value takes `changedHex` (rrggbb) only when it differs from the old one.
  static std::string Of(const std::string& before, const std::string& after, const std::string& changedHex) {
    if (before == after) return before + kArrow + after;
    return before + kArrow + "<color=#" + changedHex + ">" + after + "</color>";
  }
};

}  // namespace bw
