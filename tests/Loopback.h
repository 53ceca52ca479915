// Whether datagrams reach loopback: a machine cut off from every network may have its loopback down too, and the
// tests that ask a server of their own on it are skipped there. And a time server of their own there.
#pragma once
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace bw::test {

// A datagram socket bound to a free port of 127.0.0.1; the port is written to port.
inline int BindLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t size = sizeof(address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  return fd;
}

inline bool LoopbackUp() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  const bool up = ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
                  ::sendto(fd, "", 0, 0, reinterpret_cast<sockaddr*>(&address), size) == 0;
  ::close(fd);
  return up;
}

// A time server on 127.0.0.1 that can stay silent, and that precedes its answer with noise.
class LoopbackTimeServer final {
 public:
  LoopbackTimeServer() {
    _fd = BindLoopback(_port);
    _thread = std::thread([this] { Serve(); });
  }
  ~LoopbackTimeServer() {
    _stop = true;
    _thread.join();
    ::close(_fd);
  }
  int Port() const { return _port; }
  std::atomic<bool> answering{true};
  std::atomic<int> requests{0};
  std::atomic<uint32_t> seconds{0xE8000000};

 private:
  void Serve() {
    while (!_stop) {
      pollfd p{_fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      uint8_t request[64];
      sockaddr_in client{};
      socklen_t size = sizeof(client);
      const ssize_t n = ::recvfrom(_fd, request, sizeof(request), 0, reinterpret_cast<sockaddr*>(&client), &size);
      if (n != 48 || request[0] != 0x1B) continue;
      ++requests;
      if (!answering) continue;
      uint8_t answer[48] = {0x1C};
      // A short answer, then a whole one from another peer: both must be ignored.
      ::sendto(_fd, answer, 20, 0, reinterpret_cast<sockaddr*>(&client), size);
      const int other = ::socket(AF_INET, SOCK_DGRAM, 0);
      answer[40] = 0x01;
      ::sendto(other, answer, 48, 0, reinterpret_cast<sockaddr*>(&client), size);
      ::close(other);
      const uint32_t s = seconds;
      for (int i = 0; i < 4; ++i) answer[40 + i] = static_cast<uint8_t>(s >> (24 - 8 * i));
      ::sendto(_fd, answer, 48, 0, reinterpret_cast<sockaddr*>(&client), size);
    }
  }
  int _fd;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _thread;
};

}  // namespace bw::test

#define BW_SKIP_WITHOUT_LOOPBACK() \
  if (!::bw::test::LoopbackUp()) GTEST_SKIP() << "loopback is down"
