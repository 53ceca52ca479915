// Standard Base64 with padding; decoding refuses anything outside the alphabet or with broken padding.
#include "framework/persistence/EncryptionProvider.h"

namespace bw {

// Registers both transforms under their names and gives the Base64 one its two directions: three
// bytes become four characters on the way out, and a group of four characters becomes one to three
// bytes on the way back.
BW_REGISTER_TYPE(IEncryptionProvider, NullEncryptionProvider, "NullEncryptionProvider");
BW_REGISTER_TYPE(IEncryptionProvider, Base64EncryptionProvider, "Base64EncryptionProvider");

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet. '=' gives -1 too, so padding in a wrong place is refused like a
// foreign character.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::string Base64EncryptionProvider::Encrypt(const std::string& value) const {
  std::string out;
  out.reserve((value.size() + 2) / 3 * 4);
  for (size_t i = 0; i < value.size(); i += 3) {
    // The step through uint8_t keeps a byte of 0x80 or more from being sign-extended over its
    // neighbours where char is signed.
    uint32_t n = uint32_t(uint8_t(value[i])) << 16;
    if (i + 1 < value.size()) n |= uint32_t(uint8_t(value[i + 1])) << 8;
    if (i + 2 < value.size()) n |= uint32_t(uint8_t(value[i + 2]));
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < value.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < value.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

std::optional<std::string> Base64EncryptionProvider::Decrypt(const std::string& value) const {
  if (value.size() % 4 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < value.size(); i += 4) {
    const bool last = i + 4 == value.size();
    int s[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = value[i + k];
      // Padding may stand only in the last two places of the last group, and once it has begun
      // nothing but '=' may follow. "QQ==" gives 16, 16, 0, 0, so n is 0x410000 and, with padding
      // 2, only the byte 0x41 ('A') is kept.
      if (c == '=' && last && k >= 2) {
        s[k] = 0;
        ++padding;
      } else if (padding > 0 || (s[k] = Sextet(c)) < 0) {
        return std::nullopt;
      }
    }
    const uint32_t n = (uint32_t(s[0]) << 18) | (uint32_t(s[1]) << 12) | (uint32_t(s[2]) << 6) | uint32_t(s[3]);
    out += char((n >> 16) & 0xFF);
    if (padding < 2) out += char((n >> 8) & 0xFF);
    if (padding < 1) out += char(n & 0xFF);
  }
  return out;
}

}  // namespace bw
