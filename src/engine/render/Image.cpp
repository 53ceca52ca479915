// Image meshes by type, rebuilt only when the rectangle, the sprite or a setting changed.
#include "engine/render/Image.h"

#include "engine/scene/Object.h"

namespace bw {

// Builds one mesh per image type from the object's rectangle, the sprite and the fill settings.
// Setters that change a value mark the mesh dirty, and Draw does the same when the rectangle
// differs from the one last built, before handing over to DrawLooks.
BW_COMPONENT(Image, "Image");

void Image::SetNativeSize() {
  if (const Sprite* sprite = GetSprite()) GetObject().SetSizeDelta(sprite->pixelSize);
}

void Image::BuildMesh(Mesh& mesh, const Sprite* sprite) {
  const Rect rect = GetObject().LocalRect();
  _builtRect = rect;
  const Color white;
  // A multiplier of 2 gives a scale of 0.5; zero or a negative one falls back to 1, which also
  // avoids dividing by zero.
  const float scale = _pixelsPerUnitMultiplier > 0 ? 1 / _pixelsPerUnitMultiplier : 1;
  switch (_type) {
    case ImageType::Sliced:
      if (sprite && sprite->HasBorder()) {
        shapes::Sliced(mesh, rect, *sprite, scale, _fillCenter, white);
        return;
      }
      // Without a sprite or its borders there is nothing to slice, so the simple mesh below is
      // built.
      break;
    case ImageType::Tiled:
      if (sprite) {
        shapes::Tiled(mesh, rect, *sprite, scale, white);
        return;
      }
      break;
    case ImageType::Filled: {
      const Rect uv = sprite ? sprite->uv : Rect{{0, 0}, {1, 1}};
      if (_fillMethod == FillMethod::Radial360) {
        shapes::FillRadial(mesh, rect, uv, _fillOrigin, _fillClockwise, _fillAmount, white);
      } else {
        shapes::FillBar(mesh, rect, uv, _fillMethod == FillMethod::Vertical ? 1 : 0, _fillOrigin, _fillAmount, white);
      }
      return;
    }
    case ImageType::Simple:
      break;
  }
  shapes::Simple(mesh, rect, sprite, white, _preserveAspect, GetObject().RectSettings().pivot);
}

void Image::Draw(DrawContext& context) {
  const Rect rect = GetObject().LocalRect();
  if (rect.min != _builtRect.min || rect.max != _builtRect.max) MarkDirty();
  DrawLooks(context, GetObject().LocalToWorld());
}

}  // namespace bw
