// The fatal message through SDL's message box, which needs no initialised video.
#include "app/FatalError.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace bw {
namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

void ShowFatalError(const std::string& title, const std::string& reason) {
  std::cerr << "brasswick: " << reason << std::endl;
  // A driver that draws nowhere has no one to read the box.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return;
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), reason.c_str(), nullptr);
}

}  // namespace bw
