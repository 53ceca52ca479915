// Sets text up in an engine: the font and localisation services, and the asset store plugged in so labels find
// inline sprites, the fonts that styles name and the engine's default style sheet ("TextStyles").
#pragma once
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Textures.h"
#include "engine/text/Font.h"
#include "engine/text/Localization.h"
#include "engine/text/StyleSheet.h"

namespace bw {

inline constexpr const char* kDefaultTextStyles = "TextStyles";

inline void RegisterTextAssets(Assets& assets, Fonts& fonts) {
  fonts.SetSpriteSource([&assets](const std::string& name) { return assets.LoadNow<Sprite>(name); });
  fonts.SetStylesSource([&assets](const std::string& address) { return assets.LoadNow<StyleSheet>(address); });
  // A style may name a Font asset or a font file; a file that is nowhere is reported by the label.
  fonts.SetFontSource([&assets, &fonts](const std::string& address) -> FontFace* {
    if (!assets.HasEntry(address)) return nullptr;
    Font* font = assets.LoadNow<Font>(address);
    return font ? &font->Face(fonts) : nullptr;
  });
  if (assets.HasEntry(kDefaultTextStyles)) fonts.SetDefaultStyles(assets.LoadNow<StyleSheet>(kDefaultTextStyles));
}

// Adds the text services to an engine that has Textures (and Assets, when content is read): opens the game and
// pictogram fonts (throws FontError, which the app turns into a message and a non-zero exit), reads the terms
// files of every content folder and plugs the store in.
inline Fonts& InstallText(Engine& engine) {
  Fonts& fonts = engine.AddService<Fonts>(engine.Service<Atlas>());
  fonts.OpenDefaults();
  Localization& localization = engine.AddService<Localization>();
  if (Assets* assets = engine.TryService<Assets>()) {
    for (const auto& root : assets->Roots()) localization.LoadFolder(root);
    RegisterTextAssets(*assets, fonts);
  }
  return fonts;
}

}  // namespace bw
