// Opening links on the desktop with xdg-open, started directly with an argument vector (never through a shell).
#pragma once
#include <string>
#include <vector>

#include "platform/LinkOpener.h"

namespace bw {

class XdgLinkOpener final : public LinkOpener {
 public:
  // The program that opens links; a test may point it elsewhere.
  explicit XdgLinkOpener(std::string program = "xdg-open") : _program(std::move(program)) {}

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::string _program;
};

// The full path of a program found on PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace bw
