// Number and duration formatting with the choice of decimals from the mantissa.
#include "framework/format/BigNumbersHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/format/NumberCulture.h"

namespace bw {

namespace {
// Turns amounts and durations into short texts. Amounts are divided by 1000 until the mantissa is
// small, then written by FormatFixed with a suffix from the tables here; durations are split into
// units and laid out by FormatComposite, which passes fixed-point patterns on to FormatFixed. A
// number is built with a point, loses the sign of a negative zero and only then gets the culture's
// separator, because the earlier steps search for the point. Nothing is cached, so the same value
// can read differently after a language change.
constexpr const char* kCharSet1[] = {"K", "M", "B", "T"};
constexpr char kCharSet2[] = "abcdefghijklmnopqrstuvwxyz";

// Authored hex colours may leave out the '#' that the text tags need.
std::string Colored(const std::string& text, const std::string& color) {
  if (color.empty()) return text;
  return "<color=" + (color[0] == '#' ? color : "#" + color) + ">" + text + "</color>";
}

// s is the number of divisions by 1000 less one. From 4 on the letters are base 26 with 'a' as
// zero, padded to two: 4 gives "aa", 5 gives "ab", 30 gives "ba".
std::string Suffix(int s) {
  if (s < 4) return kCharSet1[s];
  std::string letters;
  for (int n = s - 4; n > 0; n /= 26) letters.insert(letters.begin(), kCharSet2[n % 26]);
  while (letters.size() < 2) letters.insert(letters.begin(), 'a');
  return letters;
}

// Half to even, as the decimal choice asks; the default rounding mode is exactly that.
float Even(float v) { return std::nearbyint(v); }

// Drops the minus only when no other digit than zero is left: "-0.00" becomes "0.00", "-0.50"
// stays. It knows only the point, so it must run before InCulture.
std::string WithoutNegativeZero(std::string text) {
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// A number written with the point, in the culture's separator; the text holds one number and nothing else.
std::string InCulture(std::string number) {
  const std::string_view separator = NumberCulture::DecimalSeparator();
  if (separator == ".") return number;
  if (const size_t point = number.find('.'); point != std::string::npos) number.replace(point, 1, separator);
  return number;
}

// A float is written as its own shortest text: 1.1f reads 1.1, not the double it widens to.
template <class T>
std::string General(T v) {
  // Whole values go through an integer, which writes neither a point nor an exponent. The bound
  // keeps the cast within int64_t and infinity out of it.
  if (v == std::floor(v) && std::abs(v) < T(1e15)) return fmt::format("{}", static_cast<int64_t>(v));
  return InCulture(fmt::format("{}", v));
}
}  // namespace

std::string BigNumbersHelper::FormatFixed(double value, const std::string& format) {
  int decimals = 0;
  if (format.size() >= 2 && (format[0] == 'F' || format[0] == 'f'))
    decimals = std::atoi(format.c_str() + 1);
  else if (!format.empty())
    return FormatComposite("{0:" + format + "}", {value});
  return InCulture(WithoutNegativeZero(fmt::format("{:.{}f}", value, decimals)));
}

std::string BigNumbersHelper::FormatGeneral(double value) { return General(value); }
std::string BigNumbersHelper::FormatGeneral(float value) { return General(value); }

std::string BigNumbersHelper::FormatComposite(std::string_view format, std::initializer_list<double> args,
                                              std::initializer_list<std::string> texts) {
  // Read in place: a timer formats itself every second, and a short result then allocates nothing.
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '{') {
      out += format[i];
      continue;
    }
    const size_t close = format.find('}', i);
    // A brace that never closes is plain text: the rest is copied as it stands.
    if (close == std::string_view::npos) {
      out += format.substr(i);
      break;
    }
    const std::string_view inside = format.substr(i + 1, close - i - 1);
    // The loop's own increment then steps past the closing brace.
    i = close;
    const size_t colon = inside.find(':');
    // atoi needs a terminated string and a view has none, so the index is copied into a zeroed
    // buffer, cut to 31 characters. "1:00" gives index 1 and pattern "00".
    char digits[32] = {};
    inside.substr(0, std::min(colon, sizeof digits - 1)).copy(digits, sizeof digits - 1);
    const size_t index = static_cast<size_t>(std::atoi(digits));
    const std::string_view pattern = colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
    // Arguments run numbers first, then texts.
    if (index >= args.size()) {
      // With two numbers, {2} is the first text and {3} the second; an index past both lists
      // writes nothing.
      if (index - args.size() < texts.size()) out += texts.begin()[index - args.size()];
      continue;
    }
    const double v = args.begin()[index];
    if (pattern.empty()) {
      out += General(v);
    } else if (pattern == "00") {
      out += WithoutNegativeZero(fmt::format("{:02.0f}", v));
    } else if (pattern == "0.0") {
      out += InCulture(WithoutNegativeZero(fmt::format("{:.1f}", v)));
    } else if (pattern == "0.#") {
      // 12.04 becomes "12.0" and then "12", while 12.5 keeps its decimal. The trim looks for ".0",
      // so it comes before the culture's separator.
      std::string text = WithoutNegativeZero(fmt::format("{:.1f}", v));
      if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
      out += InCulture(std::move(text));
    } else {
      out += FormatFixed(v, std::string(pattern));
    }
  }
  return out;
}

// showDecimals matters only between -1000 and 1000: 12.5 reads "12.50" with it and "12" without.
// Larger amounts pass an empty format, so their decimals follow the mantissa.
std::string BigNumbersHelper::FormatWithSuffix(double value, bool showDecimals, const std::string& suffixHexColor,
                                               const std::string& valueHexColor) {
  return FormatWithSuffixDecimals(value, showDecimals ? "F2" : "F0", {}, suffixHexColor, valueHexColor);
}

