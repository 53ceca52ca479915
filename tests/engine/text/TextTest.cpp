// The Text component: wrapping, shrink to fit, alignment, drawing with outlines, reveals, vertices, links and
// rebuilding only on change.
#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "TextFixture.h"

using namespace bw;

using TextTest = bw::testing::TextFixture;

TEST_F(TextTest, WrappedLinesNeverExceedTheBox) {
  struct Case {
    const char* text;
    float width;
    size_t lines;  // 0: at least two
  } cases[] = {
      {"Collect", 400, 1},
      {"While you were away for 2h 14m", 300, 0},
      {"Line one\nLine two\n\nLine four", 1000, 4},
      {"Supercalifragilisticexpialidocious", 150, 0},  // one word longer than the line breaks inside
      {"ようこそ、レストランへ！今日もがんばりましょう", 200, 0},
  };
  for (const Case& c : cases) {
    Text& label = Label(c.text, {c.width, 600}, 36);
    label.SetAlignment(TextAlign::TopLeft);
    const Rect rect = label.GetObject().LocalRect();
    for (const TextLine& line : label.Lines()) EXPECT_LE(line.width, c.width + 0.01f) << c.text;
    if (c.lines) {
      EXPECT_EQ(label.Lines().size(), c.lines) << c.text;
    } else {
      EXPECT_GE(label.Lines().size(), 2u) << c.text;
    }
    const Rect bounds = label.TextBounds();
    EXPECT_NEAR(bounds.min.x, rect.min.x, 0.01f) << c.text;
    EXPECT_NEAR(bounds.max.y, rect.max.y, 0.01f) << c.text;
  }
  // Words stay whole when they fit: each line of the sentence ends before a space or at the end.
  Text& sentence = Label("While you were away for 2h 14m", {300, 600});
  for (const TextLine& line : sentence.Lines()) {
    const size_t next = size_t(line.firstCharacter + line.characterCount);
    if (next < sentence.Characters().size()) {
      EXPECT_EQ(sentence.Characters()[next - 1].codepoint, uint32_t(' '));
    }
  }
}

TEST_F(TextTest, ShrinkToFitStaysInsideTheBox) {
  struct Case {
    const char* text;
    glm::vec2 box;
    float expectAtMost;  // the shown size
    float expectAtLeast;
  } cases[] = {
      {"Collect", {400, 100}, 60, 60},                   // fits at the maximum
      {"Collect x2 and more gold", {300, 100}, 59, 26},  // shrinks within the range
      {"A very long text that cannot possibly fit in this tiny box at the minimum", {120, 40}, 25.9f, 1},
      {"Supercalifragilistic", {200, 200}, 59, 1},  // shrinks rather than break the word
  };
  for (const Case& c : cases) {
    Text& label = Label(c.text, c.box, 60);
    label.SetAutoSize(true, 26, 60);
    label.SetOutline(Color::Hex("#4a2c1a"), 3);
    EXPECT_LE(label.ShownFontSize(), c.expectAtMost) << c.text;
    EXPECT_GE(label.ShownFontSize(), c.expectAtLeast) << c.text;
    EXPECT_TRUE(Inside(label.TextBounds(), label.GetObject().LocalRect())) << c.text;
  }
  Text& word = Label("Supercalifragilistic", {200, 200}, 60);
  word.SetAutoSize(true, 26, 60);
  EXPECT_EQ(word.Lines().size(), 1u);
  // A label sized in world units fits just as well.
  Text& world = Label("Welcome to the diner", {2, 0.6f}, 0.6f);
  world.SetAutoSize(true, 0.26f, 0.6f);
  EXPECT_LT(world.ShownFontSize(), 0.6f);
  EXPECT_GT(world.ShownFontSize(), 0.2f);
  EXPECT_TRUE(Inside(world.TextBounds(), world.GetObject().LocalRect(), 0.001f));
}

