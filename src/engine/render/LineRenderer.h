// LineRenderer: a polyline of flat colour with a width, mitred at its corners, optionally closed.
#pragma once
#include <vector>

#include "engine/render/Graphic.h"
#include "engine/render/Mesh.h"

namespace bw {

class LineRenderer : public Graphic {
 public:
  void Describe(Fields& fields) override {
    Graphic::Describe(fields);
    fields("points", _points);
    fields("width", _width);
    fields("loop", _loop);
    fields("worldSpace", _worldSpace);
    fields("sortingOrder", _sortingOrder);
  }

  // Points in the object's local space, or in the world with SetWorldSpace(true).
  void SetPoints(std::vector<glm::vec2> points) { _points = std::move(points); }
  const std::vector<glm::vec2>& Points() const { return _points; }
  void SetWidth(float width) { _width = width; }
  float Width() const { return _width; }
  void SetLoop(bool loop) { _loop = loop; }
  void SetWorldSpace(bool world) { _worldSpace = world; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  int SortingOrder() const override { return _sortingOrder; }

  // The strip's triangles in the points' space.
  void BuildMesh(Mesh& mesh) const;
  void Draw(DrawContext& context) override;
  bool DrawBounds(Rect& out) const override;
  bool HitRect(Rect&) const override { return false; }
  bool TakesRays() const override { return false; }

 private:
  Affine Transform() const;
  std::vector<glm::vec2> _points;
  float _width = 0.1f;
  bool _loop = false;
  bool _worldSpace = false;
  int _sortingOrder = 0;
  Mesh _mesh;
};

}  // namespace bw
