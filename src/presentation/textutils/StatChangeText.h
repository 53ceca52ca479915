// The text of a stat before and after a change: "now > next", the next value coloured when it differs.
#pragma once
#include <string>

namespace bw {

struct StatChangeText {
  // changedHex and sameHex are rrggbb; an empty sameHex leaves an unchanged value in the label's own colour.
  // The colour runs to the end of the text, so no closing tag is needed.
  static std::string Of(const std::string& before, const std::string& after, const std::string& changedHex,
                        const std::string& sameHex = "") {
    const std::string& hex = before == after ? sameHex : changedHex;
    return before + " > " + (hex.empty() ? std::string() : "<color=#" + hex + ">") + after;
  }
};

}  // namespace bw
