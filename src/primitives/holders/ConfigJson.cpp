// Config structures read and written through the engine's JSON form of declared fields; any problem in a
// holder's data fails the whole rebuild, so no half-read block is ever built.
#include "primitives/holders/ConfigJson.h"

#include <stdexcept>

#include "engine/content/JsonFields.h"

namespace bw {

void ReadConfigJson(const std::string& text, Describable& into) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || text[first] != '{') throw std::runtime_error("config data is not a JSON object");
  auto problems = ReadJson(text, into);
  if (!problems.empty()) throw std::runtime_error(problems.front());
}

std::string WriteConfigJson(Describable& from) { return WriteJson(from); }

}  // namespace bw
