// Atlas packing: no overlaps and a full page refuses; sprites share pages with extruded edges; derived looks.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>

#if defined(__linux__)
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "RenderFixture.h"
#include "engine/render/AtlasPacker.h"

using namespace bw;
using namespace bw::test;

TEST(AtlasPackerTest, PlacesWithoutOverlapUntilFull) {
  AtlasPacker packer(256, 256);
  std::mt19937 random(7);
  std::vector<std::array<int, 4>> placed;
  for (int i = 0; i < 400; ++i) {
    const int w = 4 + static_cast<int>(random() % 40), h = 4 + static_cast<int>(random() % 40);
    int x = 0, y = 0;
    if (!packer.Insert(w, h, x, y)) continue;
    ASSERT_GE(x, 0);
    ASSERT_GE(y, 0);
    ASSERT_LE(x + w, 256);
    ASSERT_LE(y + h, 256);
    for (auto& p : placed)
      ASSERT_FALSE(x < p[0] + p[2] && p[0] < x + w && y < p[1] + p[3] && p[1] < y + h)
          << "overlap at " << x << "," << y;
    placed.push_back({x, y, w, h});
  }
  EXPECT_GT(packer.Occupancy(), 0.7f);  // skyline packing of mixed sizes fills most of the page
  int x, y;
  EXPECT_FALSE(packer.Insert(257, 1, x, y));
  EXPECT_FALSE(packer.Insert(0, 5, x, y));
  AtlasPacker exact(64, 64);
  EXPECT_TRUE(exact.Insert(64, 32, x, y));
  EXPECT_TRUE(exact.Insert(64, 32, x, y));
  EXPECT_EQ(y, 32);
  EXPECT_FALSE(exact.Insert(1, 1, x, y));
}

struct AtlasTest : RenderFixture {
  // The texel of a sprite's page at an offset from the region's top-left texel.
  uint32_t Texel(const Sprite& s, int dx, int dy) {
    const TextureData* t = textures.Get(s.texture);
    const int x = static_cast<int>(std::lround(s.uv.min.x * t->width)) + dx;
    const int y = static_cast<int>(std::lround(s.uv.min.y * t->height)) + dy;
    return t->pixels.at(static_cast<size_t>(y) * t->width + x);
  }
};

TEST_F(AtlasTest, SpritesSharePagesWithExtrudedEdges) {
  const uint32_t a[4] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0x80808080u};  // 2 x 2
  Sprite first, second, big;
  atlas.Place(2, 2, a, first);
  atlas.Place(2, 2, a, second);
  EXPECT_EQ(first.texture, second.texture);
  EXPECT_EQ(atlas.PageCount(), 1u);
  EXPECT_NE(first.uv.min, second.uv.min);
  EXPECT_NEAR(first.uv.Size().x * Atlas::kPageSize, 2, 1e-3f);
  EXPECT_EQ(Texel(first, 0, 0), a[0]);
  EXPECT_EQ(Texel(first, 1, 1), a[3]);
  // Outside the region the edge repeats, so filtering at the border never mixes in a neighbour.
  EXPECT_EQ(Texel(first, -1, 0), a[0]);
  EXPECT_EQ(Texel(first, -2, -2), a[0]);
  EXPECT_EQ(Texel(first, 2, 1), a[3]);
  // A picture larger than a page gets a texture of its own.
  std::vector<uint32_t> huge(static_cast<size_t>(Atlas::kPageSize) * 2, 0xffffffffu);
  atlas.Place(Atlas::kPageSize, 2, huge.data(), big);
  EXPECT_NE(big.texture, first.texture);
  EXPECT_EQ(big.uv.max, glm::vec2(1, 1));
}

