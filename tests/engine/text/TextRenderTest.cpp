// Labels through the real renderer and the offscreen back end: white glyphs with an ink outline on a HUD canvas,
// every drawn pixel inside the label's box.
#include <cmath>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFixture.h"
#include "engine/scene/Object.h"
#include "engine/text/Fonts.h"
#include "engine/text/Text.h"

using namespace bw;

namespace {

// Draws a label through the renderer into an offscreen back end and judges the picture by its
// pixels. SetUp opens the fonts, creates the back end and places a canvas on a plain background;
// Show then runs one frame and copies the image into pixels, which At reads. Show must therefore
// come before At, and again after any change to the scene.
struct TextRenderTest : bw::test::RenderFixture {
  Fonts& fonts = engine->AddService<Fonts>(textures);
  std::unique_ptr<RenderBackend> backend;
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  Object* canvas = nullptr;

  void SetUp() override {
    fonts.OpenDefaults();
    std::string error;
    backend = RenderBackend::Create({.headless = true}, error);
    ASSERT_TRUE(backend) << error;
    camera->SetBackground(Color::Hex("#6fcf3f"));
    canvas = scene.CreateObject("Canvas", true);
    canvas->SetSizeDelta({1080, 1920});
    // At this scale the canvas covers 10.8 by 19.2 world units.
    canvas->SetLocalScale({0.01f, 0.01f});
  }
  void Show() {
    backend->BeginFrame(*engine);
    Frame();
    backend->Draw(renderer.Current(), textures);
    ASSERT_TRUE(backend->ReadPixels(pixels, width, height));
  }
  Color At(int x, int y) const {
    // Rows follow one another in a single array; the cast makes the index arithmetic unsigned and
    // wide.
    const uint32_t p = pixels.at(static_cast<size_t>(y) * width + x);
    // Red is in the lowest byte, then green and blue. Alpha is set to one, since Near compares
    // colour only.
    return {float(p & 0xff) / 255, float((p >> 8) & 0xff) / 255, float((p >> 16) & 0xff) / 255, 1};
  }
  static bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
  }
};

}  // namespace

TEST_F(TextRenderTest, OutlinedLabelDrawsInsideItsBox) {
  Object* object = canvas->CreateChild("Label", true);
  object->SetSizeDelta({500, 120});
  object->SetAnchoredPosition({0, 400});
  Text& label = object->AddComponent<Text>();
  label.SetAutoSize(true, 26, 80);
  label.SetFontSize(80);
  label.SetOutline(Color::Hex("#4a2c1a"), 5);
  label.SetText("Collect x2 🍔");
  Show();
  // The box in reference pixels, from the top-left: centred, 400 above the middle.
  const int left = 540 - 250, right = 540 + 250, top = 960 - 400 - 60, bottom = 960 - 400 + 60;
  // Pixel rows count downwards, so 400 above the middle is subtracted: the box spans columns 290
  // to 790 and rows 500 to 620.
  const Color green = Color::Hex("#6fcf3f"), ink = Color::Hex("#4a2c1a"), white{1, 1, 1, 1};
  int whites = 0, inks = 0, outside = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Color c = At(x, y);
      const bool inBox = x >= left && x < right && y >= top && y < bottom;
      if (!inBox) {
        // Outside, any pixel that is not background counts, including a faint blended edge.
        outside += Near(c, green) ? 0 : 1;
      } else {
        // Blended edge pixels and the pictogram's other colours count as neither white nor ink, so
        // the checks below ask for minimums.
        whites += Near(c, white) ? 1 : 0;
        inks += Near(c, ink) ? 1 : 0;
      }
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(whites, 2000);
  EXPECT_GT(inks, 1000);
  EXPECT_LE(label.ShownFontSize(), 80);
}
