// SpriteRenderer: a sprite in the world, sized by pixels per unit, with flips, a sort order and the looks.
#pragma once
#include "engine/render/SpriteGraphic.h"

namespace bw {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
BW_ENUM_NAMES(SpriteDrawMode, "Simple", "Sliced", "Tiled");

class SpriteRenderer : public SpriteGraphic {
 public:
  void Describe(Fields& fields) override {
    SpriteGraphic::Describe(fields);
    fields("pixelsPerUnit", _pixelsPerUnit);
    fields("flipX", _flipX);
    fields("flipY", _flipY);
    fields("sortingOrder", _sortingOrder);
    fields("drawMode", _drawMode);
    fields("size", _size);
    NoteRays();  // of the sorting order read
  }

  // 0 uses the sprite's own.
  void SetPixelsPerUnit(float pixelsPerUnit) { Set(_pixelsPerUnit, pixelsPerUnit); }
  void SetFlip(bool x, bool y) {
    Set(_flipX, x);
    Set(_flipY, y);
  }
  void SetSortingOrder(int order) {
    _sortingOrder = order;
    NoteRays();
  }
  int SortingOrder() const override { return _sortingOrder; }
  void SetDrawMode(SpriteDrawMode mode) { Set(_drawMode, mode); }
  // World size for sliced and tiled drawing.
  void SetSize(glm::vec2 size) { Set(_size, size); }
  glm::vec2 Size() const { return _size; }
  // The sprite's size in world units at this renderer's pixels per unit.
  glm::vec2 WorldSize() const;

  void Draw(DrawContext& context) override;
  bool DrawBounds(Rect& out) const override;
  bool HitRect(Rect& local) const override;

 protected:
  void BuildMesh(Mesh& mesh, const Sprite* sprite) override;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    MarkDirty();
  }
  Rect LocalBounds() const;
  float _pixelsPerUnit = 0;
  bool _flipX = false, _flipY = false;
  int _sortingOrder = 0;
  SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
  glm::vec2 _size{1, 1};
};

}  // namespace bw
