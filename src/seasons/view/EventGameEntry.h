// The ways into an event game that the season's tutorial follows: the enter popup with its play button, and the
// lane where the games' vehicles park on the restaurant's road. The event games' own views implement them.
#pragma once
#include <vector>

#include "engine/core/Event.h"

namespace bw {

class Object;

class IEventGameEnterView {
 public:
  virtual ~IEventGameEnterView() = default;
  virtual Event<>& EnterShown() = 0;
  virtual Event<>& EnterHidden() = 0;
  // The open popup's play button; none while it is closed or still loading.
  virtual Object* PlayButtonObject() const = 0;
};

class IEventGameRoadLane {
 public:
  virtual ~IEventGameRoadLane() = default;
  // Raised with a vehicle's button when it parks, and before it leaves, so what points at it can let go first.
  virtual Event<Object&>& ButtonAdded() = 0;
  virtual Event<Object&>& ButtonRemoved() = 0;
  // The parked vehicles' buttons, first parked first.
  virtual std::vector<Object*> ButtonObjects() const = 0;
};

}  // namespace bw
