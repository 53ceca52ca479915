// Font: a font file named by address in content; the face opens on first use through the Fonts service.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/text/Fonts.h"

namespace bw {

class Font : public Asset {
 public:
  void Describe(Fields& fields) override { fields("file", file); }
  // The opened face; throws FontError when the file is missing.
  FontFace& Face(Fonts& fonts) {
    if (!_face) _face = &fonts.Open(file);
    return *_face;
  }

  std::string file;  // a file name found in the system's font folders, or a path

 private:
  FontFace* _face = nullptr;
};

// Lets the asset store load a Font by address: a YAML entry with `file`, or else the address names the file.
inline void RegisterFontLoader(Assets& assets) {
  assets.RegisterLoader<Font>([](Assets& store, const std::string& address) -> std::unique_ptr<Asset> {
    auto font = std::make_unique<Font>();
    if (store.HasEntry(address)) {
      if (!store.ReadEntry(address, *font)) return nullptr;
    } else {
      font->file = address;
    }
    try {
      font->Face(Fonts::Of(store.GetEngine()));
    } catch (const FontError& error) {
      Log::Error("Font", error.what());
      return nullptr;
    }
    return font;
  });
}

}  // namespace bw
