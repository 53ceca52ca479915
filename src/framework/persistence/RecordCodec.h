// Save records to bytes and back through their declared fields: MessagePack as one array per record (fields in
// their declared order, which is their key order), and JSON as one object per record (fields by name). A record
// that holds none of its fields (another module's, or an empty one) fails to decode like any damage.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace bw {

std::string EncodeMsgPackRecord(Describable& record);
// Reads one value from the start; bytes after it are ignored. Returns an empty string or why it failed.
std::string DecodeMsgPackRecord(std::string_view bytes, Describable& record);

std::string EncodeJsonRecord(Describable& record);
std::string DecodeJsonRecord(std::string_view text, Describable& record);
// The object-graph form: the record as the single node of {"graph": [...]}.
std::string EncodeJsonGraph(Describable& record);
std::string DecodeJsonGraph(std::string_view text, Describable& record);

}  // namespace bw
