// Plugs the asset store into text: fonts and style sheets load by address, and labels find inline sprites,
// style fonts and the engine's default style sheet ("TextStyles") through the store.
#pragma once
#include "engine/assets/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/StyleSheet.h"

namespace bw {

inline constexpr const char* kDefaultTextStyles = "TextStyles";

inline void RegisterTextAssets(Assets& assets, Fonts& fonts) {
  RegisterFontLoader(assets);
  assets.RegisterLoader<StyleSheet>([](Assets& store, const std::string& address) -> std::unique_ptr<Asset> {
    auto sheet = std::make_unique<StyleSheet>();
    if (!store.ReadEntry(address, *sheet)) return nullptr;
    return sheet;
  });
  fonts.SetSpriteSource([&assets](const std::string& name) { return assets.LoadNow<Sprite>(name); });
  fonts.SetStylesSource([&assets](const std::string& address) { return assets.LoadNow<StyleSheet>(address); });
  fonts.SetFontSource([&assets, &fonts](const std::string& address) -> FontFace* {
    Font* font = assets.LoadNow<Font>(address);
    return font ? &font->Face(fonts) : nullptr;
  });
  if (assets.Exists(kDefaultTextStyles, typeid(StyleSheet)))
    fonts.SetDefaultStyles(assets.LoadNow<StyleSheet>(kDefaultTextStyles));
}

}  // namespace bw
