// DesktopEvents: the window's events as the game sees a phone's: the mouse is the finger, the wheel a vertical
// drag, Escape the back key, minimising pauses, and closing the window quits.
#pragma once

namespace bw {

class DeveloperConsoleWindow;
class Input;
class LifeCycle;

class DesktopEvents {
 public:
  DesktopEvents(Input& input, LifeCycle& lifeCycle) : _input(input), _lifeCycle(lifeCycle) {}
  // Handles every waiting event; waits up to waitMillis for the first one (0: does not wait).
  // pixelScale turns window coordinates into drawable pixels on a high-density display.
  void Pump(int waitMillis, float pixelScale);
  bool Minimised() const { return _minimised; }
  // The developer console, opened and closed with the backquote key, takes the input that falls on it.
  void SetConsole(DeveloperConsoleWindow* console) { _console = console; }

 private:
  Input& _input;
  LifeCycle& _lifeCycle;
  bool _minimised = false;
  bool _mouseDown = false;
  DeveloperConsoleWindow* _console = nullptr;
};

}  // namespace bw