TEST_F(TextTest, AlignmentPlacesTheBlock) {
  Text& label = Label("HI", {400, 200});
  const Rect rect = label.GetObject().LocalRect();
  label.SetAlignment(TextAlign::Center);
  Rect b = label.TextBounds();
  EXPECT_NEAR(b.Center().x, rect.Center().x, 0.01f);
  // Capitals sit in the middle (their height is 0.73 em), not the taller line box.
  const float capsMiddle = label.Lines()[0].baseline + 0.73f * 36 / 2;
  EXPECT_NEAR(capsMiddle, rect.Center().y, 0.03f * 36);
  // In a box just as high as the line, the line box fills it instead.
  label.GetObject().SetSizeDelta({400, b.Size().y});
  EXPECT_TRUE(Inside(label.TextBounds(), label.GetObject().LocalRect()));
  label.GetObject().SetSizeDelta({400, 200});
  label.SetAlignment(TextAlign::BottomRight);
  b = label.TextBounds();
  EXPECT_NEAR(b.max.x, rect.max.x, 0.01f);
  EXPECT_NEAR(b.min.y, rect.min.y, 0.01f);
  // Line spacing pushes the second line down.
  label.SetText("A\nB");
  const float tight = label.Lines()[0].baseline - label.Lines()[1].baseline;
  label.SetLineSpacing(1.5f);
  EXPECT_NEAR(label.Lines()[0].baseline - label.Lines()[1].baseline, tight * 1.5f, 0.01f);
}

TEST_F(TextTest, DrawsOutlinesUnderEveryFillAndHonoursMaxVisibleCharacters) {
  Text& label = Label("Welcome back!", {600, 100});
  label.SetOutline(Color::Hex("#4a2c1a"), 4);
  DrawList list = Draw(label);
  ASSERT_FALSE(list.Vertices().empty());
  const size_t glyphs = 12;  // letters and the mark, no space
  ASSERT_EQ(list.Vertices().size(), glyphs * 8);
  // The first half of the quads is the ink outline, the second half the white fill.
  EXPECT_EQ(list.Vertices()[0].color, Color::Hex("#4a2c1a"));
  EXPECT_EQ(list.Vertices()[glyphs * 4].color, (Color{1, 1, 1, 1}));
  // A typewriter reveal draws only the first characters, outlines included.
  label.SetMaxVisibleCharacters(3);
  EXPECT_EQ(Draw(label).Vertices().size(), 3u * 8);
  // Without an outline only fills are drawn.
  label.SetOutline(Color::Hex("#4a2c1a"), 0);
  label.SetMaxVisibleCharacters(-1);
  EXPECT_EQ(Draw(label).Vertices().size(), glyphs * 4);
}

TEST_F(TextTest, VertexChangesMoveTheDrawnGlyph) {
  Text& label = Label("ab", {400, 100});
  const auto before = Draw(label).Vertices();
  auto& vertices = label.Vertices();
  for (int k = 0; k < 4; ++k) vertices[size_t(label.Characters()[1].vertexIndex + k)].position.y += 10;
  const auto after = Draw(label).Vertices();
  ASSERT_EQ(before.size(), after.size());
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(after[size_t(k)].position.y, before[size_t(k)].position.y);
    EXPECT_NEAR(after[size_t(4 + k)].position.y, before[size_t(4 + k)].position.y + 10, 1e-3f);
  }
}

TEST_F(TextTest, RebuildsOnlyWhenTextStyleOrSizeChange) {
  Text& label = Label("Gold", {300, 100});
  Draw(label);
  const uint64_t version = label.MeshVersion();
  label.SetText("Gold");
  label.SetColor(Color::Hex("#ffe27a"));
  label.SetMaxVisibleCharacters(2);
  Draw(label);
  Draw(label);
  EXPECT_EQ(label.MeshVersion(), version);
  label.GetObject().SetSizeDelta({320, 100});
  Draw(label);
  EXPECT_EQ(label.MeshVersion(), version + 1);
  label.SetFontSize(40);
  EXPECT_TRUE(label.HasPendingChanges());
  Draw(label);
  EXPECT_EQ(label.MeshVersion(), version + 2);
}

