// The rich-text reader, and the style sheet lookup it uses.
#include "engine/text/RichText.h"

#include <cctype>
#include <charconv>
#include <map>

#include "engine/text/StyleSheet.h"

namespace bw {

// Turns marked-up text into runs of text and sprites, each carrying its full format. Read walks
// the source once: ReadTag measures a tag, the text before it is emitted in the format so far, and
// the tag then changes that format or adds a sprite or a line break. An opening tag saves the old
// value on the stack of its kind and the closing tag takes it back, so a colour and a size may
// overlap. Whatever is no tag, or cannot be applied, comes out as written.
BW_REGISTER_TYPE(Asset, StyleSheet, "StyleSheet");

namespace {

// The casts matter: tolower is undefined for most negative values, and the bytes of UTF-8 text can
// be negative where char is signed.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The whole string has to be a number, so 12abc and an empty string give nothing. from_chars
// accepts a minus but no plus, hence the plus is cut off first.
std::optional<float> Number(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  float value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

enum class Unit { None, Pixels, Em, Percent };

std::optional<std::pair<float, Unit>> Measure(std::string_view s) {
  Unit unit = Unit::None;
  if (s.ends_with("%")) {
    unit = Unit::Percent;
    s.remove_suffix(1);
  } else if (s.ends_with("em")) {
    unit = Unit::Em;
    s.remove_suffix(2);
  } else if (s.ends_with("px")) {
    unit = Unit::Pixels;
    s.remove_suffix(2);
  }
  auto value = Number(s);
  if (!value) return std::nullopt;
  return std::pair{*value, unit};
}

// A size: "85%" of the base size, "1.4em" of the current one, "+5"/"-5" added to it, or absolute.
std::optional<float> ParseSize(std::string_view s, float base, float current) {
  auto m = Measure(s);
  if (!m) return std::nullopt;
  // With base 40 and current 20, "85%" gives 34, "1.4em" gives 28, "+5" gives 25 and "30" gives
  // 30.
  float size = m->first;
  if (m->second == Unit::Percent) size = base * m->first / 100;
  if (m->second == Unit::Em) size = current * m->first;
  if (m->second == Unit::None && (s[0] == '+' || s[0] == '-')) size = current + m->first;
  // Written as a negation so that NaN is refused along with zero and negative sizes.
  if (!(size > 0)) return std::nullopt;
  return size;
}

// Views into the source being read; the attribute list is kept from tag to tag.
struct Tag {
  bool closing = false;
  std::string_view name;   // as written; compared in either case
  std::string_view value;  // the value after '=' of the tag itself
  bool hasValue = false;
  std::vector<std::pair<std::string_view, std::string_view>> attributes;

  void Clear() {
    closing = hasValue = false;
    name = value = {};
    attributes.clear();
  }
  bool Is(std::string_view lower) const { return SameLetters(name, lower); }
  // The last value given for key, as a later attribute overrides an earlier one.
  const std::string_view* Attribute(std::string_view key) const {
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it)
      if (SameLetters(it->first, key)) return &it->second;
    return nullptr;
  }
};

// Reads a tag starting at '<'; returns its length, or 0 when this is no tag.
size_t ReadTag(std::string_view s, Tag& tag) {
  tag.Clear();
  size_t i = 1;
  if (i < s.size() && s[i] == '/') {
    tag.closing = true;
    ++i;
  }
  auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; };
  const size_t nameStart = i;
  if (i < s.size() && s[i] == '#') ++i;  // <#ff0000> is a colour
  while (i < s.size() && isName(s[i])) ++i;
  if (i == nameStart) return 0;
  tag.name = s.substr(nameStart, i - nameStart);
  // Leaves i just past the value. A quoted value may hold spaces and '>', and fails when its quote
  // is never closed; an unquoted one ends before a space, '>' or '<' and may be empty.
  auto readValue = [&](std::string_view& into) -> bool {
    if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
      const char quote = s[i++];
      const size_t end = s.find(quote, i);
      if (end == std::string_view::npos) return false;
      into = s.substr(i, end - i);
      i = end + 1;
      return true;
    }
    const size_t start = i;
    while (i < s.size() && s[i] != '>' && s[i] != ' ' && s[i] != '<') ++i;
    into = s.substr(start, i - start);
    return true;
  };
  if (i < s.size() && s[i] == '=') {
    ++i;
    if (!readValue(tag.value)) return 0;
    tag.hasValue = true;
  }
  while (i < s.size() && s[i] != '>') {
    if (s[i] == ' ') {
      ++i;
      continue;
    }
    const size_t keyStart = i;
    while (i < s.size() && isName(s[i])) ++i;
    // An attribute needs both a name and '='. This also refuses a tag whose unquoted value was
    // ended by '<', so that part stays text and the reader can still find a tag at the second '<'.
    if (i == keyStart || i >= s.size() || s[i] != '=') return 0;
    auto& [key, value] = tag.attributes.emplace_back(s.substr(keyStart, i - keyStart), std::string_view{});
    ++i;
    if (!readValue(value)) return 0;
  }
  if (i >= s.size()) return 0;
  return i + 1;
}

