// Currency styles' formats and the model's style fallback.
#include "primitives/economy/CurrencyModel.h"

#include "framework/format/BigNumbersHelper.h"
#include "primitives/economy/IconLoader.h"

namespace bw {

// Lists a style's fields for Fields and turns amounts into display text by putting a prefix before
// what BigNumbersHelper returns. Colours and the decimals setting come from the same style, so
// callers pass little more than the value. The model's part is to settle on one style at the first
// request and hold on to it.
void CurrencyStyle::Describe(Fields& f) {
  f("_currencyPrefix", _currencyPrefix);
  f("_currencyPrefixWithTint", _currencyPrefixWithTint);
  f("_lightColor", _lightColor);
  f("_darkColor", _darkColor);
  f("_icon", _icon);
  f("_explossionSfx", _explossionSfx);
  f("_gameplayMaterial", _gameplayMaterial);
  f("_suffixColorString", _suffixColorString);
  f("_showDecimals", _showDecimals);
  f("_prefixIsIcon", _prefixIsIcon);
}

// Skips the first character of the hex text and keeps the next six, so the result can follow a "#"
// already written, as in FormatWithColor.
std::string CurrencyStyle::LightColorString() const { return _lightColor.ToHex().substr(1, 6); }
std::string CurrencyStyle::DarkColorString() const { return _darkColor.ToHex().substr(1, 6); }

std::string CurrencyStyle::FormatCurrency(double value, bool showDecimals) const {
  return _currencyPrefix + BigNumbersHelper::FormatWithSuffix(value, showDecimals);
}
std::string CurrencyStyle::FormatCurrencyWithTint(double value, bool showDecimals) const {
  return _currencyPrefixWithTint + BigNumbersHelper::FormatWithSuffix(value, showDecimals);
}
std::string CurrencyStyle::FormatCurrencyWithColor(double value, bool showDecimals,
                                                   const std::string& valueHexColor) const {
  return _currencyPrefix + BigNumbersHelper::FormatWithSuffix(value, showDecimals, _suffixColorString, valueHexColor);
}
std::string CurrencyStyle::FormatWithColor(double value, Color color) const {
  return _currencyPrefix + "<color=#" + color.ToHex().substr(1, 6) + ">" +
         BigNumbersHelper::FormatWithSuffix(value, _showDecimals) + "</color>";
}
// With a minimum of 1000, 1500 takes the suffix form without decimals, whatever _showDecimals
// says; 999.5 is written in full, with two decimals or none.
std::string CurrencyStyle::SmartFormat(double value, double minValueForSuffix) const {
  if (value >= minValueForSuffix) return _currencyPrefix + BigNumbersHelper::FormatWithSuffix(value, false);
  return _currencyPrefix + BigNumbersHelper::FormatFixed(value, _showDecimals ? "F2" : "F0");
}

// The address comes from Key, not from _icon: key "Gold" loads "GoldIcon".
OperationPtr CurrencyStyle::SetIcon(Image& image) const { return LoadIconInto(image, Key() + "Icon"); }

CurrencyStyle* CurrencyModel::GetCurrencyStyle() {
  // Once filled, _style hides later changes of the default.
  if (!_style) _style.Reset(_defaultStyle.Get());
  return _style.Get();
}

}  // namespace bw
