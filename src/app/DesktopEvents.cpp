// Translating SDL's window, mouse and key events into the game's input and life cycle.
#include "app/DesktopEvents.h"

#include <SDL.h>

#include <string_view>

#include "app/DeveloperConsoleWindow.h"
#include "engine/input/Input.h"
#include "platform/LifeCycle.h"

namespace bw {
namespace {

// The arrows steer where the game takes swipes; every other key is not theirs.
Key Arrow(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      // Callers test for this value, so a key that is no arrow is never sent to the game from the
      // arrow lines.
      return Key::Other;
  }
}

}  // namespace

void DesktopEvents::Pump(int waitMillis, float pixelScale) {
  SDL_Event e;
  // Only the first event may be waited for; the loop then polls, so it drains the queue and
  // returns. A wait that times out leaves got false and the loop does not run.
  bool got = waitMillis > 0 ? SDL_WaitEventTimeout(&e, waitMillis) != 0 : SDL_PollEvent(&e) != 0;
  for (; got; got = SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        _lifeCycle.RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          _minimised = true;
          _lifeCycle.SetPaused(true);
        } else if (_minimised &&
                   (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED)) {
          // Reached only after a minimise or hide seen here, so a shown or maximised event without
          // one does not resume a game that was paused for another reason.
          _minimised = false;
          _lifeCycle.SetPaused(false);
        } else if (e.window.event == SDL_WINDOWEVENT_LEAVE && _mouseDown) {
          // A drag that leaves the window ends there rather than sticking.
          int x, y;
          // A leave event carries no position, so the drag's end point is asked of SDL.
          SDL_GetMouseState(&x, &y);
          _input.PointerUp(0, glm::vec2(x, y) * pixelScale);
          _mouseDown = false;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        _lifeCycle.SetPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        _lifeCycle.SetPaused(false);
        break;
      case SDL_APP_LOWMEMORY:
        _lifeCycle.LowMemory();
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id; they are left out here.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          // The console is asked first. When it takes the press, _mouseDown stays false, so the
          // moves that follow do not drag the game as well.
          if (_console && _console->PointerDown(glm::vec2(e.button.x, e.button.y) * pixelScale)) break;
          _mouseDown = true;
          _input.PointerDown(0, glm::vec2(e.button.x, e.button.y) * pixelScale);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (_console && _console->PointerUp(glm::vec2(e.button.x, e.button.y) * pixelScale)) break;
        // A release after the drag already ended at the window's edge finds _mouseDown false, so
        // the game is not told of a second one.
        if (e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
          _mouseDown = false;
          _input.PointerUp(0, glm::vec2(e.button.x, e.button.y) * pixelScale);
        }
        break;
      case SDL_MOUSEMOTION:
        // The console gets moves without a press too, since hovering needs the position. Its
        // answer can be ignored because _mouseDown guards the game.
        if (_console) _console->PointerMove(glm::vec2(e.motion.x, e.motion.y) * pixelScale);
        if (_mouseDown) _input.PointerMove(0, glm::vec2(e.motion.x, e.motion.y) * pixelScale);
        break;
      case SDL_MOUSEWHEEL: {
        int x, y;
        SDL_GetMouseState(&x, &y);
        // SDL negates the amount when the direction is flipped, so -1.5 flipped becomes 1.5 again.
        // The precise value keeps fractions of a notch.
        const float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
        if (notches != 0) _input.Wheel(notches, glm::vec2(x, y) * pixelScale);
        break;
      }
      case SDL_KEYDOWN:
        // Repeats are left out, or holding the key would open and close the console over and over.
        if (_console && e.key.keysym.sym == SDLK_BACKQUOTE && !e.key.repeat) {
          _console->Toggle();
          break;
        }
        if (_console && e.key.keysym.sym == SDLK_BACKSPACE && _console->KeyPress(Key::Backspace)) break;
        if (_console && e.key.keysym.sym == SDLK_RETURN && _console->KeyPress(Key::Enter)) break;
        if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) _input.KeyDown(Key::Escape);
        if (e.key.keysym.sym == SDLK_AC_BACK && !e.key.repeat) _input.KeyDown(Key::Escape);
        if (const Key arrow = Arrow(e.key.keysym.sym); arrow != Key::Other && !e.key.repeat) _input.KeyDown(arrow);
        // A held backspace or return repeats, as it does in any text box.
        if (e.key.keysym.sym == SDLK_BACKSPACE) {
          // Down and up go together so that each repeat counts as a press of its own; the key-up
          // case therefore has nothing to do for backspace and return.
          _input.KeyDown(Key::Backspace);
          _input.KeyUp(Key::Backspace);
        }
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
          _input.KeyDown(Key::Enter);
          _input.KeyUp(Key::Enter);
        }
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) _input.KeyUp(Key::Escape);
        if (const Key arrow = Arrow(e.key.keysym.sym); arrow != Key::Other) _input.KeyUp(arrow);
        break;
      case SDL_TEXTINPUT:
        // The key that toggles the console also arrives as text, so with a console attached a lone
        // backquote is dropped and is typed neither there nor in the game.
        if (_console && (std::string_view(e.text.text) == "`" || _console->Text(e.text.text))) break;
        _input.TypeText(e.text.text);
        break;
      default:
        break;
    }
  }
}

}  // namespace bw
