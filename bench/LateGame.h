// LateGame: plays a fresh game forward to a late one, as a rich player would have it: the third restaurant
// bought and open, every line unlocked, every board at its most slots and full of items of mixed levels. The
// boards show it after the next start.
#pragma once
#include <functional>
#include <string>

namespace bw {
class Engine;
}

namespace bw::bench {

// Runs frames of 1/60 s (drawing them or not, as the caller likes).
using RunFrames = std::function<void(int count)>;

// Waits for the restaurant of start-up, then buys and travels; false with the reason when a step never came.
bool PlayToLateGame(Engine& engine, const RunFrames& frames, std::string& error);

// Runs frames until RestaurantReady; false when it never came.
bool WaitForRestaurant(Engine& engine, const RunFrames& frames);

// Whether the active scene is a restaurant whose production has been set up.
bool RestaurantReady(Engine& engine);

// Fills every board of the open restaurant and closes the popups that this opened.
void FillBoards(Engine& engine, const RunFrames& frames);

// Taps the object's centre, a frame between press and release; false when no single object has the name.
bool Tap(Engine& engine, const RunFrames& frames, const std::string& name);

// Accepts the terms of use when they are asked, then sends the back key until no screen is open; false when some
// stays.
bool CloseScreens(Engine& engine, const RunFrames& frames);

}  // namespace bw::bench
