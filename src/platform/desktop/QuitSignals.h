// SIGINT and SIGTERM ask the game to quit with a save, through the life-cycle hub.
#pragma once
#include "platform/LifeCycle.h"

namespace bw {

// Routes both signals to lifeCycle.RequestQuit() until the returned guard is destroyed.
class QuitSignals {
 public:
  explicit QuitSignals(LifeCycle& lifeCycle);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;
};

}  // namespace bw
