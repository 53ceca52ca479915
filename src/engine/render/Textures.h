// Textures kept as RGBA pixels on the CPU; each back end uploads what changed since it last looked.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Engine.h"

namespace bw {

struct TextureData {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // RGBA8, premultiplied alpha, rows top to bottom (byte order r, g, b, a)
  uint64_t version = 0;          // unique across the store and bumps on every change, so a reused id re-uploads
  bool linear = true;            // filtered when scaled
};

class Textures : public EngineService {
 public:
  Textures();
  static Textures& Of(Engine& engine) { return engine.Service<Textures>(); }

  TextureId Create(int width, int height, const uint32_t* rgba = nullptr);
  void Update(TextureId id, int x, int y, int width, int height, const uint32_t* rgba);
  void Release(TextureId id);
  const TextureData* Get(TextureId id) const;
  // Every live texture id; back ends walk this to upload.
  std::vector<TextureId> Ids() const;

 private:
  std::vector<std::unique_ptr<TextureData>> _textures;  // index = id; null when released
  uint64_t _versions = 0;
};

}  // namespace bw
