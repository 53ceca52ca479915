// Save records to bytes and back through their declared fields: MessagePack as one array per record (fields in
// their declared order, which is their key order), and JSON as one object per record (fields by name).
#pragma once
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace bw {

// A number from a file as a field of type T, or nothing when it does not fit: NaN, an infinity, a float beyond
// the type's range, or a fraction for an integer. Such a value is damage; converting it would be undefined.
template <class T>
std::optional<T> FitNumber(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  if constexpr (std::is_integral_v<T>) {
    // Bounds that are powers of two, so that they are exact as doubles.
    const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double start = std::is_signed_v<T> ? -end : 0.0;
    if (value != std::floor(value) || value < start || value >= end) return std::nullopt;
  } else {
    if (std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
  }
  return static_cast<T>(value);
}

std::string EncodeMsgPackRecord(Describable& record);
// Reads one value from the start; bytes after it are ignored. Returns an empty string or why it failed.
std::string DecodeMsgPackRecord(std::string_view bytes, Describable& record);

std::string EncodeJsonRecord(Describable& record);
std::string DecodeJsonRecord(std::string_view text, Describable& record);
// The object-graph form: the record as the single node of {"graph": [...]}.
std::string EncodeJsonGraph(Describable& record);
std::string DecodeJsonGraph(std::string_view text, Describable& record);

}  // namespace bw
