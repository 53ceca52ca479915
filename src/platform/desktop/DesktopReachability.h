// Internet reachability on the desktop: some network interface other than loopback is up and has an address.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Reachability.h"

namespace bw {

struct NetworkInterface {
  std::string name;
  bool up = false;
  bool loopback = false;
  bool hasAddress = false;  // an IPv4 or IPv6 address
};

// The decision, apart from the system call so that it can be tested.
Reach ReachFrom(const std::vector<NetworkInterface>& interfaces);
std::vector<NetworkInterface> ListNetworkInterfaces();

class DesktopReachability final : public Reachability {
 public:
  Reach Current() override { return _forced ? *_forced : ReachFrom(ListNetworkInterfaces()); }
  // Lets a test (or the playtest) pretend the network is gone or back; nullopt asks the system again.
  void Force(std::optional<Reach> reach) { _forced = reach; }

 private:
  std::optional<Reach> _forced;
};

}  // namespace bw