// What a read keeps between tags: the stacks of open tags. Kept from one read to the next, so reading a label again
// takes no new room.
struct ReadState {
  std::vector<std::optional<Color>> colors;
  std::vector<float> sizes, voffsets;
  std::vector<int> links;
  std::vector<bool> strikes;
  std::vector<RichFormat> styleStack;
  Tag tag;

  void Clear() {
    colors.clear();
    sizes.clear();
    voffsets.clear();
    links.clear();
    strikes.clear();
    styleStack.clear();
  }
};

}  // namespace

// The pointer leads into styles, so it lasts only as long as that container is left unchanged.
const TextStyle* StyleSheet::Find(std::string_view name) const {
  for (auto& [key, style] : styles)
    if (SameLetters(key, name)) return &style;
  return nullptr;
}

std::optional<Color> ParseTextColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == '#') {
    if (text.size() == 4) {  // #rgb
      std::string wide = "#";
      // Each digit is doubled: #4af becomes #44aaff.
      for (char c : text.substr(1)) wide += std::string(2, c);
      return Color::Parse(wide);
    }
    return Color::Parse(text);
  }
  static const std::map<std::string, std::string_view> named = {
      {"black", "#000000"},  {"white", "#ffffff"},   {"red", "#ff0000"},    {"green", "#00ff00"}, {"blue", "#0000ff"},
      {"yellow", "#ffff00"}, {"orange", "#ff8000"},  {"purple", "#a020f0"}, {"grey", "#808080"},  {"gray", "#808080"},
      {"cyan", "#00ffff"},   {"magenta", "#ff00ff"}, {"ink", "#4a2c1a"},    {"cream", "#fff4dc"}, {"gold", "#ffe27a"},
  };
  auto it = named.find(Lower(text));
  if (it == named.end()) return std::nullopt;
  return Color::Parse(it->second);
}

// Lays a style over the format: empty strings and a negative outline width leave the value beneath
// in place, and strikethrough can be switched on but not off. A percent size refers to baseSize,
// an em or signed one to the size that format has on entry.
void ApplyTextStyle(const TextStyle& style, float baseSize, RichFormat& format) {
  if (!style.size.empty())
    if (auto size = ParseSize(style.size, baseSize, format.size)) format.size = *size;
  if (auto c = ParseTextColor(style.color)) format.color = *c;
  if (auto c = ParseTextColor(style.outlineColor)) format.outlineColor = *c;
  if (style.outlineWidth >= 0) format.outlineWidth = style.outlineWidth;
  if (!style.font.empty()) format.font = style.font;
  if (style.strikethrough) format.strikethrough = true;
}

RichText RichText::Plain(std::string_view source, const RichFormat& base) {
  RichText out;
  out.ReadPlain(source, base);
  return out;
}

void RichText::ReadPlain(std::string_view source, const RichFormat& base) {
  links.clear();
  if (source.empty()) {
    runs.clear();
    return;
  }
  // A first run that already exists keeps its string's room. Each field is then set again, since
  // that run may have been a sprite or had another format.
  runs.resize(1);
  RichRun& run = runs[0];
  run.sprite = false;
  run.text.assign(source);
  run.format = base;
  run.tint = false;
  run.spriteColor.reset();
}

std::string RichText::PlainText() const {
  std::string out;
  // A sprite gives one placeholder character, three bytes long, instead of its name.
  for (auto& run : runs) out += run.sprite ? std::string("\xEF\xBF\xBC") : run.text;
  return out;
}

RichText RichText::Parse(std::string_view source, const RichFormat& base, const StyleSheet* styles) {
  RichText out;
  out.Read(source, base, styles);
  return out;
}