// A picture written onto the page in place (read from disk) lands as a copied one does, edges extruded; one whose
// writing fails leaves no sprite and gives its room to the next picture, and one too large for the device is left
// to the copying path, which shrinks it.
TEST_F(AtlasTest, APictureWrittenInPlaceLandsAsACopiedOneAndAFailedWriteGivesItsRoomBack) {
  const uint32_t a[6] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0x80808080u, 0x40404040u, 0xffffffffu};  // 3 x 2
  auto copyRows = [&a](uint32_t* first, size_t stride) {
    for (size_t row = 0; row < 2; ++row) std::copy_n(a + row * 3, 3, first + row * stride);
    return true;
  };
  Sprite copied, written, failed, next;
  atlas.Place(3, 2, a, copied);
  ASSERT_TRUE(atlas.PlaceWith(3, 2, copyRows, written));
  EXPECT_EQ(written.texture, copied.texture);
  EXPECT_NE(written.uv.min, copied.uv.min);
  for (int dy = -Atlas::kPadding; dy < 2 + Atlas::kPadding; ++dy)
    for (int dx = -Atlas::kPadding; dx < 3 + Atlas::kPadding; ++dx)
      ASSERT_EQ(Texel(written, dx, dy), Texel(copied, dx, dy)) << dx << "," << dy;

  const uint64_t version = textures.Get(copied.texture)->version;
  EXPECT_FALSE(atlas.PlaceWith(
      3, 2, [](uint32_t*, size_t) { return false; }, failed));
  EXPECT_EQ(failed.texture, 0u);
  EXPECT_EQ(textures.Get(copied.texture)->version, version);
  atlas.Place(3, 2, a, next);
  EXPECT_EQ(next.uv.min.y, written.uv.min.y);
  EXPECT_NEAR((next.uv.min.x - written.uv.min.x) * static_cast<float>(atlas.PageSize()), 3 + 2 * Atlas::kPadding,
              1e-3f);
  EXPECT_EQ(atlas.PageCount(), 1u);

  // Larger than a page: written onto a texture of its own, unless the device could not hold it.
  std::vector<uint32_t> wide(100 * 4, a[0]);
  auto copyWide = [&wide](uint32_t* first, size_t stride) {
    for (size_t row = 0; row < 4; ++row) std::copy_n(&wide[row * 100], 100, first + row * stride);
    return true;
  };
  Sprite own, big;
  Atlas unlimited(textures, 64, 0), small(textures, 64, 64);
  ASSERT_TRUE(unlimited.PlaceWith(100, 4, copyWide, own));
  EXPECT_EQ(textures.Get(own.texture)->pixels,
            (std::vector<uint32_t, ZeroedAllocator<uint32_t>>(wide.begin(), wide.end())));
  EXPECT_EQ(own.uv.max, glm::vec2(1, 1));
  bool asked = false;
  EXPECT_FALSE(small.PlaceWith(
      100, 4, [&](uint32_t*, size_t) { return asked = true; }, big));
  EXPECT_FALSE(asked);
  EXPECT_EQ(small.PageCount(), 0u);
  small.Place(100, 4, wide.data(), big);
  EXPECT_EQ(textures.Get(big.texture)->width, 64);
}

TEST_F(AtlasTest, PagesAndLargePicturesKeepWithinTheDevicesLargestTexture) {
  const struct {
    int largest, page;
  } cases[] = {{0, Atlas::kPageSize},
               {16384, Atlas::kPageSize},
               {Atlas::kPageSize, Atlas::kPageSize},
               {3000, Atlas::kPageSize / 2},
               {1024, 1024}};
  for (const auto& c : cases) EXPECT_EQ(Atlas(textures, Atlas::kPageSize, c.largest).PageSize(), c.page) << c.largest;

  Atlas small(textures, Atlas::kPageSize, 1024);
  const uint32_t pixel = 0xff2040c0u;
  Sprite dot, wide;
  small.Place(1, 1, &pixel, dot);
  EXPECT_EQ(textures.Get(dot.texture)->width, 1024);
  // Wider than the device holds: shrunk onto a texture of its own, keeping its shape and colour.
  std::vector<uint32_t> strip(3000 * 30, pixel);
  small.Place(3000, 30, strip.data(), wide);
  const TextureData* own = textures.Get(wide.texture);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->width, 1024);
  EXPECT_EQ(own->height, 10);
  EXPECT_EQ(own->pixels.at(5 * 1024 + 500), pixel);
  EXPECT_EQ(wide.uv.max, glm::vec2(1, 1));
}

