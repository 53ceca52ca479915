// The network-time exchange on POSIX sockets.
#include "platform/NetworkTime.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace bw {

namespace {
struct Socket {
  int fd = -1;
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

std::optional<double> QueryNetworkTime(const NetworkTimeServer& server) {
  if (server.host.empty()) return std::nullopt;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(server.port);
  if (::getaddrinfo(server.host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return std::nullopt;
  sockaddr_in peer{};
  std::memcpy(&peer, found->ai_addr, sizeof(peer));
  ::freeaddrinfo(found);

  Socket s;
  s.fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (s.fd < 0) return std::nullopt;
  std::array<uint8_t, 48> request{};
  request[0] = 0x1B;  // leap indicator 0, version 3, client mode
  if (::sendto(s.fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&peer), sizeof(peer)) !=
      static_cast<ssize_t>(request.size()))
    return std::nullopt;

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(server.timeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd waiting{s.fd, POLLIN, 0};
    if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
    std::array<uint8_t, 64> answer{};
    sockaddr_in from{};
    socklen_t fromSize = sizeof(from);
    const ssize_t n = ::recvfrom(s.fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
    // Only a whole answer from the server we asked counts; anything else is noise on our port.
    if (n < 48 || from.sin_addr.s_addr != peer.sin_addr.s_addr || from.sin_port != peer.sin_port) continue;
    const uint32_t seconds = (uint32_t(answer[40]) << 24) | (uint32_t(answer[41]) << 16) | (uint32_t(answer[42]) << 8) |
                             uint32_t(answer[43]);
    // The count wraps in February 2036: a count without its top bit is of the era that began then. Zero is a
    // server that does not know the time.
    constexpr double kEra = 4294967296.0;
    if (seconds == 0) return 0.0;
    return static_cast<double>(seconds) + ((seconds & 0x80000000u) ? 0.0 : kEra);
  }
}

}  // namespace bw
