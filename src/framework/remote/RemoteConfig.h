// Remote configuration: a downloader that fetches and activates remote values before a list's modules set up;
// settings then read one JSON document per module under module key + "Settings".
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/modules/ModulesManager.h"

namespace bw {

class IRemoteConfigProvider : public Describable {
 public:
  void Describe(Fields&) override {}
  // Calls back once the fetch and the activation have ended, whatever their outcome.
  virtual void FetchConfig(Engine& engine, Callback callback) = 0;
  virtual void Clean() = 0;
  // The value of a key as text, when the fetched configuration holds it.
  virtual std::optional<std::string> Value(const std::string& key) const = 0;

  std::string GetStringValue(const std::string& key) const { return Value(key).value_or(""); }
  bool GetBooleanValue(const std::string& key) const { return GetBooleanValue(key, false); }
  int GetIntegerValue(const std::string& key) const { return GetIntegerValue(key, 0); }
  int64_t GetLongValue(const std::string& key) const { return GetLongValue(key, 0); }
  float GetFloatValue(const std::string& key) const { return GetFloatValue(key, 0); }
  double GetDoubleValue(const std::string& key) const { return GetDoubleValue(key, 0); }
  std::string GetByteArrayValue(const std::string& key) const { return GetStringValue(key); }
  std::string GetStringValue(const std::string& key, const std::string& defaultValue) const {
    return Value(key).value_or(defaultValue);
  }
  bool GetBooleanValue(const std::string& key, bool defaultValue) const;
  // The long value truncated to 32 bits.
  int GetIntegerValue(const std::string& key, int defaultValue) const {
    return static_cast<int>(static_cast<uint32_t>(GetLongValue(key, defaultValue)));
  }
  int64_t GetLongValue(const std::string& key, int64_t defaultValue) const;
  float GetFloatValue(const std::string& key, float defaultValue) const {
    return static_cast<float>(GetDoubleValue(key, defaultValue));
  }
  double GetDoubleValue(const std::string& key, double defaultValue) const;
  std::string GetByteArrayValue(const std::string& key, const std::string& defaultValue) const {
    return GetStringValue(key, defaultValue);
  }
};

// The stand-in for the app-services remote configuration: the values of `remote-config.json` in the data
// folder, a JSON object from key to value. A test can make the fetch fail, stall or answer late.
class FileRemoteConfigProvider : public IRemoteConfigProvider {
 public:
  enum class EBehaviour { Answer, Fail, Stall, Late };
  static constexpr const char* kFileName = "remote-config.json";

  void Describe(Fields& fields) override;
  void FetchConfig(Engine& engine, Callback callback) override;
  void Clean() override {}
  std::optional<std::string> Value(const std::string& key) const override;
  void SetBehaviour(EBehaviour behaviour, double lateSeconds = 2) {
    _behaviour = behaviour;
    _lateSeconds = lateSeconds;
  }
  bool Fetched() const { return _fetched; }

 private:
  void Activate(Engine& engine);

  EBehaviour _behaviour = EBehaviour::Answer;
  double _lateSeconds = 2;
  bool _fetched = false;
  std::map<std::string, std::string> _values;
  std::unique_ptr<Owner> _owner = std::make_unique<Owner>();
};

class RemoteConfig : public Downloader {
 public:
  void Describe(Fields& fields) override { fields("_provider", _provider); }
  void Download(Engine& engine, Callback callback) override;
  void Clean() override;
  IRemoteConfigProvider* Provider() const { return _provider.get(); }
  void SetProvider(std::unique_ptr<IRemoteConfigProvider> provider) { _provider = std::move(provider); }
  std::string GetStringValue(const std::string& key) const { return _provider ? _provider->GetStringValue(key) : ""; }

 private:
  std::unique_ptr<IRemoteConfigProvider> _provider;
};

}  // namespace bw
