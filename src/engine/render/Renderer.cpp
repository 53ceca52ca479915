// The renderer's walk over the scene trees, culling and clipping, and the draw calls into one list.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/render/SortGroup.h"
#include "engine/scene/Object.h"

namespace bw {
namespace {

// Whether the vertices from first on show anything: one of them is not transparent, and together they cover some
// area of the view and of the clip.
bool ShowsAnything(const std::vector<Vertex>& vertices, size_t first, const Rect& view, bool clipped,
                   const Rect& clip) {
  glm::vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  bool opaque = false;
  for (size_t i = first; i < vertices.size(); ++i) {
    opaque = opaque || vertices[i].color.a > 0;
    lo = glm::min(lo, vertices[i].position);
    hi = glm::max(hi, vertices[i].position);
  }
  auto covers = [&](const Rect& r) { return lo.x < r.max.x && r.min.x < hi.x && lo.y < r.max.y && r.min.y < hi.y; };
  return opaque && covers(view) && (!clipped || covers(clip));
}

}  // namespace

void Renderer::Frame(FramePhase phase) {
  if (phase == FramePhase::Render) Build();
}

void Renderer::Walk(Object& object, int group, float alpha, float depth, bool clipped, const Rect& clip) {
  if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
  alpha *= object.GroupAlpha();
  if (alpha <= 0) return;        // a transparent group hides its whole subtree
  depth += object.LocalDepth();  // world depth is the sum of the local depths down the walk
  if (auto* sort = object.GetComponent<SortGroup>(); sort && sort->Enabled()) group = sort->Order();
  if (object.ComponentKinds() & Object::kHoldsGraphic)
    for (auto& component : object.Components()) {
      auto* graphic = component->AsGraphic();
      if (!graphic || !graphic->IsActiveAndEnabled()) continue;
      Rect bounds;
      if (graphic->DrawBounds(bounds)) {
        if (!bounds.Overlaps(_frame.view)) continue;
        if (clipped && !bounds.Overlaps(clip)) continue;
      }
      _items.push_back({Handle<Graphic>(graphic), group, graphic->SortingLayer(), graphic->SortingOrder(), depth,
                        static_cast<uint32_t>(_items.size()), alpha, clipped, clip});
    }
  Rect childClip = clip;
  bool childClipped = clipped;
  if (object.Clips() && object.IsRect()) {
    const Rect own = object.WorldBounds();
    childClip = clipped ? Rect{glm::max(clip.min, own.min), glm::min(clip.max, own.max)} : own;
    childClipped = true;
    if (childClip.max.x <= childClip.min.x || childClip.max.y <= childClip.min.y) return;
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), group, alpha, depth, childClipped, childClip);
}

void Renderer::Build(std::vector<const Object*>* drawn) {
  _frame.list.Clear();
  _frame.frameCount = _engine.GetTime().frameCount;
  _drawn = 0;
  _items.clear();
  Camera* camera = Camera::Main(_engine);
  _frame.hasCamera = camera != nullptr;
  _frame.viewport = Camera::GetViewport(_engine);
  if (!camera) return;
  _frame.view = camera->ViewRect();
  _frame.background = camera->Background();
  const float pixelsPerUnit = camera->PixelsPerUnit();

  for (auto& scene : _engine.Scenes())
    for (size_t i = 0; i < scene->Roots().size(); ++i) Walk(*scene->Roots()[i], 0, 1, 0, false, {});
  // Stable through the walk order, without the buffer that a stable sort would allocate.
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.sorting != b.sorting) return a.sorting < b.sorting;
    return a.depth != b.depth ? a.depth > b.depth : a.walked < b.walked;
  });

  // Drawing runs outside the frame, where destruction is immediate: each graphic is re-checked before it draws.
  for (auto& item : _items) {
    Graphic* graphic = item.graphic.Get();
    if (!graphic || !graphic->IsActiveAndEnabled()) continue;
    if (item.clipped) _frame.list.PushClip(item.clip);
    DrawContext context{_frame.list, item.alpha, _frame.view, pixelsPerUnit};
    const size_t first = _frame.list.Vertices().size();
    Guarded([&] { return Engine::Origin(*graphic) + " Draw"; }, [&] { graphic->Draw(context); });
    if (drawn && ShowsAnything(_frame.list.Vertices(), first, _frame.view, item.clipped, item.clip))
      drawn->push_back(&graphic->GetObject());
    if (item.clipped) _frame.list.PopClip();
    ++_drawn;
  }
  _items.clear();
  if (_overlay) Guarded("Renderer overlay", [&] { _overlay(_frame); });
}

}  // namespace bw