// A distance or a counter changes every frame: once its characters have been met, laying it out again (shrunk to
// fit, in runs of several formats, longer or shorter than before) and drawing it takes no new room.
TEST_F(TextTest, ALabelChangingEveryFrameAllocatesNothingOnceWarm) {
  Text& label = Label("", {260, 60});
  label.SetAutoSize(true, 20, 40);
  label.SetOutline(Color::Hex("#4a2c1a"), 3);
  DrawList list;
  DrawContext context{list, 1.f, Rect{{-1e6f, -1e6f}, {1e6f, 1e6f}}, 1.f};
  char buffer[96];
  int allocating = 0;
  for (int n = 100; n < 400; ++n) {
    const int shown = n % 3 == 0 ? n * 100 : n;
    const int length =
        std::snprintf(buffer, sizeof buffer, "<color=#ffe27a>%d</color>m./<size=80%%>%d</size>m.", shown, 5000 + n);
    list.Clear();
    const uint64_t before = bench::AllocationCount();
    label.SetText(std::string_view(buffer, static_cast<size_t>(length)));
    label.Draw(context);
    if (n >= 200 && bench::AllocationCount() != before) ++allocating;
  }
  EXPECT_EQ(label.ShownText(), "39900m./5399m.");
  EXPECT_GT(list.Vertices().size(), 0u);
  EXPECT_EQ(allocating, 0);
}

// A counter meeting a digit, or a name a letter or pictogram, for the first time: the glyph's images land on the
// atlas in room taken when the fonts were made, so even a glyph's first drawing takes nothing from the heap.
TEST_F(TextTest, AGlyphsFirstDrawingAllocatesNothing) {
  Text& label = Label("0", {200, 100}, 48);
  label.SetOutline(Color::Hex("#4a2c1a"), 3);
  DrawList list;
  DrawContext context{list, 1.f, Rect{{-1e6f, -1e6f}, {1e6f, 1e6f}}, 1.f};
  label.Draw(context);
  std::vector<std::string> shown;
  for (char c = 'A'; c <= 'Z'; ++c) shown.emplace_back(1, c);
  for (const char* pictogram : {"🍔", "🍕", "🍣"}) shown.emplace_back(pictogram);
  const size_t glyphs = fonts.GlyphCount();
  int allocating = 0;
  for (const std::string& text : shown) {
    list.Clear();
    const uint64_t before = bench::AllocationCount();
    label.SetText(text);
    label.Draw(context);
    if (bench::AllocationCount() != before) ++allocating;
  }
  EXPECT_EQ(fonts.GlyphCount(), glyphs + shown.size());  // a letter's fill and outline are one glyph
  EXPECT_EQ(allocating, 0);
}

TEST_F(TextTest, PreferredSizeAndLinks) {
  Text& label = Label("Read the <link=terms>terms</link> and <link=\"privacy\">privacy</link>", {2000, 200});
  EXPECT_EQ(label.ShownText(), "Read the terms and privacy");
  const glm::vec2 preferred = label.PreferredSize();
  EXPECT_LT(preferred.x, 2000);
  EXPECT_GT(preferred.x, 300);
  EXPECT_NEAR(preferred.y, label.TextBounds().max.y - label.TextBounds().min.y, 0.01f);
  auto centreOf = [&](size_t index) {
    const TextCharacter& c = label.Characters()[index];
    const TextLine& line = label.Lines()[size_t(c.line)];
    return label.GetObject().LocalToWorld().Apply({c.origin.x + c.advance / 2, line.baseline + 5});
  };
  EXPECT_EQ(label.LinkAt(centreOf(10)), "terms");
  EXPECT_EQ(label.LinkAt(centreOf(20)), "privacy");
  EXPECT_EQ(label.LinkAt(centreOf(2)), "");
  // Narrower than the text: the preferred height grows with the wrapped lines.
  label.GetObject().SetSizeDelta({300, 200});
  EXPECT_GT(label.PreferredSize().y, preferred.y * 1.5f);
}

