// Graphic: a component that draws. The renderer walks the scenes in draw order and asks each to add its triangles.
#pragma once
#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace bw {

struct DrawContext {
  DrawList& list;
  float alpha;          // group alpha of the object and its ancestors
  Rect view;            // the camera's visible world rectangle, for culling
  float pixelsPerUnit;  // screen pixels per world unit, to rasterise at the size shown
};

class Graphic : public Component {
 public:
  void Describe(Fields& fields) override {
    fields("color", _color);
    fields("raycastTarget", _raycastTarget);
    NoteRays();
  }
  Graphic* AsGraphic() final { return this; }
  virtual void Draw(DrawContext& context) = 0;
  // The rectangle in its object's space that pointer ray casts hit (the object's rectangle unless overridden);
  // false when rays pass through. A ray cast asks it once for all its points. An override whose rectangle follows
  // the graphic's own state calls NoteHitRect when that changes, as ray casts keep what it said until then.
  bool HitRect(Rect& local) const override;
  bool TakesRays() const override { return _raycastTarget; }
  int RaySorting() const final { return SortingOrder(); }
  // Whether a ray cast at the world point hits this graphic.
  bool HitTest(glm::vec2 world) const;
  // The world rectangle this graphic may cover, for culling; false when it cannot tell (then it always draws).
  virtual bool DrawBounds(Rect& out) const;
  // Order among graphics of the same sort group: a higher layer draws later, then a higher order within the
  // layer, then the nearer world z (the lower) later; ties keep tree order.
  virtual int SortingLayer() const { return 0; }
  virtual int SortingOrder() const { return 0; }

  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) {
    _raycastTarget = target;
    NoteRays();
  }

 protected:
  void NoteRays();     // tells the object when this graphic has become a ray target, and of its sorting order
  void NoteHitRect();  // tells the object that HitRect may answer otherwise now
  Color _color;
  bool _raycastTarget = true;
};

}  // namespace bw
