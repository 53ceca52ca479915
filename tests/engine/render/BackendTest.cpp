// The SDL back end without a window: letterboxing, a frame drawn to pixels and read back, blending of
// premultiplied textures, clipping, and screenshots.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "AllocationCounter.h"
#include "RenderFixture.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

using namespace bw;
using namespace bw::test;

namespace {

// Every drawing test runs on the offscreen software surface and in a window (OpenGL where the display has it).
struct BackendTest : RenderFixture, testing::WithParamInterface<bool> {
  std::unique_ptr<RenderBackend> backend;
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;

  void SetUp() override {
    std::string error;
    const bool windowed = GetParam();
    backend = RenderBackend::Create({.headless = !windowed, .windowWidth = 1080, .windowHeight = 1920}, error);
    if (windowed && !backend) GTEST_SKIP() << "no display: " << error;
    ASSERT_TRUE(backend) << error;
    camera->SetBackground(Color::Hex("#fff4dc"));
  }
  void Show() {
    backend->BeginFrame(*engine);
    Frame();
    backend->Draw(renderer.Current(), textures);
    ASSERT_TRUE(backend->ReadPixels(pixels, width, height));
  }
  // The pixel at reference coordinates (from the top-left), as #rrggbb.
  std::string At(int x, int y) const {
    const uint32_t p = pixels.at(static_cast<size_t>(y) * width + x);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff);
    return text;
  }
  // Within a couple of levels per channel, where blending rounds either way.
  bool Near(int x, int y, std::string_view hex) const {
    const uint32_t p = pixels.at(static_cast<size_t>(y) * width + x);
    const Color c = Color::Hex(hex);
    const float got[3] = {float(p & 0xff), float((p >> 8) & 0xff), float((p >> 16) & 0xff)};
    const float want[3] = {c.r * 255, c.g * 255, c.b * 255};
    for (int i = 0; i < 3; ++i)
      if (std::abs(got[i] - want[i]) > 2) return false;
    return true;
  }
};

}  // namespace

TEST(LetterboxTest, GameAreaStaysBetweenPhoneShapes) {
  struct Case {
    int w, h;
    Viewport expected;
  };
  const Case cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}},  {900, 2100, {0, 0, 900, 2100}},  // 9:21, the narrowest phone
      {1200, 1600, {0, 0, 1200, 1600}},                                   // 3:4, the widest
      {1000, 1000, {125, 0, 750, 1000}},                                  // square: bars left and right
      {1920, 1080, {555, 0, 810, 1080}},                                  // landscape desktop
      {500, 2000, {0, 416, 500, 1167}},                                   // taller than any phone: bars above and below
  };
  for (const Case& c : cases) {
    const Viewport v = RenderBackend::Letterbox(c.w, c.h);
    EXPECT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
    EXPECT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
  }
}

// A surface wider than 3:4 letterboxes the game area; what reaches past the view stays out of the bars.
TEST_F(RenderFixture, NothingIsDrawnInTheLetterboxBars) {
  std::string error;
  auto wide = RenderBackend::Create({.headless = true, .width = 1600, .height = 1000}, error);
  ASSERT_TRUE(wide) << error;
  camera->SetBackground(Color::Hex("#fff4dc"));
  Box("Band", {0, 0}, {60, 2}, Color::Hex("#c98a4b"));  // far wider than the view
  Image& panel = Box("Panel", {0, 4}, {60, 2}, Color::Hex("#6fcf3f"));
  panel.GetObject().SetClips(true);
  Box("Inside", {0, 4}, {60, 1}, Color::Hex("#3fb2f5"), &panel.GetObject());
  wide->BeginFrame(*engine);
  Frame();
  wide->Draw(renderer.Current(), textures);
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(wide->ReadPixels(pixels, width, height));
  const Viewport v = RenderBackend::Letterbox(1600, 1000);
  auto at = [&](int x, int y) { return pixels.at(static_cast<size_t>(y) * width + x) & 0xffffffu; };
  const int bandRow = 500, panelRow = static_cast<int>(500 - 4 * wide->ReferenceScale() * 100);
  for (int row : {bandRow, panelRow}) {
    EXPECT_EQ(at(static_cast<int>(v.x) - 1, row), 0u) << "left bar, row " << row;
    EXPECT_EQ(at(static_cast<int>(v.x + v.width), row), 0u) << "right bar, row " << row;
    EXPECT_NE(at(static_cast<int>(v.x) + 1, row), 0u) << "game area, row " << row;
  }
  EXPECT_EQ(at(static_cast<int>(v.x) + 1, bandRow), 0x4b8ac9u);
  EXPECT_EQ(at(static_cast<int>(v.x) + 1, panelRow), 0xf5b23fu);
}

