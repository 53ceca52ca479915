// Player preferences: a persistent store of integers, floats and strings by key.
#pragma once
#include <string>

namespace bw {

class Preferences {
 public:
  virtual ~Preferences() = default;
  // A missing key, or one holding another type, gives the fallback.
  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual float GetFloat(const std::string& key, float fallback = 0) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = {}) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Writes the changes to storage; false (after logging why) when the write failed.
  virtual bool Save() = 0;
};

}  // namespace bw
