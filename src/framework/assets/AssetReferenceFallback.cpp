// Until the asset store is linked in, content references resolve to nothing and say why; the store's own
// definitions take precedence over these.
#include "engine/assets/Asset.h"

namespace bw {

[[gnu::weak]] Asset* ResolveAssetReference(Engine&, const std::string& address, const std::type_info&,
                                           std::string& error) {
  error = "no asset store to resolve " + address;
  return nullptr;
}

[[gnu::weak]] Object* ResolveObjectPath(Object&, std::string_view) { return nullptr; }

}  // namespace bw