TEST_P(BackendTest, HeadlessFrameShowsShapesWhereTheCameraPutsThem) {
  EXPECT_EQ(backend->PixelSize(), glm::ivec2(1080, 1920));
  EXPECT_FLOAT_EQ(backend->ReferenceScale(), 1);
  // A red box right of centre, and half-transparent blue over its left part.
  Box("Red", {2, 0}, {2, 2}, Color::Hex("#f2594b"));
  Box("Glass", {1, 0}, {2, 2}, Color::Hex("#0000ff").WithAlpha(0.5f));
  // A clipping panel whose child reaches beyond it.
  Image& panel = Box("Panel", {-3, 6}, {2, 2}, Color::Hex("#6fcf3f"));
  panel.GetObject().SetClips(true);
  Box("Overflow", {-3, 4}, {1, 4}, Color::Hex("#4a2c1a"), &panel.GetObject());
  Show();
  ASSERT_EQ(width, 1080);
  EXPECT_EQ(At(10, 10), "#fff4dc");                              // background
  EXPECT_EQ(At(540 + 250, 960), "#f2594b");                      // x = 2.5 units: red only
  EXPECT_TRUE(Near(540 + 50, 960, "#807aee")) << At(590, 960);   // x = 0.5: half blue over the cream
  EXPECT_TRUE(Near(540 + 150, 960, "#792ca5")) << At(690, 960);  // x = 1.5: half blue over the red
  // The panel spans pixel rows 260 to 460; its child reaches from 360 down to 760.
  EXPECT_EQ(At(240, 400), "#4a2c1a");  // the child inside the panel
  EXPECT_EQ(At(240, 310), "#6fcf3f");  // above the child: the panel
  EXPECT_EQ(At(240, 510), "#fff4dc");  // below the panel the child is clipped away
}

// A backdrop exactly as large as the screen reaches its last row and column, where the restaurant behind a
// full-screen panel would otherwise show through as a seam.
TEST_P(BackendTest, AScreenSizedBackdropCoversTheScreensEdges) {
  Box("Backdrop", {0, 0}, {10.8f, 19.2f}, Color::Hex("#6fcf3f"));
  Show();
  for (const auto& [x, y] : {std::pair{0, 0}, {1079, 0}, {0, 1919}, {1079, 1919}, {540, 1919}, {1079, 960}})
    EXPECT_EQ(At(x, y), "#6fcf3f") << x << ", " << y;
}

