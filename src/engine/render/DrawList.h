// The frame as a list of textured, clipped triangles in world space; a back end submits it.
#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Transform.h"

namespace bw {

using TextureId = uint32_t;  // 0 is a single white pixel, for flat colour

enum class BlendMode : uint8_t { Alpha, Additive, Multiply };

struct Vertex {
  glm::vec2 position;  // world units
  Color color;
  glm::vec2 uv;
};

struct DrawBatch {
  TextureId texture = 0;
  BlendMode blend = BlendMode::Alpha;
  bool clipped = false;
  Rect clip;  // world-space axis-aligned clip rectangle when clipped
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class DrawList {
 public:
  void Clear();
  // Appends triangles (indices relative to the given vertices); batches merge while state is unchanged.
  void Add(TextureId texture, const Vertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
           BlendMode blend = BlendMode::Alpha);
  // Corners that several later AddIndexed calls share; returns the index of the first.
  uint32_t AddVertices(const Vertex* vertices, size_t vertexCount);
  // Triangles over corners already added (indices relative to base).
  void AddIndexed(TextureId texture, uint32_t base, const uint32_t* indices, size_t indexCount,
                  BlendMode blend = BlendMode::Alpha);
  // A quad from four corners (bottom-left, top-left, top-right, bottom-right) and a uv rectangle.
  void AddQuad(TextureId texture, const glm::vec2 corners[4], const Rect& uv, Color color,
               BlendMode blend = BlendMode::Alpha);
  // Clipping nests: a pushed rectangle is intersected with the current one.
  void PushClip(const Rect& worldRect);
  void PopClip();

  const std::vector<Vertex>& Vertices() const { return _vertices; }
  const std::vector<uint32_t>& Indices() const { return _indices; }
  const std::vector<DrawBatch>& Batches() const { return _batches; }

 private:
  DrawBatch& Batch(TextureId texture, BlendMode blend);
  bool ClippedAway() const;
  std::vector<Vertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<DrawBatch> _batches;
  std::vector<Rect> _clips;
};

}  // namespace bw
