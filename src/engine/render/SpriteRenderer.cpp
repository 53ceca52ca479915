// World sprite meshes: the sprite around its pivot, mirrored by the flips.
#include "engine/render/SpriteRenderer.h"

#include <glm/common.hpp>

#include "engine/scene/Object.h"

namespace bw {

// Turns the sprite and the renderer's settings into a mesh and matching rectangles, all built in
// local units with the pivot at the origin. LocalBounds is the shared base: BuildMesh fills it,
// HitRect returns it and DrawBounds carries it into world space. It leaves the flips out, so each
// of the three applies them itself, and they have to stay in step.
BW_COMPONENT(SpriteRenderer, "SpriteRenderer");

glm::vec2 SpriteRenderer::WorldSize() const {
  const Sprite* sprite = GetSprite();
  if (!sprite) return {0, 0};
  const float ppu = _pixelsPerUnit > 0 ? _pixelsPerUnit : sprite->pixelsPerUnit;
  return ppu > 0 ? sprite->pixelSize / ppu : glm::vec2(0);
}

Rect SpriteRenderer::LocalBounds() const {
  const Sprite* sprite = GetSprite();
  if (!sprite) return {};
  const glm::vec2 size = _drawMode == SpriteDrawMode::Simple ? WorldSize() : _size;
  // With pivot (0.25, 0) and size (4, 2) the rectangle runs from (-1, 0) to (3, 2).
  const glm::vec2 min = -sprite->pivot * size;
  return {min, min + size};
}

void SpriteRenderer::BuildMesh(Mesh& mesh, const Sprite* sprite) {
  if (!sprite) return;
  const Rect rect = LocalBounds();
  const float ppu = _pixelsPerUnit > 0 ? _pixelsPerUnit : sprite->pixelsPerUnit;
  const float scale = ppu > 0 ? 1 / ppu : 1;
  const Color white;
  if (_drawMode == SpriteDrawMode::Sliced && sprite->HasBorder()) {
    shapes::Sliced(mesh, rect, *sprite, scale, true, white);
  } else if (_drawMode == SpriteDrawMode::Tiled) {
    shapes::Tiled(mesh, rect, *sprite, scale, white);
  } else {
    shapes::Simple(mesh, rect, sprite, white);
  }
  // Flips mirror about the pivot, which is the local origin.
  if (_flipX || _flipY)
    for (auto& v : mesh.vertices) {
      if (_flipX) v.position.x = -v.position.x;
      if (_flipY) v.position.y = -v.position.y;
    }
}

void SpriteRenderer::Draw(DrawContext& context) { DrawLooks(context, GetObject().LocalToWorld()); }

bool SpriteRenderer::DrawBounds(Rect& out) const {
  Rect r = LocalBounds();
  // Negating swaps the ends, so min and max trade places to keep min the smaller: x from -1 to 3
  // becomes -3 to 1.
  if (_flipX) r = {{-r.max.x, r.min.y}, {-r.min.x, r.max.y}};
  if (_flipY) r = {{r.min.x, -r.max.y}, {r.max.x, -r.min.y}};
  const Affine& w = GetObject().LocalToWorld();
  // All four corners are needed, since under a rotation any of them can be the outermost.
  const glm::vec2 c[4] = {w.Apply(r.min), w.Apply({r.min.x, r.max.y}), w.Apply(r.max), w.Apply({r.max.x, r.min.y})};
  out = {c[0], c[0]};
  for (auto& p : c) {
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return true;
}

bool SpriteRenderer::HitRect(Rect& local) const {
  local = LocalBounds();
  if (_flipX) local = {{-local.max.x, local.min.y}, {-local.min.x, local.max.y}};
  if (_flipY) local = {{local.min.x, -local.max.y}, {local.max.x, -local.min.y}};
  return true;
}

}  // namespace bw