TEST_F(AtlasTest, PagesGoBackWhenTheirLastSpriteGoes) {
  const uint32_t pixel = 0xffffffffu;
  std::vector<uint32_t> huge(static_cast<size_t>(Atlas::kPageSize) * 2, 0xffffffffu);
  auto small = std::make_unique<Sprite>(), other = std::make_unique<Sprite>(), big = std::make_unique<Sprite>();
  atlas.Place(1, 1, &pixel, *small);
  atlas.Place(1, 1, &pixel, *other);
  atlas.Place(Atlas::kPageSize, 2, huge.data(), *big);
  atlas.Look(*small, Atlas::Variant::Grey);  // on the shared page
  EXPECT_EQ(atlas.PageCount(), 2u);
  const TextureId shared = small->texture, own = big->texture;
  big.reset();
  small.reset();
  Frame(false);
  EXPECT_EQ(atlas.PageCount(), 1u);  // the big picture's own page went; the shared one still holds "other"
  EXPECT_EQ(textures.Get(own), nullptr);
  ASSERT_NE(textures.Get(shared), nullptr);
  other.reset();
  Frame(false);
  EXPECT_EQ(atlas.PageCount(), 0u);
  EXPECT_EQ(textures.Get(shared), nullptr);
}

TEST_F(AtlasTest, GreyAndSilhouetteLooksAreMadeOnceAndDroppedWithTheirSprite) {
  // Premultiplied half-transparent red, and opaque green.
  const uint32_t pixels[2] = {0x80000080u, 0xff00ff00u};
  auto sprite = std::make_unique<Sprite>();
  atlas.Place(2, 1, pixels, *sprite);
  const Sprite& grey = atlas.Look(*sprite, Atlas::Variant::Grey);
  EXPECT_EQ(&grey, &atlas.Look(*sprite, Atlas::Variant::Grey));
  EXPECT_EQ(Texel(grey, 0, 0), 0x80262626u);  // luma of the premultiplied red keeps its alpha
  EXPECT_EQ(Texel(grey, 1, 0), 0xff969696u);
  const Sprite& silhouette = atlas.Look(*sprite, Atlas::Variant::Silhouette);
  EXPECT_EQ(Texel(silhouette, 0, 0), 0x80808080u);
  EXPECT_EQ(Texel(silhouette, 1, 0), 0xffffffffu);
  EXPECT_EQ(grey.pixelSize, sprite->pixelSize);
  // A look is padded with its own edges, as a placed picture is, so filtering never reads a neighbour.
  EXPECT_EQ(Texel(grey, -1, 0), Texel(grey, 0, 0));
  EXPECT_EQ(Texel(grey, 2, 0), Texel(grey, 1, 0));
  EXPECT_EQ(Texel(silhouette, 0, -1), Texel(silhouette, 0, 0));
  // A new sprite at the same address, in the same frame, gets its own looks, never the dead one's.
  std::optional<Sprite> slot;
  slot.emplace();
  atlas.Place(2, 1, pixels, *slot);
  const Sprite* before = &atlas.Look(*slot, Atlas::Variant::Grey);
  EXPECT_EQ(Texel(*before, 1, 0), 0xff969696u);
  slot.reset();
  slot.emplace();
  const uint32_t blue = 0xffff0000u;
  atlas.Place(1, 1, &blue, *slot);
  const Sprite& fresh = atlas.Look(*slot, Atlas::Variant::Grey);
  EXPECT_EQ(Texel(fresh, 0, 0), 0xff1d1d1du);
  EXPECT_EQ(fresh.pixelSize, slot->pixelSize);
}

// Pictures of one restaurant go and the next one's come while a few of each stay (shared chrome): the new pictures
// take the freed room, in place of a new page for every change.
TEST_F(AtlasTest, FreedRoomIsTakenByLaterSpritesWithoutOverlap) {
  Atlas atlas(textures, 2048);  // small pages, which these pictures nearly fill
  const int side = 200;
  std::vector<uint32_t> pixels(static_cast<size_t>(side) * side, 0xff00ff00u);
  std::vector<std::unique_ptr<Sprite>> survivors;
  for (int round = 0; round < 20; ++round) {
    std::vector<std::unique_ptr<Sprite>> pictures;
    for (int i = 0; i < 60; ++i) {  // most of a page
      pictures.push_back(std::make_unique<Sprite>());
      const int w = side - (i * 7 + round) % 90, h = side - (i * 13) % 70;
      atlas.Place(w, h, pixels.data(), *pictures.back());
    }
    std::vector<const Sprite*> live;
    for (auto& s : survivors) live.push_back(s.get());
    for (auto& s : pictures) live.push_back(s.get());
    for (size_t i = 0; i < live.size(); ++i)
      for (size_t j = i + 1; j < live.size(); ++j) {
        const Sprite &a = *live[i], &b = *live[j];
        if (a.texture != b.texture) continue;
        ASSERT_FALSE(a.uv.min.x < b.uv.max.x && b.uv.min.x < a.uv.max.x && a.uv.min.y < b.uv.max.y &&
                     b.uv.min.y < a.uv.max.y)
            << "round " << round << ": pictures " << i << " and " << j << " overlap";
      }
    survivors.push_back(std::move(pictures[static_cast<size_t>(round) % pictures.size()]));
    pictures.clear();
    atlas.Collect();
    ASSERT_LE(atlas.PageCount(), 3u) << "round " << round;
  }
}

