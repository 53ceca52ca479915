// Opening a web or mail link with the system; only http, https and mailto links are ever handed on.
#pragma once
#include <string>
#include <string_view>

namespace bw {

// Empty when the link may be opened, else why not.
std::string WhyLinkRefused(std::string_view url);

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Opens the link, or refuses it with a warning in the log; true when it was handed to the system.
  bool Open(std::string_view url);

 protected:
  virtual bool Launch(const std::string& url) = 0;
};

}  // namespace bw
