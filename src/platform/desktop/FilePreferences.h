// Player preferences kept as one JSON file in the data folder, replaced whole on every save.
#pragma once
#include <map>
#include <variant>

#include "platform/FileSystem.h"
#include "platform/Preferences.h"

namespace bw {

class FilePreferences final : public Preferences {
 public:
  // Past this a file is damaged.
  static constexpr size_t kMaxBytes = size_t{1} << 20;
  // Reads the file now; a damaged one is set aside (with a warning) and the preferences start empty.
  explicit FilePreferences(FileSystem& files, std::string fileName = "preferences.json");
  int GetInt(const std::string& key, int fallback = 0) const override;
  float GetFloat(const std::string& key, float fallback = 0) const override;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const override;
  bool HasKey(const std::string& key) const override { return _values.count(key) > 0; }
  void SetInt(const std::string& key, int value) override { Set(key, value); }
  void SetFloat(const std::string& key, float value) override { Set(key, value); }
  void SetString(const std::string& key, const std::string& value) override { Set(key, value); }
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override;

 private:
  using Value = std::variant<int, float, std::string>;
  void Set(const std::string& key, Value value);
  FileSystem& _files;
  std::string _fileName;
  std::map<std::string, Value> _values;
  bool _dirty = false;
};

}  // namespace bw
