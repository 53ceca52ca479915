// Starting xdg-open.
#include "platform/desktop/XdgLinkOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"

namespace bw {

std::string FindOnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::string full = dir + "/" + program;
    if (::access(full.c_str(), X_OK) == 0) return full;
  }
  return {};
}

bool XdgLinkOpener::Launch(const std::string& url) {
  const std::string program = FindOnPath(_program);
  if (program.empty()) {
    Log::Warn("LinkOpener", "cannot open " + url + ": " + _program + " was not found");
    return false;
  }
  // Everything the child needs is prepared before fork: after it only async-signal-safe calls are allowed.
  std::vector<char> prog(program.begin(), program.end()), link(url.begin(), url.end());
  prog.push_back('\0');
  link.push_back('\0');
  char* const argv[] = {prog.data(), link.data(), nullptr};
  const pid_t child = ::fork();
  if (child < 0) {
    Log::Warn("LinkOpener", "cannot open " + url + ": fork failed");
    return false;
  }
  if (child == 0) {
    // Fork twice so the opener is adopted by init and never lingers as our zombie.
    if (::fork() != 0) ::_exit(0);
    ::setsid();
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace bw
