// Plugs the asset store into text: labels find inline sprites, the fonts and style sheets that styles name, and
// the engine's default style sheet ("TextStyles") through the store.
#pragma once
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/StyleSheet.h"

namespace bw {

inline constexpr const char* kDefaultTextStyles = "TextStyles";

inline void ConnectTextAssets(Assets& assets, Fonts& fonts) {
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

}  // namespace bw
