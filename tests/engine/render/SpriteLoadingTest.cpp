// Sprites from SVG at the size shown, PNG, and colour pictograms; the store's path through content entries.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/ImageFile.h"
#include "engine/render/PictureCache.h"
#include "engine/render/SpriteLoader.h"

using namespace bw;
using namespace bw::test;

namespace {

struct SpriteLoadingTest : RenderFixture {
  SpriteLoader& loader = engine->AddService<SpriteLoader>(atlas);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bw-sprites-" + std::to_string(::getpid()));

  SpriteLoadingTest() {
    std::filesystem::create_directories(dir);
    // 200 x 100: a green left half and a transparent right half.
    std::ofstream(dir / "Half.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                                    << R"(<rect x="0" y="0" width="100" height="100" fill="#00ff00"/></svg>)";
    std::ofstream(dir / "Broken.svg") << "<svg";
  }
  ~SpriteLoadingTest() override { std::filesystem::remove_all(dir); }

  uint32_t Texel(const Sprite& s, float fx, float fy) {
    const TextureData* t = textures.Get(s.texture);
    const int x = static_cast<int>((s.uv.min.x + fx * s.uv.Size().x) * t->width);
    const int y = static_cast<int>((s.uv.min.y + fy * s.uv.Size().y) * t->height);
    return t->pixels.at(static_cast<size_t>(y) * t->width + x);
  }
  glm::vec2 Texels(const Sprite& s) {
    const TextureData* t = textures.Get(s.texture);
    return {std::round(s.uv.Size().x * t->width), std::round(s.uv.Size().y * t->height)};
  }
};

// The part of the store the loader uses, over a folder and a table of entries.
struct FakeStore {
  std::filesystem::path dir;
  std::map<std::string, SpriteSettings> entries;
  bool HasEntry(const std::string& address) const { return entries.count(address) > 0; }
  bool ReadEntry(const std::string& address, SpriteSettings& into) const {
    into = entries.at(address);
    return true;
  }
  std::filesystem::path FindFile(const std::string& address, std::initializer_list<std::string_view> extensions) const {
    for (auto ext : extensions)
      if (auto p = dir / (address + "." + std::string(ext)); std::filesystem::exists(p)) return p;
    return {};
  }
};

}  // namespace

TEST_F(SpriteLoadingTest, SvgIsRasterisedAtTheSizeShown) {
  struct Case {
    float scale;
    glm::vec2 size;  // asked for, in reference pixels
    glm::vec2 reference, texels;
  };
  const Case cases[] = {
      {1, {0, 0}, {200, 100}, {200, 100}},
      {2, {0, 0}, {200, 100}, {400, 200}},  // a high-density screen: twice the texels, same size in the world
      {0.5f, {0, 0}, {200, 100}, {100, 50}},
      {1, {100, 0}, {100, 50}, {100, 50}},  // one side given: the shape stays
      {1.5f, {80, 40}, {80, 40}, {120, 60}},
  };
  for (const Case& c : cases) {
    loader.SetRasterScale(c.scale);
    SpriteSettings settings;
    settings.size = c.size;
    std::string error;
    auto sprite = loader.FromFile(dir / "Half.svg", settings, error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->pixelSize, c.reference);
    EXPECT_EQ(Texels(*sprite), c.texels);
    EXPECT_EQ(Texel(*sprite, 0.25f, 0.5f), 0xff00ff00u);
    EXPECT_EQ(Texel(*sprite, 0.75f, 0.5f) >> 24, 0u);
  }
  std::string error;
  EXPECT_FALSE(loader.FromFile(dir / "Broken.svg", {}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(loader.FromFile(dir / "Missing.svg", {}, error));
}

TEST_F(SpriteLoadingTest, KeptPicturesAreReadBackWholeAndNeverStale) {
  const auto cache = dir / "cache";
  loader.SetCacheFolder(cache);
  auto entries = [&] {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(cache)) found.push_back(e.path());
    return found;
  };
  auto load = [&] {
    std::string error;
    auto sprite = loader.FromFile(dir / "Half.svg", {}, error);
    EXPECT_TRUE(sprite) << error;
    return sprite;
  };
  auto keep = [&] {
    loader.WriteHeld();
    loader.WaitForPrefetch();
  };
  // A picture just drawn is held, not written, until the loader's thread is let keep it; a second sight meanwhile
  // shows the same pixels.
  load();
  EXPECT_FALSE(std::filesystem::exists(cache) && !std::filesystem::is_empty(cache));
  EXPECT_EQ(Texel(*load(), 0.25f, 0.5f), 0xff00ff00u);
  keep();
  ASSERT_EQ(entries().size(), 1u);
  const auto entry = entries()[0];
  const auto size = std::filesystem::file_size(entry);
  EXPECT_EQ(size, 12u + 200u * 100u * 4u);
  // Painting the kept rows red shows the next load reads them instead of rasterising.
  auto paintRed = [&] {
    std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(12);
    const uint32_t red = 0xff0000ffu;
    for (int i = 0; i < 200 * 100; ++i) f.write(reinterpret_cast<const char*>(&red), 4);
  };
  paintRed();
  EXPECT_EQ(Texel(*load(), 0.25f, 0.5f), 0xff0000ffu);
  // A cut or overlong entry is rasterised again and written whole.
  for (const uintmax_t wrong : {size / 2, size + 4}) {
    paintRed();
    std::filesystem::resize_file(entry, wrong);
    EXPECT_EQ(Texel(*load(), 0.25f, 0.5f), 0xff00ff00u) << wrong;
    keep();
    EXPECT_EQ(std::filesystem::file_size(entry), size);
  }
  // Another size and a changed picture are entries of their own.
  loader.SetRasterScale(2);
  EXPECT_EQ(Texels(*load()), glm::vec2(400, 200));
  std::ofstream(dir / "Half.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                                  << R"(<rect x="0" y="0" width="100" height="100" fill="#0000ff"/></svg>)";
  loader.SetRasterScale(1);
  EXPECT_EQ(Texel(*load(), 0.25f, 0.5f), 0xffff0000u);
  keep();
  EXPECT_EQ(entries().size(), 3u);
  // A loader that ends before handing its pictures over still keeps them whole for the next start.
  const auto before = entries();
  {
    SpriteLoader leaving(atlas);
    leaving.SetCacheFolder(cache);
    leaving.SetRasterScale(3);
    std::string error;
    ASSERT_TRUE(leaving.FromFile(dir / "Half.svg", {}, error)) << error;
  }
  const auto after = entries();
  ASSERT_EQ(after.size(), 4u);
  for (const auto& kept : after) {
    if (std::find(before.begin(), before.end(), kept) == before.end()) {
      EXPECT_EQ(std::filesystem::file_size(kept), 12u + 600u * 300u * 4u);
    }
  }
}

// Pictures and pictograms a screen will set later are drawn ahead into the cache on the loader's thread, once each,
// and leave the atlas alone; the first sight then reads what was drawn. Files that are not SVG and unknown names are
// passed.
TEST_F(SpriteLoadingTest, PrefetchDrawsPicturesIntoTheCacheAheadAndTheirFirstSightReadsThem) {
  FakeStore store{dir, {}};
  SpriteSettings wide;
  wide.file = "Half";
  wide.size = {100, 50};
  store.entries["Wide"] = wide;
  store.entries["Burger"].glyph = "\xF0\x9F\x8D\x94";
  std::ofstream(dir / "Photo.png") << "not an svg";
  loader.Prefetch(store, {"Wide"});  // no cache folder: nothing to draw into
  EXPECT_EQ(loader.PrefetchPending(), 0u);

  const auto cache = dir / "ahead";
  loader.SetCacheFolder(cache);
  const size_t pages = atlas.PageCount();
  loader.Prefetch(store, {"Wide", "Burger", "Half", "Photo", "Missing", "Wide"});
  loader.WaitForPrefetch();
  EXPECT_EQ(loader.PrefetchPending(), 0u);
  EXPECT_EQ(atlas.PageCount(), pages);
  std::vector<std::filesystem::path> entries;
  for (const auto& e : std::filesystem::directory_iterator(cache)) entries.push_back(e.path());
  ASSERT_EQ(entries.size(), 3u);  // Half at its own size and at Wide's, and the burger at the font's strike
  for (const auto& entry : entries) {
    const auto size = std::filesystem::file_size(entry);
    ASSERT_TRUE(size == 12u + 200u * 100u * 4u || size == 12u + 100u * 50u * 4u || size == 12u + 136u * 128u * 4u)
        << size;
    // Painted blue, so a sight that rasterised again would show green.
    std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(12);
    const uint32_t blue = 0xffff0000u;
    for (uintmax_t i = 12; i < size; i += 4) f.write(reinterpret_cast<const char*>(&blue), 4);
  }
  std::string error;
  auto sprite = loader.Load(store, "Wide", error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(Texels(*sprite), glm::vec2(100, 50));
  EXPECT_EQ(Texel(*sprite, 0.25f, 0.5f), 0xffff0000u);
  auto burger = loader.Load(store, "Burger", error);
  ASSERT_TRUE(burger) << error;
  EXPECT_EQ(Texels(*burger), glm::vec2(136, 128));
  EXPECT_EQ(Texel(*burger, 0.5f, 0.5f), 0xffff0000u);
  // A pictogram first seen without being drawn ahead is kept afterwards, by the loader's thread, as it is drawn.
  store.entries["Fries"].glyph = "\xF0\x9F\x8D\x9F";
  ASSERT_TRUE(loader.Load(store, "Fries", error)) << error;
  loader.WriteHeld();
  loader.WaitForPrefetch();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache), std::filesystem::directory_iterator()), 4);
  // Asked again, nothing is drawn twice.
  loader.Prefetch(store, {"Wide", "Half", "Burger"});
  EXPECT_EQ(loader.PrefetchPending(), 0u);
}

TEST_F(SpriteLoadingTest, AFullCacheDropsItsLeastRecentlyUsedPicturesDownToHalfItsLimit) {
  const auto folder = dir / "small-cache";
  const Pixels pixels{10, 10, std::vector<uint32_t>(100, 0xff00ff00u)};  // 412 bytes an entry
  PictureCache cache(folder, 1700);
  const uint64_t a = cache.Key("a", 10, 10), b = cache.Key("b", 10, 10), c = cache.Key("c", 10, 10),
                 d = cache.Key("d", 10, 10), e = cache.Key("e", 10, 10);
  int hoursAgo = 4;
  for (uint64_t key : {a, b, c, d}) {
    cache.Write(key, pixels);
    // Entries written within one tick of the clock share a time: each is dated apart.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (std::filesystem::last_write_time(entry) >
          std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1))
        std::filesystem::last_write_time(entry,
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    --hoursAgo;
  }
  Pixels out;
  ASSERT_TRUE(cache.Read(a, 10, 10, out));  // the oldest, used again
  cache.Write(e, pixels);
  EXPECT_TRUE(cache.Read(a, 10, 10, out));
  EXPECT_TRUE(cache.Read(e, 10, 10, out));
  for (uint64_t gone : {b, c, d}) EXPECT_FALSE(cache.Read(gone, 10, 10, out));
  EXPECT_FALSE(cache.Read(a, 20, 5, out));  // the same key at another size is not these pixels
}

