// Reading the network interfaces.
#include "platform/desktop/DesktopReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <map>

namespace bw {

// One usable interface is enough, and an empty list means not reachable.
Reach ReachFrom(const std::vector<NetworkInterface>& interfaces) {
  for (const auto& i : interfaces)
    if (i.up && !i.loopback && i.hasAddress) return Reach::ViaLocalArea;
  return Reach::NotReachable;
}

std::vector<NetworkInterface> ListNetworkInterfaces() {
  ifaddrs* list = nullptr;
  // A failed query gives an empty list, which ReachFrom takes as no network.
  if (getifaddrs(&list) != 0) return {};
  // getifaddrs gives one entry per address; merge them per interface.
  std::map<std::string, NetworkInterface> byName;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // The first entry of a name creates a record with all flags false, and later ones only switch
    // flags on, so their order does not matter.
    NetworkInterface& i = byName[a->ifa_name];
    i.name = a->ifa_name;
    i.up = i.up || ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING));
    i.loopback = i.loopback || (a->ifa_flags & IFF_LOOPBACK);
    // An entry may carry no address at all, hence the null test.
    if (a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6)) i.hasAddress = true;
  }
  freeifaddrs(list);
  std::vector<NetworkInterface> out;
  for (auto& [name, i] : byName) out.push_back(i);
  return out;
}

}  // namespace bw