// Triangles far wider than the software surface draws in one piece are whole: a slanted one, and a rectangle
// whose corners its two halves share, each checked on a grid finer than the pieces.
TEST_P(BackendTest, LargeTrianglesAreDrawnWhole) {
  Box("Texel", {0, 0}, {0.1f, 0.1f}, Color::Hex("#ffffff"));
  Frame();
  RenderFrame frame = renderer.Current();
  ASSERT_FALSE(frame.list.Batches().empty());
  const TextureId texture = frame.list.Batches().front().texture;
  // The middle of the white box's texels, as a font atlas's white pixel is sampled.
  glm::vec2 uv(0);
  for (size_t i = 0; i < 4; ++i) uv += frame.list.Vertices().at(i).uv / 4.0f;
  frame.list.Clear();
  const Color blue = Color::Hex("#3fb2f5"), green = Color::Hex("#6fcf3f");
  // Pixel (x, y) from the top left is world ((x - 540) / 100, (960 - y) / 100).
  const Vertex corners[] = {{{-5, 9}, blue, uv},   {{-5, 1}, blue, uv},  {{5, 1}, blue, uv},   {{5, 9}, blue, uv},
                            {{-5, -1}, green, uv}, {{5, -2}, green, uv}, {{-1, -9}, green, uv}};
  const uint32_t rectangle[] = {0, 1, 2, 0, 2, 3}, slanted[] = {4, 5, 6};
  const uint32_t base = frame.list.AddVertices(corners, std::size(corners));
  frame.list.AddIndexed(texture, base, rectangle, std::size(rectangle));
  frame.list.AddIndexed(texture, base, slanted, std::size(slanted));
  backend->BeginFrame(*engine);
  backend->Draw(frame, textures);
  ASSERT_TRUE(backend->ReadPixels(pixels, width, height));
  std::vector<std::string> wrong;
  for (int y = 4; y < 1920; y += 11)
    for (int x = 4; x < 1080; x += 11) {
      const glm::vec2 p((x - 540) / 100.0f, (960 - y) / 100.0f);
      const bool inRectangle = p.x > -4.97f && p.x < 4.97f && p.y > 1.03f && p.y < 8.97f;
      // Inside the slanted one by a margin from each of its three edges.
      auto side = [&p](glm::vec2 a, glm::vec2 b) {
        const glm::vec2 e = b - a;
        return (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / std::hypot(e.x, e.y);
      };
      const bool inSlanted =
          side({-5, -1}, {5, -2}) < -0.03f && side({5, -2}, {-1, -9}) < -0.03f && side({-1, -9}, {-5, -1}) < -0.03f;
      if ((inRectangle && !Near(x, y, "#3fb2f5")) || (inSlanted && !Near(x, y, "#6fcf3f")))
        wrong.push_back(std::to_string(x) + "," + std::to_string(y) + " " + At(x, y));
    }
  // A coarse picture of the frame, for the failure message.
  std::string map;
  for (int y = 20; y < 1920; y += 80) {
    for (int x = 20; x < 1080; x += 40)
      map += At(x, y) == "#fff4dc" ? '.' : (Near(x, y, "#3fb2f5") ? 'B' : (Near(x, y, "#6fcf3f") ? 'G' : '?'));
    map += "\n";
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, first " << wrong.front() << "\n" << map;
  EXPECT_EQ(At(540, 960), "#fff4dc");  // between the two
}

TEST_P(BackendTest, PremultipliedTexturesBlendWithoutDarkFringes) {
  // An 8 x 4 sprite: opaque white on the left, half-transparent red on the right (premultiplied 128, 0, 0, 128).
  std::vector<uint32_t> texels(32);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = i % 8 < 4 ? 0xffffffffu : 0x80000080u;
  auto sprite = std::make_unique<Sprite>();
  atlas.Place(8, 4, texels.data(), *sprite);
  sprite->pixelSize = {8, 4};
  sprite->pixelsPerUnit = 2;  // 4 x 2 units on screen
  auto& renderer2d = scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
  renderer2d.SetSprite(sprite.get());
  camera->SetBackground(Color::Hex("#000000"));
  Show();
  EXPECT_EQ(At(540 - 160, 960), "#ffffff");
  EXPECT_TRUE(Near(540 + 160, 960, "#800000")) << At(700, 960);  // half red over black, not a quarter
  // Additive and multiply looks on the same texture.
  renderer2d.SetBlend(BlendMode::Additive);
  camera->SetBackground(Color::Hex("#202020"));
  Show();
  EXPECT_TRUE(Near(540 + 160, 960, "#a02020")) << At(700, 960);
  renderer2d.SetBlend(BlendMode::Multiply);
  camera->SetBackground(Color::Hex("#808080"));
  Show();
  EXPECT_EQ(At(540 - 160, 960), "#808080");  // white multiplies to the background
}

TEST_P(BackendTest, GreatlyMagnifiedSpritesSampleOnlyTheirOwnTexels) {
  // A small sprite at the far edge of a page full of another colour, blown up to nearly the whole screen:
  // none of its neighbours may show anywhere.
  std::vector<uint32_t> red(1000 * 1000, 0xff0000ffu), green(16 * 16, 0xff00ff00u);
  Sprite neighbour;
  atlas.Place(1000, 1000, red.data(), neighbour);
  atlas.Place(1000, 1000, red.data(), neighbour);
  atlas.Place(1000, 1000, red.data(), neighbour);
  auto sprite = std::make_unique<Sprite>();
  atlas.Place(16, 16, green.data(), *sprite);
  atlas.Place(64, 64, red.data(), neighbour);
  sprite->pixelSize = {16, 16};
  sprite->pixelsPerUnit = 0.9f;  // 17.8 units: taller than the 20-unit view is wide
  scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>().SetSprite(sprite.get());
  Show();
  int wrong = 0;
  for (int y = 200; y <= 1720; y += 40)
    for (int x = 100; x <= 980; x += 40) wrong += At(x, y) != "#00ff00";
  EXPECT_EQ(wrong, 0) << At(540, 960);
}

TEST_P(BackendTest, TexturesUploadAgainWhenTheirVersionChanges) {
  const uint32_t red = 0xff0000ffu, green = 0xff00ff00u;
  const TextureId id = textures.Create(1, 1, &red);
  auto sprite = std::make_unique<Sprite>();
  sprite->texture = id;
  sprite->pixelSize = {100, 100};
  scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>().SetSprite(sprite.get());
  sprite->uv = {{-0.01f, -0.01f}, {1.01f, 1.01f}};  // a rounding slip past the edge must not drop the batch
  Show();
  EXPECT_EQ(At(540, 960), "#ff0000");
  textures.Update(id, 0, 0, 1, 1, &green);
  Show();
  EXPECT_EQ(At(540, 960), "#00ff00");
  // A released id handed out again is a new texture, not the old upload.
  textures.Release(id);
  const uint32_t blue = 0xffff0000u;
  ASSERT_EQ(textures.Create(1, 1, &blue), id);
  Show();
  EXPECT_EQ(At(540, 960), "#0000ff");
}

// A changed rectangle goes up alone; the rest of the texture keeps what was uploaded before. A back end that
// missed more changes than the store lists sends their bounding rectangle, and one that never saw the texture
// sends all of it.
TEST_P(BackendTest, ChangedRectanglesUploadAloneAndAMissedHistoryUploadsItsBounds) {
  const uint32_t red = 0xff0000ffu, green = 0xff00ff00u, blue = 0xffff0000u;
  constexpr int kSide = 32;  // each half of the texture is a square of one colour
  auto half = [](uint32_t colour) { return std::vector<uint32_t>(kSide * kSide, colour); };
  const TextureId id = textures.Create(2 * kSide, kSide);
  textures.Update(id, 0, 0, kSide, kSide, half(red).data());
  textures.Update(id, kSide, 0, kSide, kSide, half(red).data());
  auto sprite = std::make_unique<Sprite>();
  sprite->texture = id;
  sprite->pixelSize = {200, 100};
  scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>().SetSprite(sprite.get());
  Show();
  EXPECT_EQ(At(540 + 50, 960), "#ff0000");
  textures.Update(id, kSide, 0, kSide, kSide, half(green).data());
  Show();
  EXPECT_EQ(At(540 - 50, 960), "#ff0000");
  EXPECT_EQ(At(540 + 50, 960), "#00ff00");
  int x = 0, y = 0, w = 0, h = 0;
  const uint64_t seen = textures.Get(id)->version;
  textures.Update(id, 0, 0, kSide, kSide, half(blue).data());
  ASSERT_TRUE(textures.Get(id)->ChangedSince(seen, x, y, w, h));
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({0, 0, kSide, kSide}));
  for (size_t i = 0; i <= TextureData::kKeptChanges; ++i)
    textures.Update(id, kSide, 0, kSide, kSide, half(i % 2 ? blue : green).data());
  EXPECT_LE(textures.Get(id)->changes.size(), TextureData::kKeptChanges);
  ASSERT_TRUE(textures.Get(id)->ChangedSince(seen, x, y, w, h));
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({0, 0, 2 * kSide, kSide}));
  const TextureId other = textures.Create(4, 4);
  EXPECT_FALSE(textures.Get(other)->ChangedSince(seen, x, y, w, h));
  Show();
  EXPECT_EQ(At(540 - 50, 960), "#0000ff");
  EXPECT_EQ(At(540 + 50, 960), "#00ff00");
}

