// The application's life cycle as the device reports it: pause and resume (strictly alternating), quit (once)
// and low memory. The app attaches it to its engine; signals and window events feed it.
#pragma once
#include <atomic>

#include "engine/core/Event.h"
#include "engine/scene/Engine.h"

namespace bw {

class LifeCycle : public Owner {
 public:
  // Pause and resume notices; a repeated one is dropped so the engine sees them alternate.
  void SetPaused(bool paused);
  bool Paused() const { return _paused; }
  // Safe from any thread and from a signal handler; delivered by the next Poll.
  void RequestQuit() { _quitRequested.store(true); }
  bool QuitRequested() const { return _quitRequested.load(); }
  // Delivers a pending quit once (on the main thread, before anything is destroyed).
  void Poll();
  void LowMemory() { OnLowMemory.Raise(); }

  // Forwards every notice to the engine's Pause, Quit and low-memory event, for as long as the engine lives.
  void Attach(Engine& engine);

  Event<bool> OnPause;
  Event<> OnQuit;
  Event<> OnLowMemory;

 private:
  bool _paused = false;
  bool _quitDelivered = false;
  std::atomic<bool> _quitRequested{false};
};

}  // namespace bw
