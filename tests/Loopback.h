// Whether datagrams reach loopback: a machine cut off from every network may have its loopback down too, and the
// tests that ask a server of their own on it are skipped there.
#pragma once
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bw::test {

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

}  // namespace bw::test

#define BW_SKIP_WITHOUT_LOOPBACK() \
  if (!::bw::test::LoopbackUp()) GTEST_SKIP() << "loopback is down"
