// Text layout (shaping once, breaking lines, shrinking to fit) and drawing of outlines, glyphs and inline sprites.
#include "engine/text/Text.h"

#include <bit>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/text/Utf8.h"

namespace bw {

// Turns a marked-up string into textured quads in three stages, each kept until something makes it
// stale. Setters and rectangle changes only mark the text dirty; the next getter or draw then
// rebuilds. A rebuild shapes the runs into characters measured in multiples of the font size, lays
// them out as often as fitting needs, and fills four corners per character. Drawing turns the
// characters into glyph quads at a pixel scale and places each inside its character's corners, so
// corners moved between rebuild and draw carry the glyphs along. Shaped characters, laid-out
// characters, boxes and colours share one index, and the corners stand at four times it.
BW_COMPONENT(Text, "Text");

namespace {
constexpr float kSlack = 1e-3f;          // of the font size: rounding that still counts as fitting
constexpr float kSpriteHeight = 1.15f;   // of the font size
constexpr float kSpriteBottom = -0.18f;  // below the baseline, of the font size
constexpr int kSmallestGlyphPixels = 3;
// How much larger than its glyphs a text in motion may be drawn.
constexpr float kMotionUpscale = 1.1f;
// The code point given to each inline sprite, so a sprite takes part in line breaking and indexing
// as one character.
constexpr uint32_t kObject = 0xFFFC;

// A copy into a kept vector that, when it must grow, takes room to spare, so a label gaining a digit now and then
// rarely needs more.
template <class T>
void CopyInto(std::vector<T>& to, const std::vector<T>& from) {
  // Room is rounded up to a power of two: 100 elements reserve 128, so growth to 128 needs no
  // further allocation.
  if (to.capacity() < from.size()) to.reserve(std::bit_ceil(from.size()));
  to.assign(from.begin(), from.end());
}

// Overwrites what the vector held as well as sizing it, so corners and colours changed since the
// last rebuild do not carry over into the next.
template <class T>
void FillInto(std::vector<T>& to, size_t count, const T& value) {
  if (to.capacity() < count) to.reserve(std::bit_ceil(count));
  to.assign(count, value);
}
}  // namespace

// One layout at one size. A rebuild lays out into one kept for the thread and copies the result into the text's own
// vectors, so a label that changes every frame reuses their room instead of taking new.
struct Text::Laid {
  std::vector<TextCharacter> characters;
  std::vector<TextLine> lines;
  std::vector<Rect> boxes;
  // Half-open pairs of start and end. Together they cover the shaped characters without gaps, with
  // a newline belonging to the line it ends.
  std::vector<std::pair<size_t, size_t>> ranges;  // each line's characters
  float width = 0, height = 0;
  // Set when a line had to end inside a word. Auto sizing reads it to reject a size that would fit
  // only by splitting words.
  bool brokeWord = false;

  // One instance serves all texts of a thread, so its contents last only until the next Layout on
  // that thread. Copy out what must be kept before another text is measured.
  static Laid& Scratch() {
    thread_local Laid laid;
    return laid;
  }
};

Text::Text() { _color = Color{1, 1, 1, 1}; }

void Text::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields("text", _text);
  fields("font", _font);
  fields("styleSheet", _styleSheet);
  fields("style", _style);
  fields("fontSize", _fontSize);
  fields("autoSize", _autoSize);
  fields("minSize", _minSize);
  fields("maxSize", _maxSize);
  fields("alignment", _alignment);
  fields("wrap", _wrap);
  fields("lineSpacing", _lineSpacing);
  fields("outlineColor", _outlineColor);
  fields("outlineWidth", _outlineWidth);
  fields("richText", _rich);
  fields("maxVisibleCharacters", _maxVisible);
  // Loaded fields may name another font, so the resolved face is dropped and the next Shape finds
  // it again from _font.
  if (fields.Reading()) {
    _face = nullptr;
    Dirty();
  }
}

// Does no layout itself, so several setters in a row cost one rebuild. A text not yet attached has
// no object whose layout could be marked, but it still keeps the flag.
void Text::Dirty() {
  _dirty = true;
  if (Attached()) Layouts::MarkDirty(GetObject());
}

void Text::SetText(std::string_view text) {
  // An unchanged string leaves the mesh alone, so a label may be set each frame at the cost of a
  // comparison.
  if (text == _text) return;
  _text.assign(text);
  Dirty();
}

void Text::SetFont(Font* font) {
  // A face that is already set may have come from SetFontFace, so the same font returns early only
  // when there is none to drop.
  if (font == _font.Get() && !_face) return;
  _font.Set(font);
  _face = nullptr;
  Dirty();
}

// A face set here wins over _font, since Shape looks a face up only while _face is null. SetFont
// or reading the fields clears it again.
void Text::SetFontFace(FontFace* face) {
  if (face == _face) return;
  _face = face;
  Dirty();
}

// Has no check for an equal sheet, so setting the same one again makes the text read its styles
// afresh.
void Text::SetStyleSheet(StyleSheet* sheet) {
  _styleSheet.Set(sheet);
  Dirty();
}

void Text::SetStyle(std::string name) {
  if (name == _style) return;
  _style = std::move(name);
  Dirty();
}

