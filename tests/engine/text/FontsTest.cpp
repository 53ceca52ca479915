// Font lookup, shaping with the pictogram fallback, and glyph rasterisation into the atlas.
#include "TextFixture.h"
#include "engine/render/Atlas.h"
#include "engine/text/Font.h"

using namespace bw;

namespace {

float Width(const std::vector<ShapedGlyph>& glyphs) {
  float width = 0;
  for (auto& g : glyphs) width += g.advance;
  return width;
}

uint32_t Alpha(const TextureData& page, const Rect& uv) {
  uint32_t sum = 0;
  for (int y = int(uv.min.y * page.height); y < int(uv.max.y * page.height); ++y)
    for (int x = int(uv.min.x * page.width); x < int(uv.max.x * page.width); ++x)
      sum += page.pixels[size_t(y) * page.width + x] >> 24;
  return sum;
}

}  // namespace

using FontsTest = bw::testing::TextFixture;

TEST_F(FontsTest, MissingFontIsAClearError) {
  try {
    fonts.Open("NoSuchFont-Bold.otf");
    FAIL() << "no error";
  } catch (const FontError& error) {
    EXPECT_NE(std::string(error.what()).find("NoSuchFont-Bold.otf"), std::string::npos);
  }
}

TEST_F(FontsTest, AFontAssetSharesTheFaceOfItsFile) {
  Font font;
  font.file = Fonts::kGameFont;
  EXPECT_EQ(&font.Face(fonts), &fonts.Default());
}

TEST_F(FontsTest, ShapingWidthsFollowTheGlyphs) {
  FontFace& face = fonts.Default();
  EXPECT_GT(Width(fonts.Shape("WWWW", face)), Width(fonts.Shape("iiii", face)) * 1.5f);
  // One advance per character, and the same string twice is twice as wide.
  const float hello = Width(fonts.Shape("Hello", face));
  EXPECT_EQ(fonts.Shape("Hello", face).size(), 5u);
  EXPECT_NEAR(Width(fonts.Shape("HelloHello", face)), 2 * hello, 0.02f);
  // Kana come from the game font too.
  for (auto& g : fonts.Shape("こんにちは", face)) EXPECT_EQ(g.face, &face);
}

TEST_F(FontsTest, PictogramsFallBackAndJoinedSequencesShapeToOneGlyph) {
  FontFace& face = fonts.Default();
  const auto burger = fonts.Shape("a🍔b", face);
  ASSERT_EQ(burger.size(), 3u);
  EXPECT_EQ(burger[1].face, fonts.Pictograms());
  EXPECT_EQ(burger[2].face, &face);
  // Woman cook: woman, zero-width joiner, cooking; and a thumbs-up with a skin tone.
  for (const char* joined : {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8D\xB3", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"}) {
    const auto glyphs = fonts.Shape(joined, face);
    ASSERT_EQ(glyphs.size(), 1u) << joined;
    EXPECT_EQ(glyphs[0].face, fonts.Pictograms());
  }
}

TEST_F(FontsTest, GlyphsRasteriseAtTheSizeShownWithASurroundingOutline) {
  FontFace& face = fonts.Default();
  const uint32_t glyph = fonts.Shape("H", face)[0].glyph;
  const GlyphImage small = fonts.Raster(face, glyph, 26, 0);
  const GlyphImage big = fonts.Raster(face, glyph, 104, 0);
  const GlyphImage outlined = fonts.Raster(face, glyph, 104, 4);
  ASSERT_FALSE(small.empty);
  // The box is in em, so it barely moves with size; the pixels it covers grow with it.
  EXPECT_NEAR(small.max.y, big.max.y, 0.06f);
  const TextureData* page = textures.Get(big.texture);
  ASSERT_NE(page, nullptr);
  EXPECT_NEAR((big.uv.max.y - big.uv.min.y) * page->height, 4 * (small.uv.max.y - small.uv.min.y) * page->height, 6);
  EXPECT_GT(Alpha(*page, big.uv), 0u);
  // The outline shares its box with the fill and covers more than it.
  ASSERT_NE(outlined.outlineTexture, 0u);
  EXPECT_NEAR(outlined.max.x - big.max.x, 4.f / 104, 1.5f / 104);
  EXPECT_GT(Alpha(*textures.Get(outlined.outlineTexture), outlined.outlineUv),
            Alpha(*textures.Get(outlined.texture), outlined.uv));
  // A colour pictogram keeps its colours and takes no outline.
  const GlyphImage burger = fonts.Raster(*fonts.Pictograms(), fonts.Shape("🍔", face)[0].glyph, 60, 4);
  EXPECT_TRUE(burger.color);
  EXPECT_EQ(burger.outlineTexture, 0u);
  EXPECT_NEAR(burger.max.x - burger.min.x, 136.f / 109, 0.05f);
}

TEST_F(FontsTest, AFullAtlasStartsOverAtTheNextFrameAndLabelsFetchTheirGlyphsAgain) {
  FontFace& face = fonts.Default();
  Text& label = Label("Gold", {300, 100});
  Draw(label);
  const uint64_t generation = fonts.Generation();
  for (int size = 100; size < 320 && fonts.Generation() == generation; size += 2) {
    for (uint32_t glyph = 30; glyph < 60; ++glyph) fonts.Raster(face, glyph, size, 3);
    engine->Tick(false);
  }
  EXPECT_GT(fonts.Generation(), generation);
  EXPECT_LE(fonts.PageCount(), 9u);
  // The pages the label drew from are gone; its next draw uses live ones.
  const DrawList list = Draw(label);
  ASSERT_FALSE(list.Batches().empty());
  for (const DrawBatch& batch : list.Batches()) EXPECT_NE(textures.Get(batch.texture), nullptr);
}

// When the atlas packs its page afresh, a glyph cached before it moved is handed out at its new place with the same
// pixels, and texts see a new generation, so none draws from where the glyph used to be.
TEST_F(FontsTest, CachedGlyphsFollowTheAtlasWhenItPacksAfresh) {
  Atlas atlas(textures, 1024);
  Fonts shared(atlas);
  shared.OpenDefaults();
  FontFace& face = shared.Default();
  const uint32_t glyph = shared.Shape("G", face)[0].glyph;
  auto gone = std::make_unique<Sprite>();
  const std::vector<uint32_t> filler(600 * 600, 0xff00ff00u);
  atlas.Place(600, 600, filler.data(), *gone);
  const GlyphImage first = shared.Raster(face, glyph, 80, 3);
  ASSERT_FALSE(first.empty);
  const TextureData& page = *textures.Get(first.texture);
  const uint32_t fill = Alpha(page, first.uv), outline = Alpha(page, first.outlineUv);
  const uint64_t generation = shared.Generation();
  gone.reset();
  atlas.Compact();
  EXPECT_GT(shared.Generation(), generation);
  const GlyphImage& moved = shared.Raster(face, glyph, 80, 3);
  EXPECT_NE(moved.uv.min, first.uv.min);
  EXPECT_EQ(moved.texture, first.texture);
  EXPECT_EQ(Alpha(page, moved.uv), fill);
  EXPECT_EQ(Alpha(page, moved.outlineUv), outline);
  EXPECT_EQ(shared.GlyphCount(), 1u);
}
