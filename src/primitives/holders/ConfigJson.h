// Reads and writes a config structure's declared fields as the JSON object that a {type, data} holder carries.
#pragma once
#include <string>

#include "engine/core/Fields.h"

namespace bw {

// Fills into from a JSON object: members match fields by name, absent ones keep their zero value, unknown
// ones are ignored. Throws std::runtime_error for text that is not a JSON object or a member of the wrong kind.
void ReadConfigJson(const std::string& text, Describable& into);
std::string WriteConfigJson(Describable& from);

}  // namespace bw
