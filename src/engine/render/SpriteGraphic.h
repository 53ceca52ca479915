// SpriteGraphic: the base of images and sprite renderers, drawing a sprite mesh with its looks: grey, an outline,
// a blend mode (its own or its material's), a material's blend colour and the shine of a ShineEffect on the same
// object.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/render/Graphic.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace bw {

class SpriteGraphic : public Graphic {
 public:
  void Describe(Fields& fields) override {
    Graphic::Describe(fields);
    fields("loadWhenShown", _loadWhenShown);
    _sprite.LoadWhenUsed(_loadWhenShown);
    fields("sprite", _sprite);
    fields("grey", _grey);
    fields("outlineColor", _outlineColor);
    fields("outlineWidth", _outlineWidth);
    fields("blend", _blend);
    fields("material", _material);
    MarkDirty();
  }

  // A picture named for later is loaded as it is first shown, so one that is never shown costs nothing.
  void OnEnable() override {
    _sprite.Load();
    NoteHitRect();
  }

  Sprite* GetSprite() const { return _sprite.Get(); }
  void SetSprite(Sprite* sprite) {
    _sprite.Set(sprite);
    ++_loads;  // a direct choice wins over a load still on its way
    MarkDirty();
  }
  // Loads the sprite at an address and shows it when it arrives (in a later frame); hidden meanwhile when asked.
  void LoadSprite(const std::string& address, bool hideWhileLoading = false);
  bool Grey() const { return _grey; }
  void SetGrey(bool grey) { _grey = grey; }
  // An outline of width local units (reference pixels on UI) around the picture's silhouette; 0 for none.
  void SetOutline(Color color, float width) {
    _outlineColor = color;
    _outlineWidth = width;
  }
  float OutlineWidth() const { return _outlineWidth; }
  BlendMode Blend() const { return _blend; }
  void SetBlend(BlendMode blend) { _blend = blend; }
  // A material's looks replace the graphic's own grey, outline and blend while it is set; null for none.
  Material* GetMaterial() const { return _material.Get(); }
  void SetMaterial(Material* material) { _material.Set(material); }

 protected:
  // Rebuilds the local mesh (in white) when MarkDirty was called or the sprite changed.
  virtual void BuildMesh(Mesh& mesh, const Sprite* sprite) = 0;
  // Also makes room for a nine-slice mesh now, in the frame that changed something, so that drawing it later
  // (when it first comes into view) allocates nothing.
  void MarkDirty() {
    _dirty = true;
    NoteHitRect();  // a sprite renderer's hits follow its picture
    _mesh.vertices.reserve(16);
    _mesh.indices.reserve(54);
  }
  bool HiddenForLoad() const { return _hiddenForLoad; }
  const Mesh& CurrentMesh();
  // Draws the current mesh through transform with the looks.
  void DrawLooks(DrawContext& context, const Affine& transform);

 private:
  AssetRef<Sprite> _sprite;
  bool _loadWhenShown = false;  // the content's sprite loads when first enabled, not with its file
  bool _grey = false;
  Color _outlineColor = Color::Hex("#4a2c1a");
  float _outlineWidth = 0;
  BlendMode _blend = BlendMode::Alpha;
  AssetRef<Material> _material;
  // Kept between frames so that the looks drawn every frame reuse their room.
  Mesh _mesh, _scratch, _source;
  bool _dirty = true;
  bool _hiddenForLoad = false;
  uint64_t _loads = 0;
  const Sprite* _builtFor = nullptr;
  Rect _builtUv;
};

}  // namespace bw
