// Signal handlers that only set an atomic flag, the one thing a handler may safely do.
#include "platform/desktop/QuitSignals.h"

#include <signal.h>

#include <atomic>

namespace bw {

namespace {
std::atomic<LifeCycle*> target{nullptr};
struct sigaction previousInt {
}, previousTerm{};

void OnSignal(int) {
  if (LifeCycle* lc = target.load()) lc->RequestQuit();
}
}  // namespace

QuitSignals::QuitSignals(LifeCycle& lifeCycle) {
  target.store(&lifeCycle);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInt);
  sigaction(SIGTERM, &action, &previousTerm);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
  target.store(nullptr);
}

}  // namespace bw
