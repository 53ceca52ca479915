// Image meshes against expected vertices: nine-slice, tiles, bar and radial fills, the shine band and clipping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"

using namespace bw;

namespace {

std::unique_ptr<Sprite> MakeSprite(glm::vec2 pixels, glm::vec4 border = {0, 0, 0, 0}, Rect uv = {{0, 0}, {1, 1}}) {
  auto s = std::make_unique<Sprite>();
  s->pixelSize = pixels;
  s->border = border;
  s->uv = uv;
  return s;
}

float Area(const Mesh& mesh) {
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                    c = mesh.vertices[mesh.indices[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

std::vector<float> Distinct(const Mesh& mesh, int axis, bool uv) {
  std::vector<float> values;
  for (auto& v : mesh.vertices) {
    const float x = uv ? v.uv[axis] : v.position[axis];
    if (std::find_if(values.begin(), values.end(), [&](float y) { return std::abs(x - y) < 1e-5f; }) == values.end())
      values.push_back(x);
  }
  std::sort(values.begin(), values.end());
  return values;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "at " << i;
}

}  // namespace

TEST(MeshTest, SlicedKeepsBordersAndSharesEdges) {
  // 100 px sprite in the right half of its page, borders 10 left, 20 bottom, 30 right, 40 top.
  const auto owned = MakeSprite({100, 100}, {10, 20, 30, 40}, {{0.5f, 0}, {1, 1}});
  const Sprite& sprite = *owned;
  Mesh mesh;
  shapes::Sliced(mesh, {{0, 0}, {200, 300}}, sprite, 1, true, {});
  // One 4 x 4 grid of shared vertices: neighbouring cells cannot open a seam.
  EXPECT_EQ(mesh.vertices.size(), 16u);
  EXPECT_EQ(mesh.indices.size(), 54u);
  ExpectNear(Distinct(mesh, 0, false), (std::vector<float>{0, 10, 170, 200}));
  ExpectNear(Distinct(mesh, 1, false), (std::vector<float>{0, 20, 260, 300}));
  ExpectNear(Distinct(mesh, 0, true), (std::vector<float>{0.5f, 0.55f, 0.85f, 1}));
  // v runs down: the bottom border is the last 20% of the rows.
  ExpectNear(Distinct(mesh, 1, true), (std::vector<float>{0, 0.4f, 0.8f, 1}));
  EXPECT_FLOAT_EQ(Area(mesh), 200 * 300);

  struct Case {
    Rect rect;
    float scale;
    bool fillCenter;
    std::vector<float> xs;
    size_t indices;
  };
  const Case cases[] = {
      {{{0, 0}, {200, 300}}, 0.5f, true, {0, 5, 185, 200}, 54},  // a multiplier halves the borders
      {{{0, 0}, {200, 300}}, 1, false, {0, 10, 170, 200}, 48},   // no centre
      {{{0, 0}, {20, 300}}, 1, true, {0, 5, 20}, 36},            // narrower than both borders: they share it
      {{{0, 0}, {0, 300}}, 1, true, {}, 0},                      // empty: nothing at all
      {{{0, 0}, {-10, 300}}, 1, true, {}, 0},                    // inside out, as a bar's fill at zero: nothing
  };
  for (const Case& c : cases) {
    Mesh m;
    shapes::Sliced(m, c.rect, sprite, c.scale, c.fillCenter, {});
    ExpectNear(Distinct(m, 0, false), c.xs);
    EXPECT_EQ(m.indices.size(), c.indices);
  }
}

TEST(MeshTest, SlicedBordersWiderThanTheirSpriteStayInsideIt) {
  // 64 x 32 with 40-pixel borders all round: the texture's borders meet in its middle.
  const auto bar = MakeSprite({64, 32}, {40, 40, 40, 40}, {{0.5f, 0.5f}, {0.75f, 0.75f}});
  Mesh mesh;
  shapes::Sliced(mesh, {{0, 0}, {400, 120}}, *bar, 1, true, {});
  for (auto& v : mesh.vertices) {
    EXPECT_GE(v.uv.x, 0.5f - 1e-6f);
    EXPECT_LE(v.uv.x, 0.75f + 1e-6f);
    EXPECT_GE(v.uv.y, 0.5f - 1e-6f);
    EXPECT_LE(v.uv.y, 0.75f + 1e-6f);
  }
  ExpectNear(Distinct(mesh, 1, true), {0.5f, 0.625f, 0.75f});
}

TEST(MeshTest, SimpleFitsTheSpriteWhenItKeepsItsShape) {
  const auto wide = MakeSprite({200, 100});
  struct Case {
    bool preserve;
    glm::vec2 pivot;
    Rect expected;
  };
  const Case cases[] = {
      {false, {0.5f, 0.5f}, {{0, 0}, {100, 100}}},
      {true, {0.5f, 0.5f}, {{0, 25}, {100, 75}}},
      {true, {0.5f, 0}, {{0, 0}, {100, 50}}},  // the spare room goes where the pivot is not
  };
  for (const Case& c : cases) {
    Mesh mesh;
    shapes::Simple(mesh, {{0, 0}, {100, 100}}, wide.get(), {}, c.preserve, c.pivot);
    EXPECT_EQ(mesh.Bounds().min, c.expected.min);
    EXPECT_EQ(mesh.Bounds().max, c.expected.max);
  }
}

TEST(MeshTest, TiledRepeatsAndCutsTheLastTile) {
  const auto owned = MakeSprite({40, 40});
  const Sprite& sprite = *owned;
  Mesh mesh;
  shapes::Tiled(mesh, {{0, 0}, {100, 40}}, sprite, 1, {});
  ASSERT_EQ(mesh.vertices.size(), 12u);  // three tiles
  // The last tile is half a sprite wide and shows the sprite's left half.
  EXPECT_FLOAT_EQ(mesh.vertices[8].position.x, 80);
  EXPECT_FLOAT_EQ(mesh.vertices[11].position.x, 100);
  EXPECT_FLOAT_EQ(mesh.vertices[11].uv.x, 0.5f);
  EXPECT_FLOAT_EQ(Area(mesh), 100 * 40);
  // A cut row keeps the sprite's bottom, so rows line up from the bottom edge.
  Mesh rows;
  shapes::Tiled(rows, {{0, 0}, {40, 60}}, sprite, 1, {});
  ASSERT_EQ(rows.vertices.size(), 8u);
  EXPECT_FLOAT_EQ(rows.vertices[5].uv.y, 0.5f);  // top-left of the upper, cut tile
  EXPECT_FLOAT_EQ(rows.vertices[4].uv.y, 1);
}

TEST(MeshTest, BarFillsFromEachOrigin) {
  struct Case {
    int axis, origin;
    float amount;
    Rect position, uv;
  };
  const Rect rect{{0, 0}, {100, 50}};
  const Case cases[] = {
      {0, 0, 0.25f, {{0, 0}, {25, 50}}, {{0, 0}, {0.25f, 1}}},
      {0, 1, 0.25f, {{75, 0}, {100, 50}}, {{0.75f, 0}, {1, 1}}},
      {1, 0, 0.5f, {{0, 0}, {100, 25}}, {{0, 0.5f}, {1, 1}}},  // the bottom half: the lower rows of the texture
      {1, 1, 0.2f, {{0, 40}, {100, 50}}, {{0, 0}, {1, 0.2f}}},
      {0, 0, 1.5f, {{0, 0}, {100, 50}}, {{0, 0}, {1, 1}}},  // clamped
  };
  for (const Case& c : cases) {
    Mesh mesh;
    shapes::FillBar(mesh, rect, {{0, 0}, {1, 1}}, c.axis, c.origin, c.amount, {});
    const Rect bounds = mesh.Bounds();
    EXPECT_EQ(bounds.min, c.position.min) << c.axis << c.origin;
    EXPECT_EQ(bounds.max, c.position.max) << c.axis << c.origin;
    EXPECT_NEAR(Distinct(mesh, 0, true).front(), c.uv.min.x, 1e-6f);
    EXPECT_NEAR(Distinct(mesh, 1, true).front(), c.uv.min.y, 1e-6f);
    EXPECT_NEAR(Distinct(mesh, 1, true).back(), c.uv.max.y, 1e-6f);
  }
  Mesh empty;
  shapes::FillBar(empty, rect, {{0, 0}, {1, 1}}, 0, 0, 0, {});
  EXPECT_TRUE(empty.Empty());
}

TEST(MeshTest, RadialFillCoversTheSweptPart) {
  const Rect rect{{0, 0}, {200, 100}};
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    float area;
    Rect bounds;
  };
  const Case cases[] = {
      {0, true, 1, 20000, {{0, 0}, {200, 100}}},
      {2, true, 0.25f, 5000, {{100, 50}, {200, 100}}},  // from the top, clockwise: the top-right quarter
      {0, false, 0.5f, 10000, {{100, 0}, {200, 100}}},  // from the bottom, counter-clockwise: the right half
      {3, true, 0.5f, 10000, {{0, 50}, {200, 100}}},    // from the left, clockwise: the top half
      {1, true, 0.125f, 2500, {{100, 0}, {200, 50}}},   // from the right down to the corner
  };
  for (const Case& c : cases) {
    Mesh mesh;
    shapes::FillRadial(mesh, rect, {{0, 0}, {1, 1}}, c.origin, c.clockwise, c.amount, {});
    EXPECT_NEAR(Area(mesh), c.area, 0.5f) << c.origin << c.amount;
    const Rect b = mesh.Bounds();
    EXPECT_NEAR(b.min.x, c.bounds.min.x, 1e-3f);
    EXPECT_NEAR(b.min.y, c.bounds.min.y, 1e-3f);
    EXPECT_NEAR(b.max.x, c.bounds.max.x, 1e-3f);
    EXPECT_NEAR(b.max.y, c.bounds.max.y, 1e-3f);
    // uv follows position across the rectangle (v down).
    for (auto& v : mesh.vertices) {
      EXPECT_NEAR(v.uv.x, v.position.x / 200, 1e-5f);
      EXPECT_NEAR(v.uv.y, 1 - v.position.y / 100, 1e-5f);
    }
  }
}

TEST(MeshTest, BandKeepsTheStripAndFadesToItsEdges) {
  Mesh quad;
  quad.Quad({{0, 0}, {100, 100}}, {{0, 0}, {1, 1}}, {});
  Mesh band;
  shapes::Band(quad, band, {1, 0}, 50, 10, {1, 1, 1, 0.8f});
  EXPECT_NEAR(Area(band), 20 * 100, 1e-2f);
  for (auto& v : band.vertices) {
    EXPECT_GE(v.position.x, 40 - 1e-4f);
    EXPECT_LE(v.position.x, 60 + 1e-4f);
    EXPECT_NEAR(v.color.a, 0.8f * (1 - std::abs(v.position.x - 50) / 10), 1e-5f);
    EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5f);
  }
  Mesh outside;
  shapes::Band(quad, outside, {1, 0}, 150, 10, {});
  EXPECT_TRUE(outside.Empty());
}

// A triangle whose three sides each cut a corner off the rectangle leaves a seven-cornered piece, the most a clip
// can make: all of it is kept, in the given colour.
TEST(MeshTest, ClipKeepsTheWholePieceOfATriangleThatCutsThreeCorners) {
  Mesh triangle;
  for (glm::vec2 p : {glm::vec2(7.8f, -2.4f), glm::vec2(26, 34), glm::vec2(-13.f / 3, 11.f / 3)})
    triangle.vertices.push_back({p, {}, {}});
  triangle.indices = {0, 1, 2};
  Mesh piece;
  shapes::Clip(triangle, piece, {{0, 0}, {10, 10}}, {0, 1, 0, 1});
  EXPECT_EQ(piece.vertices.size(), 7u);
  EXPECT_NEAR(Area(piece), 100 - 2.25f - 1 - 2, 1e-3f);  // less the three cut corners
  for (auto& v : piece.vertices) {
    EXPECT_EQ(v.color.r, 0);
    EXPECT_GE(v.position.x, -1e-4f);
    EXPECT_LE(v.position.y, 10 + 1e-4f);
  }
}