TEST_F(TextTest, InlineSpritesAndPictogramsAreOneCharacterEach) {
  Sprite coin;
  coin.texture = 0;
  coin.pixelSize = {64, 32};
  fonts.SetSpriteSource([&](const std::string& name) { return name == "Coin" ? &coin : nullptr; });
  Text& label = Label("<sprite name=Coin>12 🍔", {600, 100}, 40);
  ASSERT_EQ(label.CharacterCount(), 5);
  const TextCharacter& sprite = label.Characters()[0];
  EXPECT_TRUE(sprite.sprite);
  EXPECT_NEAR(sprite.advance, 2 * 1.15f * 40, 0.01f);  // sized to the line, keeping its shape
  EXPECT_EQ(label.Characters()[4].codepoint, 0x1F354u);
  EXPECT_EQ(Draw(label).Vertices().size(), 4u * 4);
  // A sprite nobody knows is a content error that names it.
  Text& missing = Label("<sprite name=Nope>", {600, 100});
  missing.ForceMeshUpdate();
  EXPECT_EQ(Log::ErrorCount(), 1);
  Log::ResetErrorCount();
}

TEST_F(TextTest, StylesComeFromTheSheetInEitherCase) {
  StyleSheet sheet;
  sheet.styles["Title"].size = "56";
  sheet.styles["Title"].outlineWidth = 5;
  sheet.styles["Strong"].color = "#ffe27a";
  fonts.SetDefaultStyles(&sheet);
  Text& label = Label("Shop <style=strong>x2</style>", {600, 100}, 36);
  label.SetStyle("title");
  EXPECT_FLOAT_EQ(label.ShownFontSize(), 56);
  EXPECT_FLOAT_EQ(label.Characters()[0].size, 56);
  DrawList list = Draw(label);
  // Six glyphs, each outlined by the title style; the last two in the strong colour.
  ASSERT_EQ(list.Vertices().size(), 6u * 8);
  EXPECT_EQ(list.Vertices().back().color, Color::Hex("#ffe27a"));
  EXPECT_EQ(list.Vertices()[6 * 4].color, (Color{1, 1, 1, 1}));
  // An unknown style, or a style's font that is nowhere, is a content error; the text still shows.
  label.SetStyle("Nope");
  label.ForceMeshUpdate();
  sheet.styles["Odd"].font = "NoSuchFont.otf";
  Text& odd = Label("<style=Odd>x", {600, 100});
  EXPECT_EQ(odd.CharacterCount(), 1);
  EXPECT_EQ(Draw(odd).Vertices().size(), 4u);
  EXPECT_EQ(Log::ErrorCount(), 2);
  Log::ResetErrorCount();
}

TEST_F(TextTest, SizeFitterFollowsTheTextAsItChanges) {
  engine->AddService<Layouts>(*engine);
  Text& label = Label("Hi", {50, 50});
  auto& fitter = label.GetObject().AddComponent<ContentSizeFitter>();
  fitter.SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
  Layouts::ForceRebuild(label.GetObject());
  const float shortWidth = label.GetObject().Size().x;
  EXPECT_NEAR(shortWidth, label.PreferredSize().x, 0.5f);
  // A longer text widens the box at the next layout pass, without a forced rebuild.
  label.SetText("Hello, restaurant");
  clock.Advance(1.0 / 60);
  engine->Tick(false);
  EXPECT_GT(label.GetObject().Size().x, shortWidth * 3);
}