// The source must not be a view into this object's own runs or links, as those are overwritten
// while the source is still being read.
void RichText::Read(std::string_view source, const RichFormat& base, const StyleSheet* styles) {
  thread_local ReadState state;
  // Tags that the previous read left open are still on the stacks.
  state.Clear();
  auto& colors = state.colors;
  auto& sizes = state.sizes;
  auto& voffsets = state.voffsets;
  auto& linkStack = state.links;
  auto& strikes = state.strikes;
  auto& styleStack = state.styleStack;
  RichFormat format = base;
  // Runs and links before these counts are this read's; those after are room kept from an earlier read.
  size_t runCount = 0, linkCount = 0;
  // The next run, reusing the room of one an earlier read left.
  auto next = [&]() -> RichRun& {
    if (runCount == runs.size()) runs.emplace_back();
    RichRun& run = runs[runCount++];
    run.sprite = false;
    run.text.clear();
    run.format = format;
    run.tint = false;
    run.spriteColor.reset();
    return run;
  };
  auto emit = [&](std::string_view text) {
    if (text.empty()) return;
    // Text in an unchanged format joins the run before it, so an unknown tag printed as written
    // does not split its sentence. A sprite run's text is the sprite's name and must not be added
    // to.
    if (runCount > 0 && !runs[runCount - 1].sprite && runs[runCount - 1].format == format) {
      runs[runCount - 1].text += text;
    } else {
      next().text.assign(text);
    }
  };
  auto color = [&](std::string_view value) -> bool {
    auto parsed = ParseTextColor(value);
    if (!parsed) return false;
    colors.push_back(format.color);
    format.color = *parsed;
    return true;
  };
  // Applies one tag; false leaves it to be printed as written.
  auto apply = [&](const Tag& tag) -> bool {
    const std::string_view name = tag.name;
    if (tag.closing) {
      auto pop = [](auto& stack, auto& field) {
        // A closing tag with nothing open is swallowed: it changes nothing and is not printed.
        if (!stack.empty()) {
          field = stack.back();
          stack.pop_back();
        }
        return true;
      };
      if (tag.Is("color") || name[0] == '#') return pop(colors, format.color);
      if (tag.Is("size")) return pop(sizes, format.size);
      if (tag.Is("voffset")) return pop(voffsets, format.voffset);
      if (tag.Is("link")) return pop(linkStack, format.link);
      if (tag.Is("s")) {
        if (strikes.empty()) return true;
        format.strikethrough = strikes.back();
        strikes.pop_back();
        return true;
      }
      if (tag.Is("style")) {
        if (!styleStack.empty()) {
          const RichFormat saved = styleStack.back();
          styleStack.pop_back();
          // Only the fields a style can set are restored. A link or voffset opened inside the
          // style has its own stack and goes on until its own closing tag.
          format.size = saved.size;
          format.color = saved.color;
          format.outlineColor = saved.outlineColor;
          format.outlineWidth = saved.outlineWidth;
          format.font = saved.font;
          format.strikethrough = saved.strikethrough;
        }
        return true;
      }
      return false;
    }
    if (name[0] == '#') return !tag.hasValue && color(name);
    if (tag.Is("br")) {
      emit("\n");
      return true;
    }
    if (tag.Is("color")) return tag.hasValue && color(tag.value);
    if (tag.Is("s")) {
      if (tag.hasValue) return false;
      strikes.push_back(format.strikethrough);
      format.strikethrough = true;
      return true;
    }
    if (tag.Is("size")) {
      auto size = ParseSize(tag.value, base.size, format.size);
      if (!size) return false;
      sizes.push_back(format.size);
      format.size = *size;
      return true;
    }
    if (tag.Is("voffset")) {
      auto m = Measure(tag.value);
      if (!m) return false;
      voffsets.push_back(format.voffset);
      // Em and percent both refer to the current size here: at size 20, "0.5em" and "50%" each
      // give 10. The result is fixed at this point, so a size tag further in does not change it.
      format.voffset = m->second == Unit::Em        ? m->first * format.size
                       : m->second == Unit::Percent ? m->first / 100 * format.size
                                                    : m->first;
      return true;
    }
    if (tag.Is("link")) {
      linkStack.push_back(format.link);
      // The index is taken before the count goes up, so the first link is 0. Closing a nested link
      // brings back the outer one's index.
      format.link = static_cast<int>(linkCount);
      if (linkCount == links.size()) links.emplace_back();
      links[linkCount++].assign(tag.value);
      return true;
    }
    if (tag.Is("style")) {
      const TextStyle* style = styles ? styles->Find(tag.value) : nullptr;
      if (!style) return false;
      styleStack.push_back(format);
      ApplyTextStyle(*style, base.size, format);
      return true;
    }
    if (tag.Is("sprite")) {
      const std::string_view* named = tag.Attribute("name");
      const std::string_view sprite = named ? *named : tag.value;
      if (sprite.empty()) return false;
      RichRun& run = next();
      run.sprite = true;
      run.text.assign(sprite);
      if (const std::string_view* tint = tag.Attribute("tint")) run.tint = *tint == "1";
      if (const std::string_view* c = tag.Attribute("color")) run.spriteColor = ParseTextColor(*c);
      return true;
    }
    return false;
  };

  size_t textStart = 0;
  for (size_t i = 0; i < source.size();) {
    if (source[i] != '<') {
      ++i;
      continue;
    }
    const size_t length = ReadTag(source.substr(i), state.tag);
    if (length == 0) {
      // Only the '<' is passed over; textStart stays put, so it goes out with the text around it.
      ++i;
      continue;
    }
    // The text before the tag has to go out first, while format is still the one it stands under.
    emit(source.substr(textStart, i - textStart));
    if (!apply(state.tag)) emit(source.substr(i, length));
    i += length;
    textStart = i;
  }
  emit(source.substr(textStart));
  // Cuts off the runs and links left over from a longer earlier read.
  runs.resize(runCount);
  links.resize(linkCount);
}

}  // namespace bw
