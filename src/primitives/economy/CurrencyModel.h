// A currency's authored data and its look: starting value, view key, prefixes, colours and number formatting.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/text/Localization.h"
#include "framework/assets/AssetsHelper.h"

namespace bw {
// Holds two assets: a style, which knows how an amount looks, and a currency model, which knows
// its starting value, its keys and which style to use. Both are identified by a key that falls
// back to the asset's address until one is set. Callers get the style from the model and format
// through it; the short formatting overloads fill in the style's own decimals setting and forward
// to the full ones. The style and view in use are run-time state, kept apart from the described
// fields.
class Image;
class Component;
}  // namespace bw

namespace bw {

class CurrencyStyle : public Asset {
 public:
  void Describe(Fields& f) override;
  const std::string& CurrencyPrefix() const { return _currencyPrefix; }
  const std::string& CurrencyPrefixWithTint() const { return _currencyPrefixWithTint; }
  Color LightColor() const { return _lightColor; }
  Color DarkColor() const { return _darkColor; }
  const std::string& SuffixColorString() const { return _suffixColorString; }
  bool ShowDecimals() const { return _showDecimals; }
  bool PrefixIsIcon() const { return _prefixIsIcon; }
  const std::string& Icon() const { return _icon; }
  const std::string& ExplossionSfx() const { return _explossionSfx; }
  std::string LightColorString() const;
  std::string DarkColorString() const;
  // Translation key for the display name: key "Gold" gives "Gold_Name". It follows Key, so SetKey
  // also changes which term Name looks up.
  std::string NameKey() const { return Key() + "_Name"; }
  std::string Name(const Localization& terms) const { return terms.Translate(NameKey()); }
  std::string ViewKey() const { return Key(); }
  // Returns a reference, to _key or to what Address gives; copy it if it must outlive a SetKey
  // call.
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }

  std::string FormatCurrency(double value) const { return FormatCurrency(value, _showDecimals); }
  std::string FormatCurrency(double value, bool showDecimals) const;
  std::string FormatCurrencyWithTint(double value) const { return FormatCurrencyWithTint(value, _showDecimals); }
  std::string FormatCurrencyWithTint(double value, bool showDecimals) const;
  std::string FormatCurrencyWithColor(double value, const std::string& valueHexColor) const {
    return FormatCurrencyWithColor(value, _showDecimals, valueHexColor);
  }
  std::string FormatCurrencyWithColor(double value, bool showDecimals, const std::string& valueHexColor) const;
  // Adds the prefix only and no colour tag: the text must already carry any colour it needs. The
  // overload below wraps the number in a tag itself.
  std::string FormatWithColor(const std::string& text) const { return _currencyPrefix + text; }
  std::string FormatWithColor(double value, Color color) const;
  std::string SmartFormat(double value, double minValueForSuffix) const;
  // Loads the sprite at this style's name + "Icon" into the image.
  OperationPtr SetIcon(Image& image) const;
  const std::string& GameplayMaterial() const { return _gameplayMaterial; }

  std::string _currencyPrefix;
  std::string _currencyPrefixWithTint;
  Color _lightColor{1, 1, 1, 1};
  Color _darkColor{0, 0, 0, 1};
  std::string _icon;
  std::string _explossionSfx;
  std::string _gameplayMaterial;
  std::string _suffixColorString;
  bool _showDecimals = false;
  bool _prefixIsIcon = false;

 private:
  // Not listed in Describe, so it is set only through SetKey; while empty, Key answers with the
  // address.
  std::string _key;
};

class CurrencyModel : public Asset {
 public:
  void Describe(Fields& f) override {
    f("_startingValue", _startingValue);
    f.Required("_defaultStyle", _defaultStyle);
    f("_overrideViewKey", _overrideViewKey);
    f("_viewKey", _viewKey);
  }
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  // With the override on, _viewKey is returned even when empty; there is no second fallback to
  // Key.
  std::string ViewKey() const { return _overrideViewKey ? _viewKey : Key(); }
  double StartingValue() const { return _startingValue; }
  // The assigned style, or the default one, which is then kept as assigned.
  CurrencyStyle* GetCurrencyStyle();
  // Replaces the style in use. Passing null empties it, so the next GetCurrencyStyle takes the
  // default again.
  void SetCurrencyStyle(CurrencyStyle* style) { _style.Reset(style); }
  // Affects GetCurrencyStyle only while no style is held; set it before the first request.
  void SetDefaultStyle(CurrencyStyle* style) { _defaultStyle.Set(style); }
  // The HUD counter bound to this currency at run time, set by the counter itself; null when none is bound.
  Component* View() const { return _view.Get(); }
  void Setup(Component* view) { _view.Reset(view); }

  double _startingValue = 0;
  bool _overrideViewKey = false;
  std::string _viewKey;

 private:
  AssetRef<CurrencyStyle> _defaultStyle;
  // The style in use, filled by SetCurrencyStyle or by the first GetCurrencyStyle; not part of the
  // described fields.
  Handle<CurrencyStyle> _style;
  Handle<Component> _view;
  std::string _key;
};

}  // namespace bw
