// BigNumbersHelper: short texts for large amounts (one suffix per factor of 1000: K, M, B, T, then aa, ab ...),
// compact durations, and a few progress helpers. Texts are for the player to read: their decimals follow the
// chosen language (NumberCulture), so nothing stored or parsed is ever written with them.
#pragma once
#include <string>
#include <string_view>

namespace bw {

class BigNumbersHelper {
 public:
  static std::string FormatWithSuffix(double value, bool showDecimals = false, const std::string& suffixHexColor = {},
                                      const std::string& valueHexColor = {});
  static std::string FormatWithSuffixDecimals(double value, const std::string& smallFormat,
                                              const std::string& largeFormat = {},
                                              const std::string& suffixHexColor = {},
                                              const std::string& valueHexColor = {});
  static std::string FormatAsTime(double value, bool showMinorZeros = false,
                                  const std::string& secondsDecimalsFormat = "{0:0.#}",
                                  const std::string& secsSuffix = "s", const std::string& minsSuffix = "m",
                                  const std::string& hoursSuffix = "h", const std::string& daysSuffix = "d");
  static std::string FormatAsDigitalTime(double value, bool showSeconds);
  static float GetProgress(double current, double total) { return static_cast<float>(current / total); }
  static void GetBaseExp10(double value, float& valueBase, int& valueExp10);
  static float GetBaseExp10Progress(double current, double total);

  // "F0", "F1", "F2" ...: fixed point with that many decimals.
  static std::string FormatFixed(double value, const std::string& format);
  // The shortest text that reads back as the value, whole numbers without a point or an exponent: 40, 12.5.
  static std::string FormatGeneral(double value);
  static std::string FormatGeneral(float value);
  // Composite formats with {i}, {i:00}, {i:0.#} and {i:0.0} over numeric arguments.
  static std::string FormatComposite(std::string_view format, std::initializer_list<double> args,
                                     std::initializer_list<std::string> texts = {});
};

}  // namespace bw