#if defined(__linux__)
// Once a restaurant's worth of pictures has gone, the rows they held read as empty memory; what is still shown keeps
// every texel, its padding included, and new pictures land whole in the room.
TEST_F(AtlasTest, TheMemoryOfGonePicturesGoesBackAndWhatIsShownKeepsItsPixels) {
  Atlas atlas(textures, 2048);
  const int side = 300;
  std::vector<uint32_t> red(static_cast<size_t>(side) * side, 0xff0000ffu), green(red.size(), 0xff00ff00u);
  Sprite kept;
  atlas.Place(side, side, red.data(), kept);
  std::vector<std::unique_ptr<Sprite>> gone;
  for (int i = 0; i < 30; ++i) {
    gone.push_back(std::make_unique<Sprite>());
    atlas.Place(side, side, green.data(), *gone.back());
  }
  const Sprite& last = *gone.back();
  ASSERT_EQ(last.texture, kept.texture);
  const TextureData* page = textures.Get(kept.texture);
  auto at = [&](float u, float v) {
    return page->pixels[static_cast<size_t>(v * page->height) * page->width + static_cast<size_t>(u * page->width)];
  };
  const float u = (last.uv.min.x + last.uv.max.x) / 2, v = (last.uv.min.y + last.uv.max.y) / 2;
  ASSERT_EQ(at(u, v), 0xff00ff00u);
  ASSERT_GT(v, kept.uv.max.y + 0.01f);  // rows the kept picture does not reach
  gone.clear();
  atlas.Collect();
  EXPECT_EQ(at(u, v), 0u);
  for (int d : {-Atlas::kPadding, 0, side / 2, side - 1, side + Atlas::kPadding - 1}) {
    EXPECT_EQ(Texel(kept, d, d), 0xff0000ffu) << d;
    EXPECT_EQ(Texel(kept, d, side - 1 - d), 0xff0000ffu) << d;
  }
  Sprite again;
  atlas.Place(side, side, green.data(), again);
  EXPECT_EQ(Texel(again, -Atlas::kPadding, side / 2), 0xff00ff00u);
  EXPECT_EQ(Texel(again, side / 2, side / 2), 0xff00ff00u);
}
#endif

#if defined(__linux__) && defined(RUSAGE_THREAD)
// The rows below a page's lowest free room are faulted in ahead, even where a whole-page upload has read them (and
// left them on the shared zero page), so a popup's row of faces placed there costs this thread no page faults;
// without warming every row of each memory page they reach faults.
TEST_F(AtlasTest, RowsAheadOfThePackingAreFaultedInOffTheThreadThatPlacesPictures) {
  auto faults = [] {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
  };
  const int w = 136, h = 128;
  const std::vector<uint32_t> face(static_cast<size_t>(w) * h, 0xff336699u);
  for (bool warming : {false, true}) {
    SCOPED_TRACE(warming ? "warming" : "not warming");
    Textures store;
    store.SetWarming(warming);
    Atlas pages(store, 4096);
    Sprite first;
    pages.Place(w, h, face.data(), first);
    const TextureData* data = store.Get(first.texture);
    uint64_t read = 0;
    for (size_t i = 0; i < data->pixels.size(); i += 1024) read += data->pixels[i];
    EXPECT_NE(read, 0u);
    pages.Collect();
    store.WaitWarmed();
    if (warming && !store.Warming()) GTEST_SKIP() << "the system cannot fault memory in ahead";
    // The rest of the top row of faces, across the three memory pages of each row that the first did not reach.
    std::vector<Sprite> row(28);
    const long before = faults();
    for (Sprite& sprite : row) pages.Place(w, h, face.data(), sprite);
    const long taken = faults() - before;
    if (warming)
      EXPECT_LT(taken, 8);
    else
      EXPECT_GT(taken, 3 * h);
    ASSERT_EQ(row.back().texture, first.texture);
    const auto texel = [&](const Sprite& s, int dx, int dy) {
      const int x = static_cast<int>(std::lround(s.uv.min.x * data->width)) + dx;
      const int y = static_cast<int>(std::lround(s.uv.min.y * data->height)) + dy;
      return data->pixels.at(static_cast<size_t>(y) * data->width + x);
    };
    EXPECT_EQ(row.back().uv.min.y, first.uv.min.y);
    for (int d : {-Atlas::kPadding, 0, h / 2, h - 1, h + Atlas::kPadding - 1})
      EXPECT_EQ(texel(row.back(), d, d), 0xff336699u) << d;
  }
}
#endif

