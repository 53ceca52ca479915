// Drawing a sprite mesh with outline, grey, blend and shine.
#include "engine/render/SpriteGraphic.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/ShineEffect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

namespace bw {

namespace {
// The same mesh with its uvs moved from one sprite's region to another's.
void Remap(const Mesh& in, Mesh& out, const Rect& from, const Rect& to) {
  out = in;
  const glm::vec2 size = from.Size();
  for (auto& v : out.vertices) {
    const glm::vec2 t{size.x != 0 ? (v.uv.x - from.min.x) / size.x : 0,
                      size.y != 0 ? (v.uv.y - from.min.y) / size.y : 0};
    v.uv = to.min + t * to.Size();
  }
}
}  // namespace

void SpriteGraphic::LoadSprite(const std::string& address, bool hideWhileLoading) {
  const uint64_t load = ++_loads;
  _hiddenForLoad = hideWhileLoading;
  // The store drops the answer when this graphic is gone by then.
  GetEngine().Service<Assets>().Load<Sprite>(*this, address, [this, load, address](Sprite* sprite) {
    if (load != _loads) return;  // a later choice replaced this one
    _hiddenForLoad = false;
    if (!sprite) {
      Log::Error("Sprite", "Set Sprite load failed: " + address);
      return;
    }
    _sprite.Set(sprite);
    MarkDirty();
  });
}

const Mesh& SpriteGraphic::CurrentMesh() {
  const Sprite* sprite = _sprite.Get();
  const Rect uv = sprite ? sprite->uv : Rect{};
  if (_dirty || sprite != _builtFor || uv.min != _builtUv.min || uv.max != _builtUv.max) {
    _mesh.Clear();
    BuildMesh(_mesh, sprite);
    _builtFor = sprite;
    _builtUv = uv;
    _dirty = false;
  }
  return _mesh;
}

void SpriteGraphic::DrawLooks(DrawContext& context, const Affine& transform) {
  if (_hiddenForLoad) return;
  const Mesh& mesh = CurrentMesh();
  if (mesh.Empty()) return;
  const Sprite* sprite = _sprite.Get();
  Atlas* atlas = sprite ? &GetEngine().Service<Atlas>() : nullptr;
  const float alpha = context.alpha;
  // A material's looks stand in for the graphic's own while it is set.
  const Material* material = _material.Get();
  const bool grey = material ? material->Grey() : _grey;
  const float outlineWidth = material ? material->OutlineWidth() : _outlineWidth;
  const Color outlineColor = material ? material->OutlineColor() : _outlineColor;
  const BlendMode blend = material ? material->Blend() : _blend;

  if (outlineWidth > 0 && outlineColor.a > 0) {
    const Mesh* silhouetteMesh = &mesh;
    TextureId texture = 0;
    if (sprite) {
      const Sprite& silhouette = atlas->Look(*sprite, Atlas::Variant::Silhouette);
      Remap(mesh, _scratch, sprite->uv, silhouette.uv);
      silhouetteMesh = &_scratch;
      texture = silhouette.texture;
    }
    static constexpr float kDirections[8][2] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                                                {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
    const Color tint = outlineColor.WithAlpha(outlineColor.a * alpha * _color.a);
    for (auto& d : kDirections)
      silhouetteMesh->Emit(context.list, transform, texture, BlendMode::Alpha, tint,
                           glm::vec2(d[0], d[1]) * outlineWidth);
  }

  const Color tint = _color.WithAlpha(_color.a * alpha);
  if (sprite && grey) {
    const Sprite& greyLook = atlas->Look(*sprite, Atlas::Variant::Grey);
    Remap(mesh, _scratch, sprite->uv, greyLook.uv);
    _scratch.Emit(context.list, transform, greyLook.texture, blend, tint);
  } else {
    mesh.Emit(context.list, transform, sprite ? sprite->texture : 0, blend, tint);
  }

  // Puts the picture's silhouette in _source for a look drawn over it, and gives the texture that it reads.
  auto silhouetteSource = [&]() -> TextureId {
    if (!sprite) {
      _source = mesh;
      return 0;
    }
    const Sprite& silhouette = atlas->Look(*sprite, Atlas::Variant::Silhouette);
    Remap(mesh, _source, sprite->uv, silhouette.uv);
    return silhouette.texture;
  };

  // The material's blend colour over its part of the picture: the silhouette in that colour, clipped.
  if (material && material->HasColor("_BlendColor")) {
    const Color over = material->GetColor("_BlendColor");
    if (over.a > 0) {
      const Rect bounds = mesh.Bounds();
      const glm::vec2 size = bounds.Size();
      // Names made once: these are longer than a string keeps inline, and would allocate every frame.
      static const std::string kMinX = "_BlendOffsetMinX", kMinY = "_BlendOffsetMinY", kMaxX = "_BlendOffsetMaxX",
                               kMaxY = "_BlendOffsetMaxY";
      const Rect region{bounds.min + size * glm::vec2(material->GetFloat(kMinX, 0), material->GetFloat(kMinY, 0)),
                        bounds.min + size * glm::vec2(material->GetFloat(kMaxX, 1), material->GetFloat(kMaxY, 1))};
      const TextureId texture = silhouetteSource();
      _scratch.Clear();
      shapes::Clip(_source, _scratch, region, over.WithAlpha(over.a * alpha * _color.a));
      _scratch.Emit(context.list, transform, texture, BlendMode::Alpha, Color{1, 1, 1, 1});
    }
  }

  // A light band across the picture: from a shine component on the object, or from the material's numbers.
  auto band = [&](float location, float width, float angle, Color color) {
    const Rect bounds = mesh.Bounds();
    const float radians = angle * 3.14159265f / 180;
    const glm::vec2 normal{std::cos(radians), std::sin(radians)};
    float lo = 1e30f, hi = -1e30f;
    for (glm::vec2 corner :
         {bounds.min, bounds.max, glm::vec2(bounds.min.x, bounds.max.y), glm::vec2(bounds.max.x, bounds.min.y)}) {
      const float d = glm::dot(corner, normal);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    const float halfWidth = width * bounds.Size().x * 0.5f;
    const float center = lo - halfWidth + location * (hi - lo + 2 * halfWidth);
    const TextureId texture = silhouetteSource();
    _scratch.Clear();
    shapes::Band(_source, _scratch, normal, center, halfWidth, color);
    _scratch.Emit(context.list, transform, texture, BlendMode::Additive, Color{1, 1, 1, alpha * _color.a});
  };
  auto* shine = GetObject().GetComponent<ShineEffect>();
  if (shine && shine->Enabled() && shine->Visible())
    band(shine->Location(), shine->Width(), shine->Angle(), shine->GetColor());
  if (material && material->HasFloat("_ShineLocation")) {
    const float location = material->GetFloat("_ShineLocation");
    if (location > 0 && location < 1)
      band(location, material->GetFloat("_ShineWidth", 0.25f), material->GetFloat("_ShineAngle", 20),
           material->GetColor("_ShineColor", Color{1, 1, 1, 0.65f}));
  }
}

}  // namespace bw
