// One network-time exchange over UDP: a 48-byte client request, and the server's transmit time in whole seconds
// since 1900-01-01 UTC. Blocks the calling thread for at most the time-out.
#pragma once
#include <optional>
#include <string>

namespace bw {

// An empty host is no server: nothing is asked and the device's clock stands in.
struct NetworkTimeServer {
  std::string host = "pool.ntp.org";
  int port = 123;
  int timeoutMs = 1000;
};

// The server's seconds, or nothing without a server, after a failed look-up, a socket error or the time-out. Answers
// shorter than 48 bytes, and datagrams from any other peer, are ignored while the wait goes on.
std::optional<double> QueryNetworkTime(const NetworkTimeServer& server);

}  // namespace bw