void Text::SetFontSize(float size) {
  if (size == _fontSize) return;
  _fontSize = size;
  Dirty();
}

void Text::SetAutoSize(bool autoSize, float minSize, float maxSize) {
  if (autoSize == _autoSize && minSize == _minSize && maxSize == _maxSize) return;
  _autoSize = autoSize;
  _minSize = minSize;
  _maxSize = maxSize;
  Dirty();
}

void Text::SetAlignment(TextAlign alignment) {
  if (alignment == _alignment) return;
  _alignment = alignment;
  Dirty();
}

void Text::SetWrap(bool wrap) {
  if (wrap == _wrap) return;
  _wrap = wrap;
  Dirty();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == _lineSpacing) return;
  _lineSpacing = spacing;
  Dirty();
}

void Text::SetOutline(Color color, float width) {
  if (color == _outlineColor && width == _outlineWidth) return;
  _outlineColor = color;
  _outlineWidth = width;
  Dirty();
}

void Text::SetRichText(bool rich) {
  if (rich == _rich) return;
  _rich = rich;
  Dirty();
}

void Text::OnRectChanged() {
  const Rect rect = GetObject().LocalRect();
  // Compares with the rectangle of the last rebuild. A move that leaves the local rectangle as it
  // was needs no new layout, because the world transform is applied only when drawing.
  if (rect.min != _layoutRect.min || rect.max != _layoutRect.max) Dirty();
}

Fonts* Text::FontService() const { return GetObject().GetEngine().TryService<Fonts>(); }

// The text's own sheet hides the default one entirely; names missing from it are not looked up in
// the default. The result may be null when there is no font service.
const StyleSheet* Text::Styles() const {
  if (_styleSheet) return _styleSheet.Get();
  const Fonts* fonts = FontService();
  return fonts ? fonts->DefaultStyles() : nullptr;
}

// The reference is to the text's own vector, which the next rebuild rewrites. Don't hold indices
// or pointers into it across a change of the text.
const std::vector<TextCharacter>& Text::Characters() {
  ForceMeshUpdate();
  return _characters;
}

const std::vector<TextLine>& Text::Lines() {
  ForceMeshUpdate();
  return _lines;
}

// The corners may be changed in place and stay changed until the next rebuild resets them. Keep
// four per character, in the order bottom left, top left, top right, bottom right, since drawing
// indexes them by that rule.
std::vector<TextVertex>& Text::Vertices() {
  ForceMeshUpdate();
  return _vertices;
}

const std::vector<std::string>& Text::Links() {
  ForceMeshUpdate();
  return _richText.links;
}

std::string Text::ShownText() {
  ForceMeshUpdate();
  return _richText.PlainText();
}

// The size of characters that no tag resized: a base size of 40 shown at a scale of 0.75 gives 30.
float Text::ShownFontSize() {
  ForceMeshUpdate();
  return _baseSize * _shownScale;
}

Rect Text::TextBounds() {
  ForceMeshUpdate();
  return _bounds;
}

Rect Text::InkBounds() {
  ForceMeshUpdate();
  if (_characters.empty()) return _bounds;
  // The pad is the widest outline among the runs, so the result may be a little larger than the
  // ink of a text with mixed outlines.
  const glm::vec2 outline{_outlinePad * _shownScale};
  return {_bounds.min - outline, _bounds.max + outline};
}

