// BenchGame: the real game booted headless once for the frame benchmarks, with a shelf of a few hundred UI
// objects made from the shipped templates on top of its first screen.
#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "app/Application.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/ManualClock.h"

namespace bw {
class Object;
class Text;
}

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
  // Changes what a running game changes in a frame: a few counter labels and bar fills.
  void Change();

  size_t ObjectCount() const;
  size_t BatchCount() const;
  size_t VertexCount() const;

 private:
  BenchGame();
  void BuildShelf();

  ManualClock _clock;
  std::filesystem::path _data;
  std::unique_ptr<Application> _app;
  std::unique_ptr<RenderBackend> _backend;
  std::vector<Text*> _counters;  // owned by the scene, which stays loaded for the whole run
  std::vector<Object*> _fills;
  uint64_t _changes = 0;
};

}  // namespace bw::bench
