// The link policy shared by every platform.
#include "platform/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace bw {

// Judges a link by its text alone, without asking the system or the network, and passes only an
// accepted one on to the platform's Launch. The empty string means accepted, so Open tests the
// reason for emptiness and logs it otherwise.
std::string WhyLinkRefused(std::string_view url) {
  if (url.empty()) return "the link is empty";
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "the link holds a space or control character";
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return "the link has no scheme";
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') return "the web link has no host";
    return {};
  }
  if (scheme == "mailto") return rest.empty() ? "the mail link has no address" : std::string();
  return "the scheme '" + scheme + "' is not opened";
}

bool LinkOpener::Open(std::string_view url) {
  if (std::string why = WhyLinkRefused(url); !why.empty()) {
    Log::Warn("LinkOpener", "refused " + std::string(url.substr(0, 200)) + ": " + why);
    return false;
  }
  return Launch(std::string(url));
}

}  // namespace bw
