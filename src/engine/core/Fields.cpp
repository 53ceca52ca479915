// Default behaviour shared by every field visitor.
#include "engine/core/Fields.h"

#include "engine/core/Log.h"

namespace bw {

void Fields::Invalid(std::string_view name, std::string_view problem) {
  Log::Error("Fields", std::string(name) + ": " + std::string(problem));
}

}  // namespace bw
