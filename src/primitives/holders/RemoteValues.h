// What the primitives read of remote configuration: one string per key, empty when the key is absent. The
// remote-configuration downloader provides it; settings reach it through their `_remoteConfig` asset.
#pragma once
#include <string>

namespace bw {

class IRemoteStringValues {
 public:
  virtual ~IRemoteStringValues() = default;
  virtual std::string GetStringValue(const std::string& key) = 0;
};

}  // namespace bw