// A popup springs open: its label is drawn at a new scale every frame. The glyphs of the motion are shared steps
// of a ladder, so the cache stays small across openings, and once still the label draws from glyphs of its exact size.
TEST_F(TextTest, ScalingLabelSharesGlyphsAndSettlesOnItsExactSize) {
  Text& label = Label("Upgrade", {400, 80}, 40);
  label.SetOutline(Color::Hex("#4a2c1a"), 3);
  const size_t glyphs = 7;  // one image and one outline each
  for (int opening = 0; opening < 3; ++opening) {
    for (int frame = 1; frame <= 40; ++frame) Draw(label, 1.1f * frame / 40 + 0.003f * opening);
    Draw(label, 1);
    Draw(label, 1);
  }
  // A power of the square root of two up to twice the size for the frames, and the one exact size.
  EXPECT_LE(fonts.GlyphCount(), glyphs * 16);
  const DrawList settled = Draw(label, 1);

  Text& still = Label("Upgrade", {400, 80}, 40);
  still.SetOutline(Color::Hex("#4a2c1a"), 3);
  const DrawList fresh = Draw(still);
  ASSERT_EQ(settled.Vertices().size(), fresh.Vertices().size());
  for (size_t i = 0; i < fresh.Vertices().size(); ++i) EXPECT_EQ(settled.Vertices()[i].uv, fresh.Vertices()[i].uv);
}

// A popup's spring overshoots its size by a few per cent before it settles: the bounce draws from the glyphs of
// the size it settles on, so the frame it crosses its size in rasterises no larger set of glyphs.
TEST_F(TextTest, ABounceJustPastItsSizeDrawsFromTheGlyphsOfItsSize) {
  Text& label = Label("Upgrade", {400, 80}, 40);
  label.SetOutline(Color::Hex("#4a2c1a"), 3);
  for (const float pixels : {0.5f, 0.8f, 1.f, 1.f}) Draw(label, pixels);
  const size_t settled = fonts.GlyphCount();
  for (const float pixels : {1.02f, 1.05f, 1.03f, 1.f, 1.f}) Draw(label, pixels);
  EXPECT_EQ(fonts.GlyphCount(), settled);
  // A larger step, in a later frame, is still drawn from glyphs of its own, for an upscaled glyph would be seen.
  fonts.Frame(FramePhase::Begin);
  for (const float pixels : {1.3f, 1.35f}) Draw(label, pixels);
  EXPECT_GT(fonts.GlyphCount(), settled);
}

// A page of names fits each to its own size; springing open together, they draw from one set of their style's
// glyphs at each step of the opening, so the names after the first rasterise nothing new. The first sight of a
// popup's texts is already squashed by its opening, and counts as motion.
TEST_F(TextTest, TextsOfOneStyleFittedToDifferentSizesShareTheirGlyphsWhileTheyMove) {
  std::vector<Text*> names;
  for (const float width : {400.f, 90.f, 82.f}) {
    Text& label = Label("Basil", {width, 80}, 40);
    label.SetAutoSize(true, 26, 40);
    label.SetOutline(Color::Hex("#4a2c1a"), 3);
    names.push_back(&label);
  }
  EXPECT_GT(names[0]->ShownFontSize(), names[1]->ShownFontSize());
  EXPECT_GT(names[1]->ShownFontSize(), names[2]->ShownFontSize());
  for (Text* label : names) label->GetObject().SetLocalScale({1, 0.3f});
  Draw(*names[0]);
  const size_t squashed = fonts.GlyphCount();
  for (Text* label : names) Draw(*label);
  EXPECT_EQ(fonts.GlyphCount(), squashed);
  for (Text* label : names) label->GetObject().SetLocalScale({1, 1});
  for (Text* label : names) Draw(*label, 1.f);
  for (const float pixels : {0.6f, 0.8f}) {
    fonts.Frame(FramePhase::Begin);
    Draw(*names[0], pixels);
    const size_t first = fonts.GlyphCount();
    for (size_t i = 1; i < names.size(); ++i) Draw(*names[i], pixels);
    EXPECT_EQ(fonts.GlyphCount(), first) << pixels;
  }
}

