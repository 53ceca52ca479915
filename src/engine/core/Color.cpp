// Colour parsing and formatting.
#include "engine/core/Color.h"

#include <cmath>
#include <cstdio>

namespace bw {

// Converts colours between hex text and float channels, accepting digits of either case but
// writing lowercase, with nullopt for malformed text.
std::optional<Color> Color::Parse(std::string_view text) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  unsigned channels[4] = {0, 0, 0, 255};
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Six digits give three passes, leaving alpha at its preset 255: "#ff8000" fills 255, 128, 0.
  for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    int high = digit(text[1 + i * 2]), low = digit(text[2 + i * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = unsigned(high * 16 + low);
  }
  return Color{channels[0] / 255.f, channels[1] / 255.f, channels[2] / 255.f, channels[3] / 255.f};
}

std::string Color::ToHex() const {
  // Clamping first keeps the result within two hex digits; 0.5 gives 127.5, which rounds to 128,
  // "80".
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255.f)); };
  char buffer[10];
  // Compares the rounded byte, so an alpha of 0.999 (254.7, rounded to 255) is omitted too.
  if (byte(a) == 255) {
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", byte(r), byte(g), byte(b));
  } else {
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
  }
  return buffer;
}

}  // namespace bw