// A texture's first upload takes no room of its own, and one with more pixels than the back end unpremultiplies at
// a time arrives whole, band by band, on either surface.
TEST_P(BackendTest, ATexturesFirstUploadAllocatesNothingAndATallOneArrivesWhole) {
  const uint32_t red = 0xff0000ffu, green = 0xff00ff00u, blue = 0xffff0000u, white = 0xffffffffu;
  auto first = std::make_unique<Sprite>();
  first->texture = textures.Create(1, 1, &red);
  first->pixelSize = {400, 400};
  Object* warm = scene.CreateObject("Warm");
  warm->AddComponent<SpriteRenderer>().SetSprite(first.get());
  Show();  // the draw's own buffers take their room
  constexpr int kSide = 512;
  const uint32_t quarters[4] = {red, green, blue, white};
  std::vector<uint32_t> rgba(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(y) * kSide, kSide, quarters[y * 4 / kSide]);
  auto tall = std::make_unique<Sprite>();
  tall->texture = textures.Create(kSide, kSide, rgba.data());
  tall->pixelSize = {400, 400};
  warm->SetActive(false);
  scene.CreateObject("Tall")->AddComponent<SpriteRenderer>().SetSprite(tall.get());
  backend->BeginFrame(*engine);
  Frame();
  const uint64_t before = bench::AllocationCount();
  backend->Draw(renderer.Current(), textures);
  const uint64_t allocs = bench::AllocationCount() - before;
  // A display's driver may allocate for itself; the software surface shows the back end's own.
  if (!GetParam()) {
    EXPECT_EQ(allocs, 0u);
  }
  ASSERT_TRUE(backend->ReadPixels(pixels, width, height));
  EXPECT_EQ(std::vector<std::string>({At(540, 960 - 150), At(540, 960 - 50), At(540, 960 + 50), At(540, 960 + 150)}),
            std::vector<std::string>({"#ff0000", "#00ff00", "#0000ff", "#ffffff"}));
}