// A popup's texts spring open together: past the frame's share of new glyphs, a text in motion that shows glyphs
// keeps them for the frame, every character still drawn, and takes up its new size in a later frame; once still,
// each draws from the glyphs of its exact size, as a text that never moved does.
TEST_F(TextTest, TextsInMotionSpreadTheirNewGlyphsOverFramesAndSettleOnTheirOwnSize) {
  const std::vector<std::string> words = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZabcd", "efghijklmn", "opqrstuvwx"};
  std::vector<Text*> labels;
  for (const auto& word : words) {
    labels.push_back(&Label(word, {900, 100}, 40));
    labels.back()->SetOutline(Color::Hex("#4a2c1a"), 3);
  }
  std::vector<DrawList> drawn(labels.size());
  auto frame = [&](float pixels) {
    fonts.Frame(FramePhase::Begin);
    const size_t before = fonts.GlyphCount();
    for (size_t i = 0; i < labels.size(); ++i) drawn[i] = Draw(*labels[i], pixels);
    return fonts.GlyphCount() - before;
  };
  frame(0.5f);  // first sight is never held back
  const size_t vertices = drawn[0].Vertices().size();
  const size_t opening = frame(0.6f);
  EXPECT_GE(opening, Fonts::kMovingShare);
  EXPECT_LE(opening, Fonts::kMovingShare + 10);  // the text that crosses the share finishes its own
  for (const DrawList& list : drawn) EXPECT_EQ(list.Vertices().size(), vertices);
  EXPECT_GT(frame(0.62f), 0u);  // the texts that waited take their size up now
  frame(1.f);
  frame(1.f);
  for (size_t i = 0; i < labels.size(); ++i) {
    Text& still = Label(words[i], {900, 100}, 40);
    still.SetOutline(Color::Hex("#4a2c1a"), 3);
    const DrawList reference = Draw(still);
    ASSERT_EQ(drawn[i].Vertices().size(), reference.Vertices().size()) << words[i];
    for (size_t v = 0; v < reference.Vertices().size(); ++v)
      EXPECT_EQ(drawn[i].Vertices()[v].uv, reference.Vertices()[v].uv) << words[i] << " vertex " << v;
  }
}

TEST_F(TextTest, AStruckRunDrawsOneFlatLineThroughItsGlyphsAndAStyleCanStrike) {
  StyleSheet sheet;
  sheet.styles["Discounted"].strikethrough = true;
  sheet.styles["Discounted"].color = "#8f8376";
  fonts.SetDefaultStyles(&sheet);
  for (const std::string source : {"<s>$4.99</s> $2.99", "<style=Discounted>$4.99</style> $2.99"}) {
    Text& label = Label(source, {600, 100});
    DrawList list = Draw(label);
    const size_t glyphs = 10;  // two prices, no space
    ASSERT_EQ(list.Vertices().size(), glyphs * 4 + 4) << source;
    // The line is the last quad, flat (the white texture), across the first price only and at its middle height.
    const Vertex* line = &list.Vertices()[glyphs * 4];
    EXPECT_EQ(list.Batches().back().texture, 0u) << source;
    const TextCharacter& first = label.Characters()[0];
    const TextCharacter& fifth = label.Characters()[4];
    const TextCharacter& space = label.Characters()[5];
    EXPECT_NEAR(line[0].position.x, first.origin.x, 0.01f) << source;
    EXPECT_NEAR(line[2].position.x, fifth.origin.x + fifth.advance, 0.01f) << source;
    EXPECT_LE(line[2].position.x, space.origin.x + 0.01f) << source;
    const float middle = (line[0].position.y + line[1].position.y) / 2;
    EXPECT_GT(middle, label.Lines()[0].baseline) << source;
    EXPECT_LT(middle, label.Lines()[0].baseline + label.Lines()[0].ascender) << source;
  }
  // An outlined struck run has its line outlined too; a reveal that has not reached it draws no line.
  Text& outlined = Label("<s>ab</s>", {600, 100});
  outlined.SetOutline(Color::Hex("#4a2c1a"), 4);
  EXPECT_EQ(Draw(outlined).Vertices().size(), 2u * 8 + 8);
  outlined.SetOutline(Color::Hex("#4a2c1a"), 0);
  outlined.SetMaxVisibleCharacters(0);
  EXPECT_EQ(Draw(outlined).Vertices().size(), 0u);
}
