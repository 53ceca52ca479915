// The life-cycle hub.
#include "platform/LifeCycle.h"

namespace bw {

void LifeCycle::SetPaused(bool paused) {
  if (paused == _paused || _quitDelivered) return;
  _paused = paused;
  OnPause.Raise(paused);
}

void LifeCycle::Poll() {
  if (!_quitRequested.load() || _quitDelivered) return;
  _quitDelivered = true;
  OnQuit.Raise();
}

void LifeCycle::Attach(Engine& engine) {
  OnPause.Subscribe(engine, [&engine](bool paused) { engine.Pause(paused); });
  OnQuit.Subscribe(engine, [&engine] { engine.Quit(); });
  // The game's own quit goes the way of the window's, so that the program ends instead of playing on.
  engine.SetQuitRequestHandler([this] { RequestQuit(); });
  OnLowMemory.Subscribe(engine, [&engine] { engine.OnLowMemory.Raise(); });
}

}  // namespace bw
