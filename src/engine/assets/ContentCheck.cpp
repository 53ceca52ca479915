// The registries of the content test's set-ups and whole-content checks.
#include "engine/assets/ContentCheck.h"

namespace bw {

std::vector<std::pair<std::string, ContentSetupFn>>& ContentSetups() {
  static std::vector<std::pair<std::string, ContentSetupFn>> setups;
  return setups;
}

std::vector<std::pair<std::string, ContentCheckFn>>& ContentChecks() {
  static std::vector<std::pair<std::string, ContentCheckFn>> checks;
  return checks;
}

}  // namespace bw
