// Text: a label drawn on its UI rectangle, with rich text, wrapping, shrink to fit, outline, per-character
// vertices for effects and typewriter reveals, preferred size and link lookup. Its layout is rebuilt only when
// the text, a style setting or the rectangle's size changed.
#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/StyleSheet.h"
#include "engine/ui/Layouts.h"

namespace bw {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
BW_ENUM_NAMES(TextAlign, "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight")

// One shown character (a joined pictogram sequence and an inline sprite are one each), in local units.
struct TextCharacter {
  uint32_t codepoint = 0;  // the first codepoint; U+FFFC for a sprite
  bool visible = false;    // draws something (not a space or a line break)
  bool sprite = false;
  int line = 0;
  int link = -1;           // index into Links()
  glm::vec2 origin{0, 0};  // the pen on the baseline
  float advance = 0;
  float size = 0;       // the font size it was laid out at
  int vertexIndex = 0;  // its four vertices in Vertices(): bottom-left, top-left, top-right, bottom-right
};

struct TextLine {
  int firstCharacter = 0;
  int characterCount = 0;
  float baseline = 0;
  float ascender = 0, descender = 0;  // from the baseline
  float width = 0;
};

// A corner of a character's box; effects move these, and the glyph drawn in the box follows.
struct TextVertex {
  glm::vec2 position{0, 0};
  Color color;  // multiplies the character's colour
};

class Text : public Graphic, public ILayoutElement {
 public:
  Text();
  void Describe(Fields& fields) override;

  const std::string& GetText() const { return _text; }
  // Copies into the text's own string, whose room a label that changes often keeps reusing.
  void SetText(std::string_view text);
  // Room for a text of this many characters, so a label that will grow to it (a counter nearing its goal) lays out
  // every text up to that length into room it already holds.
  void ReserveCharacters(size_t count);

  // --- style; each change relays the text out on next use
  // A font asset, or a face directly; neither: the game font.
  void SetFont(Font* font);
  void SetFontFace(FontFace* face);
  // The sheet that styles are looked up in; none: the engine's default sheet.
  void SetStyleSheet(StyleSheet* sheet);
  // A named style of the sheet as the base of the whole text (empty: none).
  void SetStyle(std::string name);
  const std::string& Style() const { return _style; }
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size);
  void SetAutoSize(bool autoSize, float minSize, float maxSize);
  bool AutoSize() const { return _autoSize; }
  void SetAlignment(TextAlign alignment);
  void SetWrap(bool wrap);
  void SetLineSpacing(float spacing);
  void SetOutline(Color color, float width);
  float OutlineWidth() const { return _outlineWidth; }
  Color OutlineColor() const { return _outlineColor; }
  void SetRichText(bool rich);

  // Characters after this many are not drawn (-1: all); does not relay the text out.
  int MaxVisibleCharacters() const { return _maxVisible; }
  void SetMaxVisibleCharacters(int count) { _maxVisible = count; }

  // --- the laid-out text (built on demand)
  const std::vector<TextCharacter>& Characters();
  int CharacterCount() { return static_cast<int>(Characters().size()); }
  const std::vector<TextLine>& Lines();
  // Four per character; change them for effects; they reset when the layout is rebuilt.
  std::vector<TextVertex>& Vertices();
  const std::vector<std::string>& Links();
  // The characters shown, markup removed (an inline sprite reads as U+FFFC).
  std::string ShownText();
  // The size the text was drawn at after shrinking to fit.
  float ShownFontSize();
  // The union of the characters' boxes, in local units.
  Rect TextBounds();
  // The characters' boxes with the widest outline around them: where the text's ink ends, in local units.
  Rect InkBounds();
  // Relays the text out now if anything changed; effects call it before changing vertices.
  void ForceMeshUpdate();
  bool HasPendingChanges() const { return _dirty; }
  // Counts rebuilds of the layout.
  uint64_t MeshVersion() const { return _meshVersion; }

  // The width of the text on one line per line break, and its height wrapped to the rectangle's width.
  glm::vec2 PreferredSize();
  // Layouts and size fitters ask for the preferred size; the text tells them when it changes.
  float PreferredSize(int axis) const override { return const_cast<Text*>(this)->PreferredSize()[axis]; }
  bool ReportsChanges() const override { return true; }
  // The identifier of the link under a world point, or empty.
  std::string LinkAt(glm::vec2 world);

  void Draw(DrawContext& context) override;
  bool DrawBounds(Rect& out) const override;

 protected:
  void OnRectChanged() override;

 private:
  struct Laid;
  void Dirty();
  void Rebuild();
  void Layout(float scale, float width, Laid& out);
  void Shape();
  void ResolveGlyphs(float pixelsPerUnit);
  void DrawStrikes(DrawContext& context, int shown, float alpha);
  Fonts* FontService() const;
  const StyleSheet* Styles() const;

  std::string _text;
  AssetRef<Font> _font;
  FontFace* _face = nullptr;
  AssetRef<StyleSheet> _styleSheet;
  std::string _style;
  float _fontSize = 36;
  bool _autoSize = false;
  float _minSize = 26;
  float _maxSize = 36;
  TextAlign _alignment = TextAlign::Center;
  bool _wrap = true;
  float _lineSpacing = 1;
  Color _outlineColor = Color::Hex("#4a2c1a");
  float _outlineWidth = 0;
  bool _rich = true;
  int _maxVisible = -1;

  // Shaped once per text and style; laid out per size.
  struct ShapedCharacter {
    uint32_t codepoint = 0;
    bool sprite = false, newline = false, space = false;
    float advance = 0;                                  // at size 1
    float ascender = 0, descender = 0, lineHeight = 0;  // at size 1
    int run = 0;
    size_t firstGlyph = 0, glyphCount = 0;
  };
  struct GlyphRef {
    FontFace* face = nullptr;
    uint32_t glyph = 0;
    glm::vec2 offset{0, 0};  // at size 1, from the pen
  };
  RichText _richText;
  std::vector<ShapedCharacter> _shaped;
  std::vector<GlyphRef> _shapedGlyphs;
  std::vector<Handle<Sprite>> _sprites;  // by run

  struct Quad {
    int character = 0;
    glm::vec2 min{0, 0}, max{0, 0};  // in the character box's own coordinates, 0 to 1 across it
    TextureId texture = 0, outlineTexture = 0;
    Rect uv, outlineUv;
    bool untinted = false;
  };
  std::vector<TextCharacter> _characters;
  std::vector<TextLine> _lines;
  std::vector<TextVertex> _vertices;
  std::vector<Color> _characterColors;  // explicit colour per character, alpha 0 when it takes the text's colour
  std::vector<Quad> _quads;
  std::vector<Rect> _boxes;  // each character's box as laid out
  Rect _layoutRect;
  Rect _bounds;
  FontMetrics _baseMetrics;
  float _outlinePad = 0;  // the widest outline, kept inside the rectangle
  float _baseSize = 36;   // the font size after the text's own style
  float _shownScale = 1;
  float _quadPixels = -1;   // the pixels per unit the quads were rasterised for
  float _drawnPixels = -1;  // the pixels per unit of the last draw
  uint64_t _quadGeneration = 0;
  uint64_t _meshVersion = 0;
  bool _dirty = true;
  bool _failed = false;
};

}  // namespace bw
