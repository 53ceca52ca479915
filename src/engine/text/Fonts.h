// Fonts: opens font files, shapes text with a pictogram fallback, and rasterises glyphs into atlas pages.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Engine.h"

namespace bw {

class Atlas;
class Textures;
class Sprite;
class StyleSheet;

// A font that cannot be found or opened; the app turns it into a message and a non-zero exit.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Vertical metrics in em (y up: the ascender is positive, the descender negative).
struct FontMetrics {
  float ascender = 0.8f;
  float descender = -0.2f;
  float lineGap = 0;
  float visualCenter = 0.3f;  // the middle of the design's em box, where centred text should sit
  float Height() const { return ascender - descender + lineGap; }
};

// One opened font file.
class FontFace {
 public:
  ~FontFace();
  const std::filesystem::path& Path() const { return _path; }
  bool IsColor() const { return _color; }
  bool HasCodepoint(uint32_t codepoint) const;
  const FontMetrics& Metrics() const { return _metrics; }

 private:
  friend class Fonts;
  struct Impl;
  FontFace() = default;
  std::unique_ptr<Impl> _impl;
  std::filesystem::path _path;
  FontMetrics _metrics;
  bool _color = false;
  int _index = 0;
};

// A shaped glyph; advances and offsets in em, cluster is a byte offset into the shaped text.
struct ShapedGlyph {
  FontFace* face = nullptr;
  uint32_t glyph = 0;
  uint32_t cluster = 0;
  float advance = 0;
  float xOffset = 0;
  float yOffset = 0;
};

// Where a rasterised glyph lies in the atlas; the box is in em from the pen on the baseline, y up. The fill and
// the outline share one box, so one quad draws both.
struct GlyphImage {
  bool empty = true;
  bool color = false;  // a colour pictogram: drawn untinted, never outlined
  glm::vec2 min{0, 0}, max{0, 0};
  TextureId texture = 0;
  Rect uv;
  TextureId outlineTexture = 0;
  Rect outlineUv;
};

class Fonts : public EngineService {
 public:
  // The game font and the pictogram font, by file name; found in the standard Debian font folders.
  static constexpr const char* kGameFont = "Mplus1-ExtraBold.otf";
  static constexpr const char* kPictogramFont = "NotoColorEmoji.ttf";

  // Glyph images go onto the atlas's pages beside the sprites; with only a texture store, onto pages of their own.
  explicit Fonts(Atlas& atlas);
  explicit Fonts(Textures& textures);
  ~Fonts() override;

  // Finds a font file by name (or takes a path as it is); throws FontError when it is nowhere.
  static std::filesystem::path Find(std::string_view file);
  // Opens a font once per path; throws FontError.
  FontFace& Open(std::string_view file);
  // Opens the game font as the default and the pictogram font as the fallback; throws FontError.
  void OpenDefaults();
  FontFace& Default();
  FontFace* Pictograms() const { return _pictograms; }
  void SetPictograms(FontFace* face) { _pictograms = face; }

  // Shapes one run: codepoints the primary face lacks, and joined pictogram sequences, go to the pictogram font.
  std::vector<ShapedGlyph> Shape(std::string_view utf8, FontFace& primary);
  // The same into out, replacing what it held and keeping its room.
  void Shape(std::string_view utf8, FontFace& primary, std::vector<ShapedGlyph>& out);

  // The glyph rasterised at this pixel size with an outline this many pixels wide (0: none); the image read stays
  // where it is until the next call.
  const GlyphImage& Raster(FontFace& face, uint32_t glyph, int pixelSize, float outlinePixels);
  // Bumps when the glyphs started over or the atlas moved them; glyph images taken before are stale.
  uint64_t Generation() const;
  // Drops every glyph image at once (a scene's texts have gone); texts rasterise what they show again when drawn.
  void StartOver();
  // The atlas pages that hold glyphs.
  size_t PageCount() const;
  // The glyph images rasterised since the last start-over.
  size_t GlyphCount() const;
  // Those rasterised since this frame began. Past kMovingShare, a text in motion that shows glyphs already keeps
  // them for the frame, so a popup springing open spreads its texts' new sizes over its first frames.
  size_t MadeThisFrame() const { return _madeThisFrame; }
  static constexpr size_t kMovingShare = 24;

  // Where inline sprites, the fonts that styles name and the default style sheet come from; the game plugs the
  // asset store in. Without a font source a style's font is taken as a file name.
  using SpriteSource = std::function<Sprite*(const std::string& name)>;
  using FontSource = std::function<FontFace*(const std::string& address)>;
  void SetSpriteSource(SpriteSource source) { _spriteSource = std::move(source); }
  Sprite* FindSprite(const std::string& name) const { return _spriteSource ? _spriteSource(name) : nullptr; }
  void SetFontSource(FontSource source) { _fontSource = std::move(source); }
  FontFace& FindFont(const std::string& address) {
    FontFace* face = _fontSource ? _fontSource(address) : nullptr;
    return face ? *face : Open(address);
  }
  using StylesSource = std::function<StyleSheet*(const std::string& address)>;
  void SetStylesSource(StylesSource source) { _stylesSource = std::move(source); }
  StyleSheet* FindStyles(const std::string& address) const { return _stylesSource ? _stylesSource(address) : nullptr; }
  void SetDefaultStyles(StyleSheet* styles) { _defaultStyles = styles; }
  StyleSheet* DefaultStyles() const { return _defaultStyles; }

  void Frame(FramePhase phase) override;

 private:
  Fonts(Textures& textures, Atlas* atlas);
  // Points the glyph images at the regions the atlas has moved them to, once after each move.
  void FollowAtlasMoves();
  struct Impl;
  std::unique_ptr<Impl> _impl;
  size_t _madeThisFrame = 0;
  Textures& _textures;
  FontFace* _default = nullptr;
  FontFace* _pictograms = nullptr;
  uint64_t _generation = 1;
  SpriteSource _spriteSource;
  FontSource _fontSource;
  StylesSource _stylesSource;
  StyleSheet* _defaultStyles = nullptr;
};

}  // namespace bw