TEST_F(SpriteLoadingTest, PngKeepsItsPixelsPremultiplied) {
  const uint32_t straight[6] = {0xff0000ffu, 0x800000ffu, 0x00000000u, 0xffffffffu, 0xffffffffu, 0xffffffffu};
  std::string error;
  ASSERT_TRUE(WritePng(dir / "Small.png", 3, 2, straight, error)) << error;
  SpriteSettings settings;
  settings.border = {1, 0, 1, 0};
  settings.pixelsPerUnit = 50;
  auto sprite = loader.FromFile(dir / "Small.png", settings, error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(sprite->pixelSize, glm::vec2(3, 2));
  EXPECT_EQ(sprite->WorldSize(), glm::vec2(0.06f, 0.04f));
  EXPECT_EQ(sprite->border, glm::vec4(1, 0, 1, 0));
  EXPECT_EQ(Texel(*sprite, 0.1f, 0.1f), 0xff0000ffu);
  EXPECT_EQ(Texel(*sprite, 0.5f, 0.1f), 0x80000080u);  // half-transparent red, premultiplied
}

TEST_F(SpriteLoadingTest, GlyphsAreColourPictogramsOfTheFontsStrike) {
  std::string error;
  SpriteSettings burger;
  burger.glyph = "\xF0\x9F\x8D\x94";  // hamburger
  auto sprite = loader.FromGlyph(burger, error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(sprite->pixelSize, glm::vec2(136, 128));
  EXPECT_EQ(Texels(*sprite), glm::vec2(136, 128));
  // Colour, not a mask: the middle of the burger is neither grey nor transparent.
  const uint32_t mid = Texel(*sprite, 0.5f, 0.5f);
  EXPECT_EQ(mid >> 24, 255u);
  EXPECT_NE(mid & 0xff, (mid >> 8) & 0xff);

  SpriteSettings cook;  // woman, joiner, cooking: one joined pictogram
  cook.glyph = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8D\xB3";
  cook.size = {68, 64};
  auto joined = loader.FromGlyph(cook, error);
  ASSERT_TRUE(joined) << error;
  EXPECT_EQ(Texels(*joined), glm::vec2(136, 128));
  EXPECT_EQ(joined->pixelSize, glm::vec2(68, 64));

  for (const char* text : {"", "\xE4\xB8\x80", "\xF0\x9F\x8D\x94\xF0\x9F\x8D\x94"}) {  // nothing, a kanji, two burgers
    SpriteSettings bad;
    bad.glyph = text;
    EXPECT_FALSE(loader.FromGlyph(bad, error)) << text;
  }
}

TEST_F(SpriteLoadingTest, StoreEntriesNameGlyphsFilesAndBorders) {
  FakeStore store{dir, {}};
  store.entries["Burger_Icon"].glyph = "\xF0\x9F\x8D\x94";
  store.entries["Wide"].file = "Half";
  store.entries["Wide"].size = {400, 200};
  store.entries["Wide"].border = {10, 10, 10, 10};
  store.entries["Nowhere"].file = "Missing";
  std::string error;
  auto glyph = loader.Load(store, "Burger_Icon", error);
  ASSERT_TRUE(glyph) << error;
  EXPECT_EQ(glyph->pixelSize.x, 136);
  auto wide = loader.Load(store, "Wide", error);
  ASSERT_TRUE(wide) << error;
  EXPECT_EQ(wide->pixelSize, glm::vec2(400, 200));
  EXPECT_TRUE(wide->HasBorder());
  auto plain = loader.Load(store, "Half", error);  // no entry: the file at the address itself
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->pixelSize, glm::vec2(200, 100));
  EXPECT_FALSE(loader.Load(store, "Nowhere", error));
  EXPECT_NE(error.find("Missing"), std::string::npos);
}

// The size of an SVG is read off its root tag where that is plain, and through the picture library otherwise; the
// two readings agree.
TEST_F(SpriteLoadingTest, SvgSizeFromItsTagOrItsViewBox) {
  struct Case {
    const char* tag;
    glm::vec2 size;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)", {64, 32}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width='120.5px' height = "40">)", {120.5f, 40}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0,0 300 150">)", {300, 150}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="64" viewBox="0 0 48 32">)", {96, 64}},
      // Units the tag reader leaves to the library: ten millimetres at 96 dots an inch.
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="20mm">)", {37.8f, 75.6f}},
  };
  for (const Case& c : cases) {
    const auto file = dir / "Sized.svg";
    std::ofstream(file) << "<!-- a comment first -->\n"
                        << c.tag << R"(<rect width="10" height="10" fill="#00ff00"/></svg>)";
    glm::vec2 size{0, 0};
    std::string error;
    ASSERT_TRUE(SvgSize(file, size, error)) << c.tag << ": " << error;
    EXPECT_NEAR(size.x, c.size.x, 0.5f) << c.tag;
    EXPECT_NEAR(size.y, c.size.y, 0.5f) << c.tag;
  }
  glm::vec2 size;
  std::string error;
  EXPECT_FALSE(SvgSize(dir / "Broken.svg", size, error));
  EXPECT_FALSE(error.empty());
}