#if defined(__linux__)
// A page made blank goes up as far as it has been written: the memory of its untouched rows is never read, so it is
// not mapped to the system's zero page (whose first write would stop every core), and what was written is drawn.
TEST_P(BackendTest, ABlankPageSendsUpOnlyWhatHasBeenWrittenOnIt) {
  constexpr int kSide = 4096;  // an atlas page, whose memory comes straight from the system
  const TextureId id = textures.Create(kSide, kSide);
  const std::vector<uint32_t> red(32 * 32, 0xff0000ffu);
  textures.Update(id, 0, 0, 32, 32, red.data());
  const TextureData* data = textures.Get(id);
  const size_t pageBytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const auto begin =
      (reinterpret_cast<uintptr_t>(data->pixels.data() + 64 * kSide) + pageBytes - 1) / pageBytes * pageBytes;
  const auto end = reinterpret_cast<uintptr_t>(data->pixels.data() + data->pixels.size()) / pageBytes * pageBytes;
  // The allocator may hand back memory that an earlier test touched: the rows past the picture start untouched.
  ASSERT_EQ(madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED), 0);
  std::vector<unsigned char> in((end - begin) / pageBytes);
  const auto resident = [&] {
    EXPECT_EQ(mincore(reinterpret_cast<void*>(begin), end - begin, in.data()), 0);
    return std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; });
  };
  ASSERT_EQ(resident(), 0);
  auto sprite = std::make_unique<Sprite>();
  sprite->texture = id;
  sprite->uv = {{0, 0}, {32.f / kSide, 32.f / kSide}};
  sprite->pixelSize = {200, 200};
  scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>().SetSprite(sprite.get());
  Show();
  EXPECT_EQ(At(540, 960), "#ff0000");
  EXPECT_EQ(resident(), 0);
}
#endif

TEST_P(BackendTest, ScreenshotIsAnOpaquePngOfTheFrame) {
  Box("Red", {0, 0}, {2, 2}, Color::Hex("#f2594b"));
  Show();
  const auto path = std::filesystem::temp_directory_path() / ("bw-shot-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(backend->Screenshot(path.string(), error)) << error;
  Pixels png;
  ASSERT_TRUE(DecodeImageFile(path, png, error)) << error;
  std::filesystem::remove(path);
  EXPECT_EQ(png.width, 1080);
  EXPECT_EQ(png.height, 1920);
  EXPECT_EQ(png.rgba[960 * 1080 + 540], 0xff4b59f2u);
  EXPECT_EQ(png.rgba[0] >> 24, 255u);
  EXPECT_FALSE(backend->Screenshot("/nonexistent-folder/shot.png", error));
}

INSTANTIATE_TEST_SUITE_P(Surfaces, BackendTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Window" : "Offscreen"; });
