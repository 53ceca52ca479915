// MessagePack form of declared fields, for saves. Named records are maps from field name to value; positional
// records are arrays with one element per field in declaration order, the form the save writers use.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/content/InputLimits.h"
#include "engine/core/Fields.h"

namespace bw {

enum class MsgPackLayout { Named, Positional };

// Integers in their shortest form, doubles as 64-bit floats, floats as 32-bit ones, a null member as nil.
std::vector<uint8_t> WriteMsgPack(Describable& value, MsgPackLayout layout = MsgPackLayout::Named);
// A record held by pointer: nil when there is none.
inline std::vector<uint8_t> WriteMsgPack(Describable* value, MsgPackLayout layout = MsgPackLayout::Named) {
  return value ? WriteMsgPack(*value, layout) : std::vector<uint8_t>{0xc0};
}
// Reads one value from the start of bytes (anything after it is ignored). Fields missing from the data keep
// their values and unknown ones are skipped; a nil record leaves into as it was. Returns the problems; known
// counts the record's own fields that the data holds. Nesting deeper than kMaxNesting is a problem.
std::vector<std::string> ReadMsgPack(std::span<const uint8_t> bytes, Describable& into,
                                     MsgPackLayout layout = MsgPackLayout::Named, bool* wasNil = nullptr,
                                     size_t* known = nullptr);

}  // namespace bw
