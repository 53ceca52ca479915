// Input: the raw event queue and its frame-by-frame application.
#include "engine/input/Input.h"

#include <algorithm>

namespace bw {

// Feeding calls only append to a queue; Frame drains it into the touch, key, wheel and text state
// at the Begin phase, and the getters read that state unchanged until the next Begin. Apply stops
// early when an event would hide an earlier one from the game, so a burst of input spreads over
// several frames in its original order.
void Input::PointerDown(int id, glm::vec2 position) { _queue.push_back({Kind::Down, id, position}); }
void Input::PointerMove(int id, glm::vec2 position) { _queue.push_back({Kind::Move, id, position}); }
void Input::PointerUp(int id, glm::vec2 position) { _queue.push_back({Kind::Up, id, position}); }
void Input::KeyDown(Key key) { _queue.push_back({Kind::KeyDown, static_cast<int>(key), {}}); }
void Input::KeyUp(Key key) { _queue.push_back({Kind::KeyUp, static_cast<int>(key), {}}); }

void Input::TypeText(std::string text) {
  if (!text.empty()) _queue.push_back({Kind::Text, 0, {}, 0, std::move(text)});
}

void Input::Wheel(float notches, glm::vec2 position) {
  const glm::vec2 offset{0, notches * kWheelDragPixels};
  // Notches that arrive before their drag has started lengthen that drag instead of queueing another.
  const size_t n = _queue.size();
  // Matches an untouched Wheel, Down, Move, Up group at the end of the queue. Two single notches
  // at y 300 leave one group with amount 2 and its Move and Up at y 460; the second call's own
  // position is not used.
  if (n >= 4 && _queue[n - 1].kind == Kind::Up && _queue[n - 1].id == kWheelPointer &&
      _queue[n - 2].kind == Kind::Move && _queue[n - 4].kind == Kind::Wheel) {
    _queue[n - 4].amount += notches;
    _queue[n - 2].position += offset;
    _queue[n - 1].position += offset;
    return;
  }
  _queue.push_back({Kind::Wheel, 0, position, notches});
  _queue.push_back({Kind::Down, kWheelPointer, position});
  _queue.push_back({Kind::Move, kWheelPointer, position + offset});
  _queue.push_back({Kind::Up, kWheelPointer, position + offset});
}

// The pointer leads into the touch list, so don't keep it past the next Begin phase.
const Touch* Input::FindTouch(int id) const {
  for (auto& t : _touches)
    if (t.id == id) return &t;
  return nullptr;
}

Touch* Input::Find(int id) {
  for (auto& t : _touches)
    if (t.id == id) return &t;
  return nullptr;
}

bool Input::GetKeyDown(Key key) const { return _down.at(static_cast<size_t>(key)); }
bool Input::GetKey(Key key) const { return _held.at(static_cast<size_t>(key)); }

void Input::Frame(FramePhase phase) {
  if (phase == FramePhase::Begin) Apply();
}

void Input::Apply() {
  // An ended touch stays listed for one whole frame, so the game can see the release before it
  // goes.
  std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.delta = {0, 0};
  }
  std::fill(_down.begin(), _down.end(), false);
  _wheel = 0;
  _typed.clear();

  // Each pointer and key changes state at most once a frame (moves coalesce); the first event that would
  // change one a second time waits, with everything after it, for the next frame.
  std::vector<int> changed, moved;
  auto has = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  // Keys share the changed list with pointers, so key k is stored as -1000000 - k: key 0 gives
  // -1000000, key 3 gives -1000003. Pointer ids must stay above that range.
  const int keyBase = -1000000;
  while (!_queue.empty()) {
    const Raw e = _queue.front();
    if (e.kind == Kind::Down || e.kind == Kind::Up || e.kind == Kind::Move) {
      // Leaving the loop before the pop keeps this event at the front for the next frame.
      if (has(changed, e.id)) break;
      // A release also waits after a move, so Moved is not overwritten by Ended. A wheel drag
      // therefore takes three frames: Down, Move, Up.
      if (e.kind != Kind::Move && has(moved, e.id)) break;
    } else if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) {
      if (has(changed, keyBase - e.id)) break;
    } else if (e.kind == Kind::Text) {
      // Text and keys keep their order: a backspace after a letter takes that letter.
      if (!changed.empty() && std::any_of(changed.begin(), changed.end(), [&](int id) { return id <= keyBase; })) break;
    }
    _queue.pop_front();
    switch (e.kind) {
      case Kind::Down:
        // A second Down for a listed pointer adds no touch, but still counts as its change for
        // this frame.
        if (!Find(e.id)) _touches.push_back({e.id, e.position, {0, 0}, e.position, TouchPhase::Began});
        changed.push_back(e.id);
        break;
      case Kind::Move:
        if (Touch* t = Find(e.id)) {
          // Adds up over coalesced moves: steps of 5 and 7 pixels give a delta of 12.
          t->delta += e.position - t->position;
          t->position = e.position;
          t->phase = TouchPhase::Moved;
          moved.push_back(e.id);
        }
        break;
      case Kind::Up:
        if (Touch* t = Find(e.id)) {
          t->delta += e.position - t->position;
          t->position = e.position;
          t->phase = TouchPhase::Ended;
          changed.push_back(e.id);
        }
        break;
      case Kind::KeyDown:
        // Only a key that was not held counts as newly down, so repeated KeyDown events don't fire
        // it again.
        if (!_held.at(static_cast<size_t>(e.id))) _down.at(static_cast<size_t>(e.id)) = true;
        _held.at(static_cast<size_t>(e.id)) = true;
        changed.push_back(keyBase - e.id);
        break;
      case Kind::KeyUp:
        _held.at(static_cast<size_t>(e.id)) = false;
        changed.push_back(keyBase - e.id);
        break;
      case Kind::Text:
        _typed += e.text;
        break;
      case Kind::Wheel:
        _wheel += e.amount;
        _wheelPosition = e.position;
        break;
    }
  }
}

}  // namespace bw
