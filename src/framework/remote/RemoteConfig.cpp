// The remote-configuration downloader and its local stand-in.
#include "framework/remote/RemoteConfig.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/content/InputLimits.h"
#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "framework/context/FrameworkContext.h"

namespace bw {

// Fetches a JSON document of key-value settings and answers typed reads from it. RemoteConfig
// hands a download to its provider; the app-services one goes through an engine service that first
// fetches, from the file or its cache, and then activates, copying the fetched values into the map
// that reads use. Typed getters share one virtual text lookup and convert its result. A fetch that
// brings nothing usable still calls back, except in the stalling mode, and leaves earlier values
// in place.
BW_REGISTER_TYPE(Asset, RemoteConfig, "RemoteConfig");
BW_REGISTER_TYPE(IRemoteConfigProvider, AppServicesRemoteConfigProvider, "AppServicesRemoteConfigProvider");
BW_REGISTER_TYPE(IRemoteConfigProvider, FileRemoteConfigProvider, "FileRemoteConfigProvider");
BW_ENUM_NAMES(FileRemoteConfigProvider::EBehaviour, "Answer", "Fail", "Stall", "Late")

bool IRemoteConfigProvider::GetBooleanValue(const std::string& key, bool defaultValue) const {
  const auto value = Value(key);
  if (!value) return defaultValue;
  // The default serves missing keys only: a present "yes" or "True" reads as false even when the
  // default is true.
  return *value == "true" || *value == "1";
}

int64_t IRemoteConfigProvider::GetLongValue(const std::string& key, int64_t defaultValue) const {
  const auto value = Value(key);
  if (!value) return defaultValue;
  double number = 0;
  // Parsed as a double and then truncated, so "12.9" gives 12 and "1e3" gives 1000; text that
  // starts with no number gives 0, not the default.
  auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
  if (error != std::errc()) return 0;
  return static_cast<int64_t>(number);
}

double IRemoteConfigProvider::GetDoubleValue(const std::string& key, double defaultValue) const {
  const auto value = Value(key);
  if (!value) return defaultValue;
  double number = 0;
  auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
  return error == std::errc() ? number : 0;
}

void FileRemoteConfigProvider::Describe(Fields& fields) {
  fields("_behaviour", _behaviour);
  fields("_lateSeconds", _lateSeconds);
}

std::optional<std::string> FileRemoteConfigProvider::Value(const std::string& key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

void FileRemoteConfigProvider::FetchConfig(Engine& engine, Callback callback) {
  Log::Notice("FileRemoteConfigProvider", std::string("remote configuration stand-in: reading ") + kFileName);
  switch (_behaviour) {
    case EBehaviour::Stall:
      return;  // never calls back: the load waits, as with a hanging service
    case EBehaviour::Fail:
      // Posted rather than called directly, so the caller never gets its answer inside
      // FetchConfig; the watch drops it if the provider has died meanwhile.
      engine.Post([callback, watch = _owner->Watch()] {
        if (watch.Alive()) callback();
      });
      return;
    case EBehaviour::Late:
      // The delay runs on _owner and ends with it, so this callback needs no watch of its own.
      engine.Service<Routines>().Delay(
          *_owner, _lateSeconds,
          [this, &engine, callback] {
            Activate(engine);
            callback();
          },
          TimeKind::Real);
      return;
    case EBehaviour::Answer:
      engine.Post([this, &engine, callback, watch = _owner->Watch()] {
        if (!watch.Alive()) return;
        Activate(engine);
        callback();
      });
      return;
  }
}

void FileRemoteConfigProvider::Activate(Engine& engine) {
  auto* context = engine.TryService<FrameworkContext>();
  const auto text = context ? context->Files().Read(kFileName) : std::nullopt;
  if (!text) return;  // no document: every reader keeps its authored settings
  try {
    if (JsonNestsDeeperThan(*text, kMaxNesting)) throw std::runtime_error("the document is nested too deep");
    const auto json = nlohmann::json::parse(*text);
    if (!json.is_object()) throw std::runtime_error("the document is not a JSON object");
    // Filled aside and moved in only when the whole document has been read, so an exception midway
    // leaves _values untouched.
    std::map<std::string, std::string> values;
    // A string is kept without its quotes and anything else as JSON text: true becomes "true", 3
    // becomes "3", and a nested object stays a document that a reader can parse.
    for (auto& [key, value] : json.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    _values = std::move(values);
    _fetched = true;
  } catch (const std::exception& e) {
    Log::Warn("FileRemoteConfigProvider",
              std::string(kFileName) + " is unusable, the fetched values stay: " + e.what());
  }
}

void AppServicesRemoteConfig::Fetch(int64_t cacheExpirationSeconds, Callback done) {
  const double now = _engine.GetTime().realtimeSinceStartup;
  // With an expiration of 60, a fetch stamped at second 10 serves requests until second 70; an
  // expiration of 0 reads the source every time.
  if (_fetchedAt && now - *_fetchedAt < static_cast<double>(cacheExpirationSeconds)) {
    _engine.Post([done, watch = _owner->Watch()] {
      if (watch.Alive()) done();
    });
    return;
  }
  ++_reads;
  _source.FetchConfig(_engine, [this, now, done] {
    // Until the source has read a document once, no time is stamped and the next Fetch tries
    // again. The stamp is the moment of the request, so a late answer has already aged by its
    // delay.
    if (_source.Fetched()) _fetchedAt = now;
    done();
  });
}

void AppServicesRemoteConfig::Activate(Callback done) {
  for (const auto& key : _source.Keys())
    if (auto value = _source.Value(key)) _active[key] = *value;
  _engine.Post([done, watch = _owner->Watch()] {
    if (watch.Alive()) done();
  });
}

std::optional<std::string> AppServicesRemoteConfig::Value(const std::string& key) const {
  auto it = _active.find(key);
  if (it == _active.end()) return std::nullopt;
  return it->second;
}

void AppServicesRemoteConfigProvider::FetchConfig(Engine& engine, Callback callback) {
  _service = &engine.Service<AppServicesRemoteConfig>();
  const int64_t expiration =
      _useDefaultCacheDuration ? AppServicesRemoteConfig::kDefaultCacheExpirationSeconds : _cacheDuration;
  // The local pointer lets the callback reach the engine's service without capturing this
  // provider.
  AppServicesRemoteConfig* service = _service;
  service->Fetch(expiration, [service, callback] { service->Activate(callback); });
}

std::optional<std::string> AppServicesRemoteConfigProvider::Value(const std::string& key) const {
  // Before the first FetchConfig there is no service, so readers get their defaults.
  return _service ? _service->Value(key) : std::nullopt;
}

void RemoteConfig::Download(Engine& engine, Callback callback) {
  if (!_provider) {
    callback();
    return;
  }
  _provider->FetchConfig(engine, std::move(callback));
}

void RemoteConfig::Clean() {
  if (_provider) _provider->Clean();
}

}  // namespace bw
