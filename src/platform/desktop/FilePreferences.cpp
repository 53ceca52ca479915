// Preferences in a JSON file.
#include "platform/desktop/FilePreferences.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/content/InputLimits.h"
#include "engine/core/Log.h"

namespace bw {

using nlohmann::json;

FilePreferences::FilePreferences(FileSystem& files, std::string fileName)
    : _files(files), _fileName(std::move(fileName)) {
  if (!_files.Exists(_fileName)) return;
  auto text = _files.Read(_fileName);
  try {
    if (!text) throw std::runtime_error("it cannot be read");
    // A few hundred bytes in play: a file far larger holds what no game wrote, and would be rewritten whole.
    if (text->size() > kMaxBytes) throw std::runtime_error(std::to_string(text->size()) + " bytes");
    if (JsonNestsDeeperThan(*text, kMaxNesting)) throw std::runtime_error("nested too deep");
    const json doc = json::parse(*text);
    if (!doc.is_object()) throw std::runtime_error("not an object");
    std::string skipped;
    for (const auto& [key, value] : doc.items()) {
      // Only what Set can have written: ints, finite floats and strings; a number beyond its type is damage.
      if (value.is_number_integer() && std::in_range<int>(value.get<int64_t>())) {
        _values[key] = static_cast<int>(value.get<int64_t>());
      } else if (value.is_number_float() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
        _values[key] = static_cast<float>(value.get<double>());
      } else if (value.is_string()) {
        _values[key] = value.get<std::string>();
      } else {
        skipped += " " + key;
      }
    }
    if (!skipped.empty()) Log::Warn("Preferences", _fileName + ": values of no preference type skipped:" + skipped);
  } catch (const std::exception& e) {
    // The file is only ever replaced whole, so this is damage from outside; keep it for a bug report.
    Log::Warn("Preferences", _fileName + " is damaged (" + e.what() + "); starting with empty preferences");
    _files.Move(_fileName, _fileName + ".damaged");
    _values.clear();
  }
}

int FilePreferences::GetInt(const std::string& key, int fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float FilePreferences::GetFloat(const std::string& key, float fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string FilePreferences::GetString(const std::string& key, const std::string& fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

void FilePreferences::Set(const std::string& key, Value value) {
  _values[key] = std::move(value);
  _dirty = true;
}

void FilePreferences::DeleteKey(const std::string& key) {
  if (_values.erase(key)) _dirty = true;
}

void FilePreferences::DeleteAll() {
  _values.clear();
  _dirty = true;
}

bool FilePreferences::Save() {
  if (!_dirty) return true;
  json doc = json::object();
  for (const auto& [key, value] : _values) std::visit([&](const auto& v) { doc[key] = v; }, value);
  // Invalid UTF-8 in a string is replaced rather than losing every other preference.
  if (!_files.Write(_fileName, doc.dump(1, ' ', false, json::error_handler_t::replace))) return false;
  _dirty = false;
  return true;
}

}  // namespace bw
