// Currency styles' formats and the model's style fallback.
#include "primitives/economy/CurrencyModel.h"

#include <fmt/format.h>

namespace bw {

std::function<std::string(double, bool)> CurrencyStyle::FormatWithSuffix = [](double value, bool showDecimals) {
  return showDecimals ? fmt::format("{:.2f}", value) : fmt::format("{:.0f}", value);
};

void CurrencyStyle::Describe(Fields& f) {
  f("_currencyPrefix", _currencyPrefix);
  f("_currencyPrefixWithTint", _currencyPrefixWithTint);
  f("_lightColor", _lightColor);
  f("_darkColor", _darkColor);
  f("_icon", _icon);
  f("_explossionSfx", _explossionSfx);
  f("_suffixColorString", _suffixColorString);
  f("_showDecimals", _showDecimals);
  f("_prefixIsIcon", _prefixIsIcon);
}

std::string CurrencyStyle::LightColorString() const { return _lightColor.ToHex().substr(1, 6); }
std::string CurrencyStyle::DarkColorString() const { return _darkColor.ToHex().substr(1, 6); }

std::string CurrencyStyle::FormatCurrency(double value, bool showDecimals) const {
  return _currencyPrefix + FormatWithSuffix(value, showDecimals);
}
std::string CurrencyStyle::FormatCurrencyWithTint(double value, bool showDecimals) const {
  return _currencyPrefixWithTint + FormatWithSuffix(value, showDecimals);
}
std::string CurrencyStyle::FormatWithColor(double value, Color color) const {
  return _currencyPrefix + "<color=#" + color.ToHex().substr(1, 6) + ">" + FormatWithSuffix(value, _showDecimals) + "</color>";
}
std::string CurrencyStyle::SmartFormat(double value, double minValueForSuffix) const {
  if (value >= minValueForSuffix) return _currencyPrefix + FormatWithSuffix(value, false);
  return _currencyPrefix + (_showDecimals ? fmt::format("{:.2f}", value) : fmt::format("{:.0f}", value));
}

CurrencyStyle* CurrencyModel::GetCurrencyStyle() {
  if (!_style) _style.Reset(_defaultStyle.Get());
  return _style.Get();
}

}  // namespace bw