// One glyph named at several addresses shares one region: it goes back once, with the last sprite that shows it,
// and is never handed to a new picture while one of them still shows it.
TEST_F(AtlasTest, ASharedRegionStaysUntilItsLastSpriteGoesAndIsFreedOnce) {
  const uint32_t red = 0xff0000ffu, blue = 0xffff0000u;
  auto first = std::make_unique<Sprite>(), second = std::make_unique<Sprite>(), third = std::make_unique<Sprite>();
  atlas.Place(1, 1, &red, *first);
  ASSERT_TRUE(atlas.Share(*first, *second));
  ASSERT_TRUE(atlas.Share(*second, *third));
  EXPECT_EQ(second->texture, first->texture);
  EXPECT_EQ(second->uv.min, first->uv.min);
  Sprite alone;
  EXPECT_FALSE(atlas.Share(alone, *first));  // placed nowhere: nothing to share, and the sprite keeps its region
  EXPECT_EQ(Texel(*first, 0, 0), red);

  first.reset();
  second.reset();
  Frame(false);
  Sprite later;
  atlas.Place(1, 1, &blue, later);
  EXPECT_NE(later.uv.min, third->uv.min);
  EXPECT_EQ(Texel(*third, 0, 0), red);

  third.reset();
  Frame(false);
  Sprite again, more;
  atlas.Place(1, 1, &blue, again);
  atlas.Place(1, 1, &blue, more);
  EXPECT_NE(again.uv.min, more.uv.min);  // the freed region went back once, so two new pictures never overlap
}

// A glyph image is a region with no sprite behind it: it holds its room and its page until it is freed, its room
// and id go to the next ones at the next collection, and a compaction moves it as it moves sprites.
TEST_F(AtlasTest, ARegionHoldsItsRoomUntilFreedAndMovesWithACompaction) {
  Atlas atlas(textures, 1024);
  const std::vector<uint32_t> filler(600 * 600, 0xff00ff00u);
  auto gone = std::make_unique<Sprite>();
  atlas.Place(600, 600, filler.data(), *gone);
  const std::vector<uint32_t> red(10 * 10, 0xff0000ffu), blue(10 * 10, 0xffff0000u);
  const Atlas::RegionId kept = atlas.PlaceRegion(10, 10, red.data());
  const Atlas::RegionId freed = atlas.PlaceRegion(10, 10, blue.data());
  const Atlas::Region where = atlas.RegionAt(freed);
  auto texel = [&](const Atlas::Region& r) {
    Sprite probe;
    probe.texture = r.texture;
    probe.uv = r.uv;
    return Texel(probe, 9, 9);
  };
  EXPECT_EQ(atlas.RegionAt(kept).texture, gone->texture);
  EXPECT_EQ(texel(atlas.RegionAt(kept)), 0xff0000ffu);

  atlas.FreeRegion(freed);
  const Atlas::RegionId early = atlas.PlaceRegion(10, 10, red.data());
  EXPECT_NE(early, freed);  // until the collection, the freed room and id are still its own
  EXPECT_NE(atlas.RegionAt(early).uv.min, where.uv.min);
  atlas.Collect();
  const Atlas::RegionId next = atlas.PlaceRegion(10, 10, blue.data());
  EXPECT_EQ(next, freed);
  EXPECT_EQ(atlas.RegionAt(next).uv.min, where.uv.min);

  const Rect before = atlas.RegionAt(kept).uv;
  gone.reset();
  atlas.Compact();
  EXPECT_NE(atlas.RegionAt(kept).uv.min, before.min);
  EXPECT_EQ(texel(atlas.RegionAt(kept)), 0xff0000ffu);
  EXPECT_EQ(texel(atlas.RegionAt(next)), 0xffff0000u);
  ASSERT_EQ(atlas.PageCount(), 1u);
  for (const Atlas::RegionId id : {kept, early, next}) atlas.FreeRegion(id);
  atlas.Collect();
  EXPECT_EQ(atlas.PageCount(), 0u);
}

