// Input: touches, keys, the wheel and the accelerometer as the game reads them each frame. The window and the
// playtest feed raw events; a press and its release never land in the same frame.
#pragma once
#include <deque>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Engine.h"

namespace bw {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  glm::vec2 position{0, 0};       // window pixels, y down
  glm::vec2 delta{0, 0};          // movement since the last frame
  glm::vec2 startPosition{0, 0};  // where it went down
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, A, Space, Enter, Backspace, Tab, Left, Right, Up, Down, Backquote, Other };

class Input : public EngineService {
 public:
  explicit Input(Engine&) {}
  // The engine's input, added on first use.
  static constexpr bool kMadeOnFirstUse = true;

  // The pointer the wheel's stand-in drag uses; the mouse is pointer 0.
  static constexpr int kWheelPointer = 1000;
  // Window pixels that one wheel notch drags.
  static constexpr float kWheelDragPixels = 80;

  // --- fed by the window and the playtest; applied at the start of the next frame
  void PointerDown(int id, glm::vec2 position);
  void PointerMove(int id, glm::vec2 position);
  void PointerUp(int id, glm::vec2 position);
  void KeyDown(Key key);
  void KeyUp(Key key);
  // Notches, positive away from the user; stands in for a vertical drag at the position.
  void Wheel(float notches, glm::vec2 position);
  void SetAcceleration(glm::vec3 acceleration) { _acceleration = acceleration; }

  // --- read by the game
  const std::vector<Touch>& Touches() const { return _touches; }
  int TouchCount() const { return static_cast<int>(_touches.size()); }
  const Touch* FindTouch(int id) const;
  bool GetKeyDown(Key key) const;  // went down this frame
  bool GetKey(Key key) const;      // held
  // Escape, or A (the back key of the phone) unless a text input has focus, where A is a letter. While an
  // overlay holds the back key, only that overlay sees it, so the screens below it stay as they are.
  bool BackPressed() const { return !_backFocus.Get() && BackKeyDown(); }
  bool BackPressed(const Owner& owner) const { return _backFocus.Get() == &owner && BackKeyDown(); }
  // The overlay that takes the back key from everything else; at most one at a time, gone with its owner.
  void SetBackFocus(Owner* owner) { _backFocus.Reset(owner); }
  // Text typed since the last frame, UTF-8 (the window's text events, a scripted line).
  void TypeText(std::string text);
  const std::string& TypedText() const { return _typed; }
  // The text input that takes the keyboard; at most one at a time, gone with its owner.
  void SetTextFocus(Owner* owner) { _textFocus.Reset(owner); }
  bool HasTextFocus() const { return _textFocus.Get() != nullptr; }
  bool HasTextFocus(const Owner& owner) const { return _textFocus.Get() == &owner; }
  float WheelDelta() const { return _wheel; }  // notches this frame
  glm::vec2 WheelPosition() const { return _wheelPosition; }
  glm::vec3 Acceleration() const { return _acceleration; }  // zero on the desktop
  // Raw events not yet applied (a scripted tap waits for its release to be seen).
  bool Pending() const { return !_queue.empty(); }

  void Frame(FramePhase phase) override;

 private:
  enum class Kind { Down, Move, Up, KeyDown, KeyUp, Wheel, Text };
  struct Raw {
    Kind kind;
    int id;  // pointer id, or the key
    glm::vec2 position;
    float amount = 0;
    std::string text;
  };
  void Apply();
  Touch* Find(int id);
  bool BackKeyDown() const { return GetKeyDown(Key::Escape) || (GetKeyDown(Key::A) && !HasTextFocus()); }

  std::deque<Raw> _queue;
  std::vector<Touch> _touches;
  std::vector<bool> _held = std::vector<bool>(static_cast<size_t>(Key::Other) + 1, false);
  std::vector<bool> _down = std::vector<bool>(static_cast<size_t>(Key::Other) + 1, false);
  float _wheel = 0;
  std::string _typed;
  Handle<Owner> _textFocus;
  Handle<Owner> _backFocus;
  glm::vec2 _wheelPosition{0, 0};
  glm::vec3 _acceleration{0, 0, 0};
};

}  // namespace bw
