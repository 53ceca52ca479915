// Draw list assembly: batching by texture, blend and clip.
#include "engine/render/DrawList.h"

#include <glm/common.hpp>

namespace bw {

// Gathers a frame's triangles into shared vertex and index arrays, cut into batches that each
// cover one unbroken run of indices. Geometry enters through Add or AddQuad, or through
// AddVertices followed by AddIndexed, and Batch then picks the run to extend from the texture, the
// blend and the top of the clip stack. Just the newest batch can grow, so triangles stay in the
// order they were added. Clear empties the clip stack as well, so a clip left pushed does not
// reach the next frame.
void DrawList::Clear() {
  _vertices.clear();
  _indices.clear();
  _batches.clear();
  _clips.clear();
}

DrawBatch& DrawList::Batch(TextureId texture, BlendMode blend) {
  const bool clipped = !_clips.empty();
  const Rect clip = clipped ? _clips.back() : Rect{};
  if (!_batches.empty()) {
    DrawBatch& last = _batches.back();
    // Clips are compared by value, so popping one and pushing an equal one still extends the same
    // batch.
    const bool sameClip =
        last.clipped == clipped && (!clipped || (last.clip.min == clip.min && last.clip.max == clip.max));
    if (last.texture == texture && last.blend == blend && sameClip) return last;
  }
  DrawBatch batch;
  batch.texture = texture;
  batch.blend = blend;
  batch.clipped = clipped;
  batch.clip = clip;
  batch.firstIndex = static_cast<uint32_t>(_indices.size());
  _batches.push_back(batch);
  return _batches.back();
}

void DrawList::Add(TextureId texture, const Vertex* vertices, size_t vertexCount, const uint32_t* indices,
                   size_t indexCount, BlendMode blend) {
  if (!vertexCount || !indexCount || ClippedAway()) return;
  AddIndexed(texture, AddVertices(vertices, vertexCount), indices, indexCount, blend);
}

uint32_t DrawList::AddVertices(const Vertex* vertices, size_t vertexCount) {
  const auto base = static_cast<uint32_t>(_vertices.size());
  _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
  return base;
}

void DrawList::AddIndexed(TextureId texture, uint32_t base, const uint32_t* indices, size_t indexCount,
                          BlendMode blend) {
  if (!indexCount || ClippedAway()) return;
  // Batch must run before the indices are pushed, as a new batch takes the current index count as
  // its firstIndex.
  DrawBatch& batch = Batch(texture, blend);
  for (size_t i = 0; i < indexCount; ++i) _indices.push_back(base + indices[i]);
  batch.indexCount += static_cast<uint32_t>(indexCount);
}

bool DrawList::ClippedAway() const {
  // Clips that do not overlap leave max below min: x 0..10 within 20..30 becomes min 20, max 10.
  // Touching edges count as empty too.
  return !_clips.empty() && (_clips.back().max.x <= _clips.back().min.x || _clips.back().max.y <= _clips.back().min.y);
}

void DrawList::AddQuad(TextureId texture, const glm::vec2 corners[4], const Rect& uv, Color color, BlendMode blend) {
  const Vertex v[4] = {{corners[0], color, {uv.min.x, uv.max.y}},
                       {corners[1], color, {uv.min.x, uv.min.y}},
                       {corners[2], color, {uv.max.x, uv.min.y}},
                       {corners[3], color, {uv.max.x, uv.max.y}}};
  static constexpr uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
  Add(texture, v, 4, indices, 6, blend);
}

void DrawList::PushClip(const Rect& worldRect) {
  Rect r = worldRect;
  if (!_clips.empty()) {
    r.min = glm::max(r.min, _clips.back().min);
    r.max = glm::min(r.max, _clips.back().max);
  }
  _clips.push_back(r);
}

void DrawList::PopClip() {
  if (!_clips.empty()) _clips.pop_back();
}

}  // namespace bw
