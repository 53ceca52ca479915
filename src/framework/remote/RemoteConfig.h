// Remote configuration: a downloader that fetches and activates remote values before a list's modules set up;
// settings then read one JSON document per module under module key + "Settings".
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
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
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (auto& [key, value] : _values) keys.push_back(key);
    return keys;
  }

 private:
  void Activate(Engine& engine);

  EBehaviour _behaviour = EBehaviour::Answer;
  double _lateSeconds = 2;
  bool _fetched = false;
  std::map<std::string, std::string> _values;
  std::unique_ptr<Owner> _owner = std::make_unique<Owner>();
};

// The app-services remote configuration as the device gives it (here its stand-in over remote-config.json): a
// fetch is served from the cache while the last one is younger than the asked expiration, and the values read
// are those of the last activation.
class AppServicesRemoteConfig : public EngineService {
 public:
  static constexpr int64_t kDefaultCacheExpirationSeconds = 12 * 3600;
  static constexpr bool kMadeOnFirstUse = true;
  explicit AppServicesRemoteConfig(Engine& engine) : _engine(engine) {}
  void Fetch(int64_t cacheExpirationSeconds, Callback done);
  void Activate(Callback done);
  std::optional<std::string> Value(const std::string& key) const;
  FileRemoteConfigProvider& Source() { return _source; }
  int Reads() const { return _reads; }  // how often the document was read, not served from the cache

 private:
  Engine& _engine;
  FileRemoteConfigProvider _source;
  std::optional<double> _fetchedAt;  // real seconds since the engine started
  int _reads = 0;
  std::map<std::string, std::string> _active;
  std::unique_ptr<Owner> _owner = std::make_unique<Owner>();
};

// Fetches, then activates, then calls back, whatever either's outcome, through the app-services configuration.
class AppServicesRemoteConfigProvider : public IRemoteConfigProvider {
 public:
  void Describe(Fields& fields) override {
    fields("_useDefaultCacheDuration", _useDefaultCacheDuration);
    fields("_cacheDuration", _cacheDuration);
  }
  void FetchConfig(Engine& engine, Callback callback) override;
  void Clean() override {}
  std::optional<std::string> Value(const std::string& key) const override;
  void SetCacheDuration(bool useDefault, int32_t seconds) {
    _useDefaultCacheDuration = useDefault;
    _cacheDuration = seconds;
  }

 private:
  bool _useDefaultCacheDuration = true;
  int32_t _cacheDuration = 0;
  AppServicesRemoteConfig* _service = nullptr;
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
