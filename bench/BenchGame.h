// BenchGame: the real game booted headless once for the frame benchmarks and played forward to a late game: the
// third restaurant with every line unlocked and every board full, its carriers on the move.
#pragma once
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "app/Application.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/ManualClock.h"

namespace bw::bench {

class BenchGame {
 public:
  // Booted at the first call; lives until Shutdown, which main calls before the program ends.
  static BenchGame& Get();
  static void Shutdown();
  ~BenchGame();

  Engine& GetEngine() { return _app->GetEngine(); }
  // One frame at 60 a second: the game update plus building the draw list.
  void UpdateAndBuild();
  // Submits the last built draw list through the headless software back end.
  void Submit();
  // Presses and releases the finger on the object's centre, a frame apart; false when it is not on the screen.
  bool Press(const std::string& name);
  bool Release(const std::string& name);
  // The back key, down and up a frame apart as a player presses it (the frames between are the caller's).
  void KeyDown();
  void KeyUp();
  // The player leaves for this long and comes back.
  void Away(double seconds);
  // The device's pause or resume notice, without time passing.
  void SetPaused(bool paused);
  // Whether exactly one active object ends with this path.
  bool Active(const std::string& name) const;
  // The object a touch at its centre reaches (itself, a child of it, or what covers it), or null.
  Object* TopAt(const std::string& name);
  // Whether a touch at its centre meets it at all, under whatever covers it: false when it is switched out of
  // touch, as a deal waiting out of sight.
  bool TouchMeets(const std::string& name);
  // Closes every open screen with the back key.
  bool CloseScreens();
  size_t OpenScreens();

  size_t ObjectCount() const;
  // The sum of every text's layout version: it moves when any text was laid out again.
  uint64_t TextVersions() const;
  size_t BatchCount() const;
  size_t VertexCount() const;

 private:
  BenchGame();
  // The object's centre on the reference screen, scrolling the world to it when needed.
  bool Reach(const std::string& name, glm::vec2& point);

  ManualClock _clock;
  std::filesystem::path _data;
  std::filesystem::path _ownPictures;  // the run's own picture cache, gone with it
  std::unique_ptr<Application> _app;
  std::unique_ptr<RenderBackend> _backend;
};

}  // namespace bw::bench
