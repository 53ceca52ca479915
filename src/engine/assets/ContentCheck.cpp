// The registry of whole-content checks.
#include "engine/assets/ContentCheck.h"

namespace bw {

std::vector<std::pair<std::string, ContentCheckFn>>& ContentChecks() {
  static std::vector<std::pair<std::string, ContentCheckFn>> checks;
  return checks;
}

}  // namespace bw
