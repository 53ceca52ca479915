// Renderer: on each rendered frame, walks the scenes in draw order and fills one draw list for the back end.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Engine.h"

namespace bw {

// What a back end needs to show one frame.
struct RenderFrame {
  DrawList list;
  Rect view;          // the camera's visible world rectangle
  Viewport viewport;  // where it lands in the window, in pixels
  Color background;
  bool hasCamera = false;
  uint64_t frameCount = 0;  // the engine frame it was built in
};

class Renderer : public EngineService {
 public:
  explicit Renderer(Engine& engine) : _engine(engine) {}

  // Draw order: scenes in order, then tree and sibling order, regrouped by SortGroup order, then by each
  // graphic's SortingLayer and SortingOrder, then the farther world z first (the camera looks along +z); all
  // stable. Inactive objects, zero group alpha and what lies outside the view or its clip rectangle are skipped.
  // With drawn, also lists the objects whose graphics put a visible triangle on the screen: some vertex with
  // alpha above zero, inside the view and the clip.
  void Build(std::vector<const Object*>* drawn = nullptr);
  const RenderFrame& Current() const { return _frame; }
  // Graphics drawn into the last frame.
  size_t DrawnCount() const { return _drawn; }

  void Frame(FramePhase phase) override;
  // Drawn over everything at the end of each build, in the frame's own world units (a developer's tool).
  void SetOverlay(std::function<void(RenderFrame&)> overlay) { _overlay = std::move(overlay); }

 private:
  struct Item {
    Handle<Graphic> graphic;
    int group;
    int layer;
    int sorting;
    float depth;      // world z: equal orders draw the farther first
    uint32_t walked;  // the place in the walk, which breaks ties
    float alpha;
    bool clipped;
    Rect clip;
  };
  void Walk(Object& object, int group, float alpha, float depth, bool clipped, const Rect& clip);

  Engine& _engine;
  RenderFrame _frame;
  std::vector<Item> _items;
  size_t _drawn = 0;
  std::function<void(RenderFrame&)> _overlay;
};

}  // namespace bw