std::string BigNumbersHelper::FormatWithSuffixDecimals(double value, const std::string& smallFormat,
                                                       const std::string& largeFormat,
                                                       const std::string& suffixHexColor,
                                                       const std::string& valueHexColor) {
  // Infinity must leave before the loops below: divided by 1000 it stays infinite, and they would
  // never end.
  if (value == -std::numeric_limits<double>::infinity()) return "-Infinity";
  if (value == std::numeric_limits<double>::infinity()) return "Infinity";
  if (value > -1000 && value < 1000) return Colored(FormatFixed(value, smallFormat), valueHexColor);
  int divisions = 0;
  if (value > 0) {
    while (value >= 1000) {
      value /= 1000;
      ++divisions;
    }
  } else {
    while (value <= -1000) {
      value /= 1000;
      ++divisions;
    }
  }
  std::string format = largeFormat;
  // Aims at about three digits. 1234567 is divided twice to 1.234567, which picks F2 and reads
  // "1.23M"; 123456 gives 123.456, picks F0 and reads "123K".
  if (format.empty()) {
    const float m = static_cast<float>(value);
    const float r = Even(m);
    if (r >= 100) {
      format = "F0";
    } else if (r >= 10) {
      // One decimal only if it would show: 12.3 compares 123 with 120 and takes F1, 12.04 compares
      // 120 with 120 and takes F0.
      format = Even(m * 10.0f) != r * 10.0f ? "F1" : "F0";
    } else {
      // The hundredths beyond the whole part: 1.2 gives 120 - 100 = 20, a multiple of ten, so F1
      // is enough; 1.23 gives 23 and needs F2.
      const float h = Even(m * 100.0f) - r * 100.0f;
      if (h == 0) {
        format = "F0";
      } else if (h >= 10 && std::fmod(h, 10.0f) == 0) {
        format = "F1";
      } else {
        format = "F2";
      }
    }
  }
  return Colored(FormatFixed(value, format), valueHexColor) + Colored(Suffix(divisions - 1), suffixHexColor);
}

// Shows at most two neighbouring units and drops the smaller ones: 90000 reads "1d 1h", 3900 reads
// "1h 05m". A zero second unit is left out unless showMinorZeros asks for it, so 3600 reads "1h"
// or "1h 00m".
std::string BigNumbersHelper::FormatAsTime(double value, bool showMinorZeros, const std::string& secondsDecimalsFormat,
                                           const std::string& secsSuffix, const std::string& minsSuffix,
                                           const std::string& hoursSuffix, const std::string& daysSuffix) {
  if (value <= 0) return "0" + secsSuffix;
  const double hours = std::floor(value / 3600);
  if (hours >= 24) {
    const double days = std::floor(hours / 24);
    const double rest = hours - days * 24;
    if (rest > 0 || showMinorZeros) return FormatComposite("{0}{2} {1}{3}", {days, rest}, {daysSuffix, hoursSuffix});
    return FormatComposite("{0}{1}", {days}, {daysSuffix});
  }
  if (hours > 0) {
    const double minutes = std::floor(std::fmod(value / 60, 60));
    if (minutes > 0 || showMinorZeros)
      return FormatComposite("{0}{2} {1:00}{3}", {hours, minutes}, {hoursSuffix, minsSuffix});
    return FormatComposite("{0}{1}", {hours}, {hoursSuffix});
  }
  const double minutes = std::floor(value / 60);
  const double seconds = value - minutes * 60;
  if (minutes > 0) {
    if (seconds > 0 || showMinorZeros) {
      // Rounding must not show a sixtieth second: 119.6 reads "1m 59s", never "1m 60s".
      const double shown = std::min(std::nearbyint(seconds), 59.0);
      return FormatComposite("{0}{2} {1:00}{3}", {minutes, shown}, {minsSuffix, secsSuffix});
    }
    return FormatComposite("{0}{1}", {minutes}, {minsSuffix});
  }
  // Only a duration under a minute can show a fraction, 12.34 as "12.3s" by default. The suffix
  // joins the format here, so a brace in it would be read as a placeholder.
  return FormatComposite(secondsDecimalsFormat + secsSuffix, {seconds});
}

std::string BigNumbersHelper::FormatAsDigitalTime(double value, bool showSeconds) {
  const double hours = std::floor(value / 3600);
  const double minutes = std::floor(std::fmod(value / 60, 60));
  const double seconds = std::floor(std::fmod(value, 60));
  if (showSeconds) return FormatComposite("{0:00}:{1:00}:{2:00}", {hours, minutes, seconds});
  return FormatComposite("{0:00}:{1:00}", {hours, minutes});
}

void BigNumbersHelper::GetBaseExp10(double value, float& valueBase, int& valueExp10) {
  valueExp10 = 0;
  for (auto [step, exponent] : {std::pair{1e18, 18}, {1e12, 12}, {1e6, 6}, {1e3, 3}, {10.0, 1}}) {
    // The comparison is strict, so a base may end at exactly 10: 1000 gives base 10 and exponent
    // 2, 2500 gives 2.5 and 3. Values up to 10 are left as they are, with exponent 0.
    while (value > step) {
      value /= step;
      valueExp10 += exponent;
    }
  }
  valueBase = static_cast<float>(value);
}

// Compares exponents alone and ignores the bases, so progress moves in steps: 5e6 of 5e9 is 6 / 9,
// about 0.67.
float BigNumbersHelper::GetBaseExp10Progress(double current, double total) {
  float base = 0;
  int currentExp = 0, totalExp = 0;
  GetBaseExp10(current, base, currentExp);
  GetBaseExp10(total, base, totalExp);
  return static_cast<float>(currentExp) / static_cast<float>(totalExp);
}

}  // namespace bw