// Between restaurants most pictures go and a few stay, scattered over the page: packing afresh brings those few
// to the page's top rows with every texel and shared region intact, and the memory below goes back.
TEST_F(AtlasTest, CompactingPacksWhatStaysIntoTheTopRowsAndGivesTheRestBack) {
  Atlas atlas(textures, 2048);
  const int side = 300;
  auto colour = [](int i) { return 0xff000000u | static_cast<uint32_t>(i * 40503 + 7); };
  std::vector<std::unique_ptr<Sprite>> pictures;
  for (int i = 0; i < 30; ++i) {
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * side, colour(i));
    pictures.push_back(std::make_unique<Sprite>());
    atlas.Place(side, side, pixels.data(), *pictures.back());
  }
  const TextureId page = pictures[0]->texture;
  std::vector<int> stay{4, 11, 18, 25, 29};
  Sprite alias;
  ASSERT_TRUE(atlas.Share(*pictures[18], alias));
  const Sprite& grey = atlas.Look(*pictures[25], Atlas::Variant::Grey);
  const uint32_t greyTexel = Texel(grey, side / 2, side / 2);
  for (int i = 0; i < 30; ++i)
    if (std::find(stay.begin(), stay.end(), i) == stay.end()) pictures[static_cast<size_t>(i)].reset();
#if defined(__linux__)
  // The bytes of the page's memory held from a row down.
  auto resident = [&](int fromRow) {
    const TextureData* data = textures.Get(page);
    const size_t pageBytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(data->pixels.data() + static_cast<size_t>(fromRow) * data->width) /
                       pageBytes * pageBytes;
    const auto end = reinterpret_cast<uintptr_t>(data->pixels.data() + data->pixels.size());
    std::vector<unsigned char> in((end - begin + pageBytes - 1) / pageBytes);
    EXPECT_EQ(mincore(reinterpret_cast<void*>(begin), end - begin, in.data()), 0);
    return static_cast<size_t>(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; })) * pageBytes;
  };
  atlas.Collect();
  const size_t before = resident(side + 2 * Atlas::kPadding);
#endif
  const uint64_t moves = atlas.Moves();
  atlas.Compact();
  EXPECT_EQ(atlas.Moves(), moves + 1);
  ASSERT_EQ(atlas.PageCount(), 1u);
  for (int i : stay) {
    const Sprite& s = *pictures[static_cast<size_t>(i)];
    EXPECT_EQ(s.texture, page);
    EXPECT_LT(s.uv.max.y, (side + 2.f * Atlas::kPadding + 1) / 2048) << i;  // one row of pictures
    for (int d : {-Atlas::kPadding, 0, side / 2, side - 1, side + Atlas::kPadding - 1})
      EXPECT_EQ(Texel(s, d, side - 1 - d), colour(i)) << i << " at " << d;
  }
  EXPECT_EQ(alias.uv.min, pictures[18]->uv.min);
  EXPECT_EQ(alias.uv.max, pictures[18]->uv.max);
  EXPECT_EQ(Texel(grey, side / 2, side / 2), greyTexel);
#if defined(__linux__)
  // Below the one row of pictures nothing is held but the two memory pages its edges share: the one with the row's
  // end, and the one with the heap after the pixels.
  EXPECT_LE(resident(side + 2 * Atlas::kPadding), 2 * static_cast<size_t>(sysconf(_SC_PAGESIZE)));
  EXPECT_GT(before, 0u);
#endif
  // New pictures land beside and below what stayed, never over it.
  std::vector<std::unique_ptr<Sprite>> next;
  std::vector<uint32_t> white(static_cast<size_t>(side) * side, 0xffffffffu);
  for (int i = 0; i < 20; ++i) {
    next.push_back(std::make_unique<Sprite>());
    atlas.Place(side, side, white.data(), *next.back());
  }
  for (int i : stay) EXPECT_EQ(Texel(*pictures[static_cast<size_t>(i)], side / 2, side / 2), colour(i)) << i;
  EXPECT_EQ(Texel(grey, side / 2, side / 2), greyTexel);
}