bool Text::DrawBounds(Rect& out) const {
  // Being const, this cannot rebuild, and the bounds of a dirty text are out of date, so the base
  // class answers instead.
  if (_dirty || _characters.empty()) return Graphic::DrawBounds(out);
  // The rectangle and the text, which may hang past it, with room for outlines and overhangs.
  const Object& object = GetObject();
  const Rect rect = object.LocalRect();
  const float margin = _baseSize * _shownScale * 0.5f + _outlineWidth;
  const glm::vec2 low = glm::min(rect.min, _bounds.min) - margin, high = glm::max(rect.max, _bounds.max) + margin;
  const Affine& toWorld = object.LocalToWorld();
  const glm::vec2 corners[4] = {toWorld.Apply(low), toWorld.Apply({low.x, high.y}), toWorld.Apply(high),
                                toWorld.Apply({high.x, low.y})};
  // Starts from one real corner and grows over all four, which gives an upright box in world space
  // even when the object is rotated.
  out = {corners[0], corners[0]};
  for (const auto& p : corners) {
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return true;
}

void Text::ForceMeshUpdate() {
  if (_dirty) Rebuild();
}

// Makes room ahead of time for a text known to grow. A count of 100 becomes 128, with 512 corners
// and 256 quads.
void Text::ReserveCharacters(size_t count) {
  if (_characters.capacity() >= count && _shaped.capacity() >= count) return;
  count = std::bit_ceil(count);
  _shaped.reserve(count);
  _shapedGlyphs.reserve(count);
  _characters.reserve(count);
  _boxes.reserve(count);
  _vertices.reserve(count * 4);
  _characterColors.reserve(count);
  _quads.reserve(count * 2);  // a glyph and its outline
}

void Text::Shape() {
  // Cleared before the font service is looked up, so a failed shaping leaves no characters from
  // the previous text behind.
  _shaped.clear();
  _shapedGlyphs.clear();
  _sprites.clear();
  _failed = false;
  Fonts* fonts = FontService();
  if (!fonts) {
    _failed = true;
    Log::Error("Text", "no font service for " + GetObject().Path());
    return;
  }
  // The text's own fields come first and a named style is laid over them; tags then change this
  // base run by run. An unknown style is logged and the text goes on without it.
  RichFormat base;
  base.size = _fontSize;
  base.outlineColor = _outlineColor;
  base.outlineWidth = _outlineWidth;
  if (!_style.empty()) {
    const StyleSheet* sheet = Styles();
    const TextStyle* style = sheet ? sheet->Find(_style) : nullptr;
    if (style) {
      ApplyTextStyle(*style, _fontSize, base);
    } else {
      Log::Error("Text", "no text style " + _style + " for " + GetObject().Path());
    }
  }
  // Taken after the style is applied, because auto sizing expresses its limits and its result as a
  // scale of this size.
  _baseSize = base.size;
  if (_rich) {
    _richText.Read(_text, base, Styles());
  } else {
    _richText.ReadPlain(_text, base);
  }
  thread_local std::vector<ShapedGlyph> glyphs;  // one run's, kept so that shaping again takes no room
  try {
    // The resolved face is kept for later rebuilds. A FontError here or while shaping empties the
    // whole text, whereas an unknown font named by one run is caught further in and that run falls
    // back to this face.
    if (!_face) _face = _font ? &_font->Face(*fonts) : &fonts->Default();
    FontFace& own = *_face;
    _baseMetrics = own.Metrics();
    for (size_t r = 0; r < _richText.runs.size(); ++r) {
      const RichRun& run = _richText.runs[r];
      FontFace* chosen = &own;
      if (!run.format.font.empty()) {
        try {
          chosen = &fonts->FindFont(run.format.font);
        } catch (const FontError& error) {
          Log::Error("Text", std::string(error.what()) + " for " + GetObject().Path());
        }
      }
      FontFace& face = *chosen;
      const FontMetrics& m = face.Metrics();
      // One entry per run, empty for runs of letters, so that a run's index also finds its sprite
      // in ResolveGlyphs.
      _sprites.emplace_back();
      if (run.sprite) {
        ShapedCharacter c;
        c.codepoint = kObject;
        c.sprite = true;
        c.run = static_cast<int>(r);
        c.ascender = m.ascender;
        c.descender = m.descender;
        c.lineHeight = m.Height();
        Sprite* sprite = fonts->FindSprite(run.text);
        if (sprite) {
          _sprites.back().Reset(sprite);
          const glm::vec2 size = sprite->pixelSize;
          // The width follows the picture's proportions: 64 by 32 pixels gives 1.15 * 2 = 2.3 font
          // sizes. A sprite without height, or one not found, takes a square's room instead.
          c.advance = size.y > 0 ? kSpriteHeight * size.x / size.y : kSpriteHeight;
        } else {
          Log::Error("Text", "no sprite " + run.text + " in " + GetObject().Path());
          c.advance = kSpriteHeight;
        }
        _shaped.push_back(c);
        continue;
      }
      fonts->Shape(run.text, face, glyphs);
      float pen = 0;
      for (size_t g = 0; g < glyphs.size(); ++g) {
        // Glyphs of one cluster make one character, so a letter and its combining mark move, count
        // and wrap together. A ligature is likewise one character, known by the first code point
        // of its cluster.
        if (g == 0 || glyphs[g].cluster != glyphs[g - 1].cluster) {
          ShapedCharacter c;
          size_t at = glyphs[g].cluster;
          c.codepoint = at < run.text.size() ? utf8::Next(run.text, at) : 0;
          c.newline = c.codepoint == '\n';
          // A carriage return counts as a space, so it is not drawn, and at a line's end it adds
          // nothing to the measured width.
          c.space = utf8::IsSpace(c.codepoint) || c.codepoint == '\r';
          c.run = static_cast<int>(r);
          c.ascender = m.ascender;
          c.descender = m.descender;
          c.lineHeight = m.Height();
          c.firstGlyph = _shapedGlyphs.size();
          _shaped.push_back(c);
          pen = 0;
        }
        ShapedCharacter& c = _shaped.back();
        // A newline keeps its metrics, which give a blank line its height, but gets no glyphs and
        // no advance.
        if (c.newline) continue;
        // Offsets are from the character's own origin: after a glyph with advance 0.6, one with an
        // x offset of -0.1 stands at 0.5.
        _shapedGlyphs.push_back({glyphs[g].face, glyphs[g].glyph, {pen + glyphs[g].xOffset, glyphs[g].yOffset}});
        ++c.glyphCount;
        pen += glyphs[g].advance;
        c.advance += glyphs[g].advance;
      }
    }
  } catch (const FontError& error) {
    Log::Error("Text", error.what());
    _shaped.clear();
    _shapedGlyphs.clear();
    _failed = true;
  }
}

// Works on shaped characters alone, so it can be run at many scales without shaping again. It
// writes to out and leaves the text's stored result untouched. Width limits the lines only while
// _wrap is set.
void Text::Layout(float scale, float width, Laid& out) {
  out.characters.clear();
  out.lines.clear();
  out.boxes.clear();
  out.ranges.clear();
  out.width = out.height = 0;
  out.brokeWord = false;
  const float epsilon = _baseSize * scale * kSlack;
  const auto& runs = _richText.runs;
  const size_t n = _shaped.size();
  auto sizeOf = [&](size_t i) { return runs[_shaped[i].run].format.size * scale; };
  // Needs i > 0. A break comes after spaces and not before them, so spaces stay with the line they
  // end.
  auto breakBefore = [&](size_t i) {
    const ShapedCharacter& prev = _shaped[i - 1];
    const ShapedCharacter& c = _shaped[i];
    if (c.space || c.newline) return false;
    if (prev.space) return true;
    return (utf8::BreaksAnywhere(prev.codepoint) || utf8::BreaksAnywhere(c.codepoint)) &&
           !utf8::NoBreakBefore(c.codepoint);
  };

  // Line breaking: greedy, at spaces and between characters of scripts without spaces; a word longer than the
  // line breaks inside.
  auto& ranges = out.ranges;
  size_t lineStart = 0, lastBreak = 0;
  float x = 0;
  for (size_t i = 0; i < n;) {
    const ShapedCharacter& c = _shaped[i];
    if (c.newline) {
      ranges.push_back({lineStart, i + 1});
      lineStart = lastBreak = i + 1;
      x = 0;
      ++i;
      continue;
    }
    if (i > lineStart && breakBefore(i)) lastBreak = i;
    const float advance = c.advance * sizeOf(i);
    // Requiring i > lineStart gives each line at least one character, so the loop moves on even
    // when a single character is wider than the line. Spaces may overrun the width without causing
    // a break.
    if (_wrap && !c.space && i > lineStart && x + advance > width + epsilon) {
      // With characters 10 wide and a width of 45, "ab cd" overflows at d, where x is 40. The last
      // break is before c, so the first line takes characters 0 to 2 and the loop resumes at c.
      size_t at = lastBreak > lineStart ? lastBreak : i;
      if (at == i && lastBreak <= lineStart) out.brokeWord = true;
      ranges.push_back({lineStart, at});
      lineStart = lastBreak = at;
      x = 0;
      i = at;
      continue;
    }
    x += advance;
    ++i;
  }
  // The rest of the text, empty after a final newline or when there are no characters. So there is
  // at least one line, which the height calculation below relies on.
  ranges.push_back({lineStart, n});

  // Spaces that end a line hang past it; lines are measured without them.
  const FontMetrics baseMetrics = _baseMetrics;
  float baseline = 0, firstAscender = 0;
  for (size_t l = 0; l < ranges.size(); ++l) {
    auto [start, end] = ranges[l];
    TextLine line;
    line.firstCharacter = static_cast<int>(start);
    line.characterCount = static_cast<int>(end - start);
    float asc = 0, desc = 0, gap = 0;
    bool any = false;
    for (size_t i = start; i < end; ++i) {
      const float size = sizeOf(i);
      asc = std::max(asc, _shaped[i].ascender * size);
      desc = std::min(desc, _shaped[i].descender * size);
      // Descenders are negative, so this is what the line height leaves beyond both: 1.2 - 0.9 +
      // (-0.2) = 0.1.
      gap = std::max(gap, (_shaped[i].lineHeight - _shaped[i].ascender + _shaped[i].descender) * size);
      any = true;
    }
    if (!any) {
      // An empty line keeps the height of the character before it, or of the text's own size.
      const size_t ref = start > 0 ? start - 1 : 0;
      const float size = n ? sizeOf(ref) : _baseSize * scale;
      const FontMetrics m = n ? FontMetrics{_shaped[ref].ascender, _shaped[ref].descender,
                                            _shaped[ref].lineHeight - _shaped[ref].ascender + _shaped[ref].descender}
                              : baseMetrics;
      asc = m.ascender * size;
      desc = m.descender * size;
      gap = m.lineGap * size;
    }
    float w = 0, run = 0;
    for (size_t i = start; i < end; ++i) {
      run += _shaped[i].advance * sizeOf(i);
      // The width stops at the last character that is not a space, while spaces before it count
      // through the running sum.
      if (!_shaped[i].space && !_shaped[i].newline) w = run;
    }
    line.width = w;
    line.ascender = asc;
    line.descender = desc;
    if (l == 0) {
      firstAscender = asc;
    } else {
      const TextLine& prev = out.lines.back();
      // The y axis points up, so later lines have lower baselines. The step uses this line's
      // ascender and the previous line's descender, so a line with larger characters pushes itself
      // down. Line spacing scales the whole step.
      baseline -= ((asc - prev.descender) + gap) * _lineSpacing;
    }
    line.baseline = baseline;
    out.lines.push_back(line);
    out.width = std::max(out.width, w);
  }
  // With an ascender of 30, a second baseline at -45 and a descender of -10, the height is 30 + 55
  // = 85.
  out.height = firstAscender - (out.lines.back().baseline + out.lines.back().descender);

  // Placement in the rectangle, inset so outlines stay inside it too.
  Rect rect = GetObject().LocalRect();
  // The inset is at most a quarter of the shorter side, leaving at least half of it for text: a
  // height of 20 with an outline of 8 loses 5 at each edge. Rebuild works out the same inset for
  // its wrapping width, so the two must change together.
  const float pad = std::min(_outlinePad * scale, std::min(rect.Size().x, rect.Size().y) / 4);
  rect.min += pad;
  rect.max -= pad;
  // The alignment value holds both axes, three columns to a row: 5 gives column 2 and row 1,
  // right-aligned and centred vertically.
  const int column = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
  float top = row == 0 ? rect.max.y : row == 1 ? rect.Center().y + out.height / 2 : rect.min.y + out.height;
  if (row == 1 && n) {
    // Centred text sits on the design's middle rather than the line box's, when the rectangle has room.
    const float lift =
        ((_baseMetrics.ascender + _baseMetrics.descender) / 2 - _baseMetrics.visualCenter) * _baseSize * scale;
    // The lift only goes upward and takes at most half of the spare height, so it cannot push the
    // first line out of the top.
    top += std::clamp(lift, 0.f, std::max(0.f, (rect.Size().y - out.height) / 2));
  }
  out.characters.resize(n);
  out.boxes.resize(n);
  for (size_t l = 0; l < out.lines.size(); ++l) {
    TextLine& line = out.lines[l];
    // Baselines were measured from zero at the first line; this shifts them so that the first
    // line's ascender touches top.
    line.baseline += top - firstAscender;
    float pen = column == 0 ? rect.min.x : column == 1 ? rect.Center().x - line.width / 2 : rect.max.x - line.width;
    for (int k = 0; k < line.characterCount; ++k) {
      const size_t i = static_cast<size_t>(line.firstCharacter + k);
      const ShapedCharacter& s = _shaped[i];
      const RichRun& run = runs[s.run];
      const float size = sizeOf(i);
      TextCharacter& c = out.characters[i];
      c.codepoint = s.codepoint;
      c.sprite = s.sprite;
      c.visible = s.sprite || (s.glyphCount > 0 && !s.space && !s.newline);
      c.line = static_cast<int>(l);
      c.link = run.format.link;
      // The origin stays on the line's baseline without the vertical offset. The box below
      // includes it, and ResolveGlyphs adds it again for the glyphs.
      c.origin = {pen, line.baseline};
      c.advance = s.newline ? 0 : s.advance * size;
      c.size = size;
      c.vertexIndex = static_cast<int>(i * 4);
      const float voffset = run.format.voffset * scale;
      Rect& box = out.boxes[i];
      box.min = {pen, line.baseline + voffset + (s.sprite ? kSpriteBottom * size : s.descender * size)};
      // A character without advance still gets a sliver of width, because glyph positions are
      // later divided by the box's size.
      box.max = {pen + std::max(c.advance, 0.01f * size),
                 s.sprite ? box.min.y + kSpriteHeight * size : line.baseline + voffset + s.ascender * size};
      pen += c.advance;
    }
  }
}

void Text::Rebuild() {
  _dirty = false;
  ++_meshVersion;
  // Marks the quads as belonging to no pixel scale, so the next draw resolves glyphs again even if
  // its scale has not changed.
  _quadPixels = -1;
  Shape();
  _layoutRect = GetObject().LocalRect();
  _outlinePad = 0;
  // Must follow Shape, which fills the runs. All runs count, so the inset suits the widest
  // outline.
  for (const RichRun& run : _richText.runs) _outlinePad = std::max(_outlinePad, run.format.outlineWidth);
  const glm::vec2 full = _layoutRect.Size();
  const float unbounded = std::numeric_limits<float>::max();
  Laid& laid = Laid::Scratch();
  _shownScale = 1;
  if (_autoSize && !_failed && _baseSize > 0) {
    // The largest size in [min, max] that fits the box without breaking a word; below the minimum only when even
    // that does not fit, so the text is never clipped.
    auto fits = [&](float scale, bool strict) {
      // Takes off the same inset as Layout does, at the scale being tried, since outlines shrink
      // along with the text.
      const glm::vec2 box = full - 2 * std::min(_outlinePad * scale, std::min(full.x, full.y) / 4);
      Layout(scale, _wrap ? box.x : unbounded, laid);
      const float epsilon = _baseSize * scale * kSlack;
      return laid.width <= box.x + epsilon && laid.height <= box.y + epsilon && !(strict && laid.brokeWord);
    };
    float lo = _minSize / _baseSize, hi = _maxSize / _baseSize;
    if (fits(hi, true)) {
      _shownScale = hi;
    } else {
      bool strict = true;
      // When the minimum itself fails, the search moves below it, first still keeping words whole.
      // If even a sixty-fourth of the minimum breaks a word or overflows, words may be broken and
      // the lower end drops close to zero.
      if (!fits(lo, true)) {
        hi = lo;
        lo = lo / 64;
        strict = fits(lo, true);
        if (!strict) lo = 1e-4f;
      }
      // Sixteen halvings shrink the interval 65536 times: from 0.5 to 2 it ends about 0.00002
      // wide. The lower end is kept because it is the side that fits.
      for (int step = 0; step < 16; ++step) {
        const float mid = (lo + hi) / 2;
        (fits(mid, strict) ? lo : hi) = mid;
      }
      _shownScale = lo;
    }
  }
  const float pad = std::min(_outlinePad * _shownScale, std::min(full.x, full.y) / 4);
  // The last size tried may have been one that did not fit, so the chosen scale is laid out once
  // more before copying.
  Layout(_shownScale, _wrap ? full.x - 2 * pad : unbounded, laid);
  CopyInto(_characters, laid.characters);
  CopyInto(_lines, laid.lines);
  CopyInto(_boxes, laid.boxes);
  FillInto(_vertices, _characters.size() * 4, TextVertex{});
  FillInto(_characterColors, _characters.size(), Color{0, 0, 0, 0});
  _quads.clear();
  for (size_t i = 0; i < _characters.size(); ++i) {
    const Rect& b = _boxes[i];
    _vertices[i * 4 + 0].position = {b.min.x, b.min.y};
    _vertices[i * 4 + 1].position = {b.min.x, b.max.y};
    _vertices[i * 4 + 2].position = {b.max.x, b.max.y};
    _vertices[i * 4 + 3].position = {b.max.x, b.min.y};
    const RichRun& run = _richText.runs[_shaped[i].run];
    if (run.format.color) _characterColors[i] = *run.format.color;
  }
  // Lines, not characters: spaces hanging past a line's end are not part of it.
  const float big = std::numeric_limits<float>::max();
  // Starts inside out so that the first line replaces both ends. Lines without width add height
  // but no horizontal extent.
  _bounds = Rect{{big, big}, {-big, -big}};
  for (const TextLine& line : _lines) {
    _bounds.min.y = std::min(_bounds.min.y, line.baseline + line.descender);
    _bounds.max.y = std::max(_bounds.max.y, line.baseline + line.ascender);
    if (line.width <= 0) continue;
    const float x = _characters[size_t(line.firstCharacter)].origin.x;
    _bounds.min.x = std::min(_bounds.min.x, x);
    _bounds.max.x = std::max(_bounds.max.x, x + line.width);
  }
  // With nothing but blank lines the horizontal range is still inside out, so it collapses to a
  // point at the first character.
  if (_bounds.min.x > _bounds.max.x) _bounds.min.x = _bounds.max.x = _characters.empty() ? 0 : _characters[0].origin.x;
  if (_characters.empty()) _bounds = Rect{};
}

// Needs a current layout and a font service, which Draw makes sure of by rebuilding first and
// stopping on a failed text.
void Text::ResolveGlyphs(float pixelsPerUnit) {
  Fonts* fonts = FontService();
  _quads.clear();
  _quadPixels = pixelsPerUnit;
  // Read before any glyph is rasterised, so if the generation changes along the way, the next draw
  // sees a difference and resolves again.
  _quadGeneration = fonts->Generation();
  for (size_t i = 0; i < _characters.size(); ++i) {
    const TextCharacter& c = _characters[i];
    const ShapedCharacter& s = _shaped[i];
    const RichRun& run = _richText.runs[s.run];
    const Rect& box = _boxes[i];
    const glm::vec2 extent = box.Size();
    // Quads are stored as fractions of the character's box, not as positions. Values below 0 or
    // above 1 are normal for ink that reaches past the box.
    auto normalised = [&](glm::vec2 p) { return (p - box.min) / extent; };
    if (!c.visible) continue;
    if (s.sprite) {
      Sprite* sprite = _sprites[s.run].Get();
      if (!sprite) continue;
      Quad q;
      q.character = static_cast<int>(i);
      q.min = {0, 0};
      q.max = {1, 1};
      q.texture = sprite->texture;
      q.uv = sprite->uv;
      q.untinted = !run.tint;
      _quads.push_back(q);
      continue;
    }
    const int pixels = static_cast<int>(std::lround(c.size * pixelsPerUnit));
    // Below a few pixels a glyph is a smudge: a popup's first frame, at a flat scale, rasterises nothing.
    if (pixels < kSmallestGlyphPixels) continue;
    // Converts the outline to pixels: a width of 2 at a scale of 0.5 and 3 pixels per unit gives
    // 3.
    const float outline = run.format.outlineWidth * _shownScale * pixelsPerUnit;
    const float voffset = run.format.voffset * _shownScale;
    for (size_t g = 0; g < s.glyphCount; ++g) {
      const GlyphRef& glyph = _shapedGlyphs[s.firstGlyph + g];
      const GlyphImage& image = fonts->Raster(*glyph.face, glyph.glyph, std::max(pixels, 1), outline);
      if (image.empty) continue;
      const glm::vec2 pen = c.origin + glyph.offset * c.size + glm::vec2(0, voffset);
      Quad q;
      q.character = static_cast<int>(i);
      q.min = normalised(pen + image.min * c.size);
      q.max = normalised(pen + image.max * c.size);
      q.texture = image.texture;
      q.uv = image.uv;
      q.outlineTexture = image.outlineTexture;
      q.outlineUv = image.outlineUv;
      q.untinted = image.color;
      _quads.push_back(q);
    }
  }
}

// Measures at the full base size, ignoring auto sizing. The width is that of the text without
// wrapping, while the height comes from wrapping at the rectangle's present width, so the height
// can change once the width has been applied.
glm::vec2 Text::PreferredSize() {
  ForceMeshUpdate();
  if (_failed) return {0, 0};
  Laid& laid = Laid::Scratch();
  const bool wrap = _wrap;
  // Layout reads the member itself, so it is switched off for the first measurement and put back
  // before the second.
  _wrap = false;
  Layout(1, std::numeric_limits<float>::max(), laid);
  const float width = laid.width;
  _wrap = wrap;
  const float pad = 2 * _outlinePad;
  Layout(1, wrap ? GetObject().LocalRect().Size().x - pad : std::numeric_limits<float>::max(), laid);
  return {width + pad, laid.height + pad};
}

std::string Text::LinkAt(glm::vec2 world) {
  ForceMeshUpdate();
  const glm::vec2 local = GetObject().WorldToLocal().Apply(world);
  for (const TextCharacter& c : _characters) {
    if (c.link < 0) continue;
    const TextLine& line = _lines[c.line];
    // A character is hit over the full height of its line, not just its ink, which makes small
    // letters as easy to hit as tall ones.
    if (local.x >= c.origin.x && local.x <= c.origin.x + c.advance && local.y >= line.baseline + line.descender &&
        local.y <= line.baseline + line.ascender)
      return _richText.links.at(c.link);
  }
  return {};
}

void Text::Draw(DrawContext& context) {
  ForceMeshUpdate();
  if (_failed || _characters.empty()) return;
  const Affine& toWorld = GetObject().LocalToWorld();
  // The square root of the transform's area factor: scaling by 2 across and 0.5 down gives 1.
  const float worldScale = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
  const float pixelsPerUnit = worldScale * context.pixelsPerUnit;
  // Written as a negation so that it stops on NaN as well as on a scale of zero.
  if (!(pixelsPerUnit > 0)) return;
  Fonts* fonts = FontService();
  // While its scale animates, a text draws from glyphs rasterised at a power of the square root of two pixels at or
  // above its shown size (less a tenth, which no one sees in motion), shared with every other frame and opening of
  // the animation; once still, at its exact size. A popup's bounce past its size so reuses the glyphs of its size.
  // The steps are of glyph pixels, not of the text's scale, so the texts of one style that fitted themselves to
  // different sizes (a page of names) draw from one set of glyphs while they move.
  // A text squashed along one axis is a popup springing open, never read at rest: it is in motion from its
  // first sight.
  const float across = std::hypot(toWorld.a, toWorld.b), down = std::hypot(toWorld.c, toWorld.d);
  const bool squashed = std::fabs(across - down) > 0.01f * std::max(across, down);
  const bool scaling = squashed || (_drawnPixels > 0 && pixelsPerUnit != _drawnPixels);
  _drawnPixels = pixelsPerUnit;
  float rasterPixels = pixelsPerUnit;
  if (scaling) {
    const float size = std::max(_baseSize * _shownScale, 1e-3f);
    // Works in glyph pixels and divides the size out again. For glyphs shown at 34 pixels the
    // least is 34 / 1.1 = 30.9, which steps up to 32; those are then enlarged by about 6 percent.
    auto step = [size](float pixels) { return std::exp2(std::ceil(2 * std::log2(pixels * size)) / 2) / size; };
    const float least = pixelsPerUnit / kMotionUpscale;
    rasterPixels = step(least);
    // The glyphs of a still text, or a step above, serve the motion as well.
    if (_quadPixels >= least && _quadPixels <= step(pixelsPerUnit)) rasterPixels = _quadPixels;
  }
  // In motion, the glyphs it shows serve a frame more, drawn a little soft, once this frame's share is spent.
  const bool waits = scaling && !_quads.empty() && fonts->Generation() == _quadGeneration &&
                     fonts->MadeThisFrame() >= Fonts::kMovingShare;
  // Glyphs are resolved again for a new pixel scale or a new font generation. Waiting requires
  // unchanged generation, so quads from an older one are not drawn.
  if ((rasterPixels != _quadPixels || fonts->Generation() != _quadGeneration) && !waits) ResolveGlyphs(rasterPixels);

  // A negative limit shows everything and zero shows nothing. Hidden characters have been laid out
  // already, so revealing them one by one does not move the lines.
  const int shown = _maxVisible < 0 ? static_cast<int>(_characters.size()) : _maxVisible;
  const float alpha = context.alpha * _color.a;
  static constexpr uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
  // A point of the character's box, following whatever effects did to its corners.
  auto corner = [&](int character, glm::vec2 uv, Color tint) {
    const TextVertex* v = &_vertices[static_cast<size_t>(character) * 4];
    const glm::vec2 bottom = v[0].position + (v[3].position - v[0].position) * uv.x;
    const glm::vec2 top = v[1].position + (v[2].position - v[1].position) * uv.x;
    const Color cb = Color::Lerp(v[0].color, v[3].color, uv.x), ct = Color::Lerp(v[1].color, v[2].color, uv.x);
    return Vertex{toWorld.Apply(bottom + (top - bottom) * uv.y), Color::Lerp(cb, ct, uv.y) * tint, {0, 0}};
  };
  // Unrotated glyphs land on whole screen pixels, so they stay crisp.
  const bool upright = std::fabs(toWorld.b) < 1e-6f && std::fabs(toWorld.c) < 1e-6f;
  const float screenPixels = context.pixelsPerUnit;
  auto emit = [&](const Quad& q, TextureId texture, const Rect& uv, Color tint) {
    Vertex v[4] = {corner(q.character, {q.min.x, q.min.y}, tint), corner(q.character, {q.min.x, q.max.y}, tint),
                   corner(q.character, {q.max.x, q.max.y}, tint), corner(q.character, {q.max.x, q.min.y}, tint)};
    // The whole quad moves by one shift, taken from its top left corner, so its size is kept: a
    // corner at pixel 10.3 moves back by 0.3. Quads with their own colours are left where they
    // are.
    if (upright && !q.untinted) {
      const glm::vec2 at = (v[1].position - context.view.min) * screenPixels;
      const glm::vec2 shift = (glm::round(at) - at) / screenPixels;
      for (Vertex& corner : v) corner.position += shift;
    }
    // Texture rows run downward while y points up, so the bottom corners take the larger v.
    v[0].uv = {uv.min.x, uv.max.y};
    v[1].uv = {uv.min.x, uv.min.y};
    v[2].uv = {uv.max.x, uv.min.y};
    v[3].uv = {uv.max.x, uv.max.y};
    context.list.Add(texture, v, 4, indices, 6);
  };
  // Every outline first, so no outline covers a neighbour's fill.
  for (const Quad& q : _quads) {
    if (q.character >= shown || !q.outlineTexture) continue;
    const Color outline = _richText.runs[_shaped[q.character].run].format.outlineColor;
    emit(q, q.outlineTexture, q.outlineUv, outline.WithAlpha(outline.a * alpha));
  }
  for (const Quad& q : _quads) {
    if (q.character >= shown) continue;
    const RichRun& run = _richText.runs[_shaped[q.character].run];
    Color tint = _color.WithAlpha(alpha);
    const Color own = _characterColors[q.character];
    if (run.format.color) tint = own.WithAlpha(own.a * alpha);
    // Pictures with their own colours ignore the text colour and take only its alpha, unless the
    // run gives a sprite colour.
    if (q.untinted)
      tint = run.spriteColor ? run.spriteColor->WithAlpha(run.spriteColor->a * alpha) : Color{1, 1, 1, alpha};
    emit(q, q.texture, q.uv, tint);
  }
  DrawStrikes(context, shown, alpha);
}

void Text::DrawStrikes(DrawContext& context, int shown, float alpha) {
  const Affine& toWorld = GetObject().LocalToWorld();
  static constexpr uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
  auto bar = [&](float x0, float x1, float y, float half, Color color) {
    const glm::vec2 corners[4] = {{x0, y - half}, {x0, y + half}, {x1, y + half}, {x1, y - half}};
    Vertex v[4];
    for (int k = 0; k < 4; ++k) v[k] = Vertex{toWorld.Apply(corners[k]), color, {0, 0}};
    context.list.Add(0, v, 4, indices, 6);
  };
  // One line through each stretch of struck characters, from the first drawn to the last, spaces between kept.
  auto strike = [&](int first, int last) {
    const TextCharacter& a = _characters[size_t(first)];
    const TextCharacter& b = _characters[size_t(last)];
    const RichRun& run = _richText.runs[_shaped[size_t(first)].run];
    float size = 0;
    for (int i = first; i <= last; ++i) size = std::max(size, _characters[size_t(i)].size);
    const float y = _lines[size_t(a.line)].baseline + size * 0.3f + run.format.voffset * _shownScale;
    // At size 40 the bar is 3.6 thick. The floor of half a unit takes over below a size of about
    // 11, so small text keeps a visible line.
    const float half = std::max(size * 0.045f, 0.5f);
    const float outline = run.format.outlineWidth * _shownScale;
    const float x0 = a.origin.x, x1 = b.origin.x + b.advance;
    if (outline > 0)
      bar(x0 - outline, x1 + outline, y, half + outline,
          run.format.outlineColor.WithAlpha(run.format.outlineColor.a * alpha));
    Color fill = _color.WithAlpha(alpha);
    if (run.format.color) fill = run.format.color->WithAlpha(run.format.color->a * alpha);
    bar(x0, x1, y, half, fill);
  };
  for (const TextLine& line : _lines) {
    int first = -1, last = -1;
    // Clipped to the visible count, so the line grows along with text being revealed; lines past
    // the count do nothing.
    const int end = std::min(line.firstCharacter + line.characterCount, shown);
    for (int i = line.firstCharacter; i < end; ++i) {
      const TextCharacter& c = _characters[size_t(i)];
      if (!_richText.runs[_shaped[size_t(i)].run].format.strikethrough) {
        if (last >= 0) strike(first, last);
        first = last = -1;
        continue;
      }
      // Spaces neither start nor extend a stretch, so the bar does not stick out over them at
      // either end, but those between struck letters are crossed.
      if (!c.visible) continue;
      if (first < 0) first = i;
      last = i;
    }
    // Closes a stretch that reaches the line's end, so that each wrapped line gets a bar of its
    // own.
    if (last >= 0) strike(first, last);
  }
}

}  // namespace bw
