// Reading rich-text markup: tags, values, styles, sprites, links, and what prints as written.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/RichText.h"
#include "engine/text/StyleSheet.h"

using namespace bw;

namespace {

// A compact picture of the runs: text in brackets, with the format that differs from the base.
std::string Describe(const RichText& rich, const RichFormat& base) {
  std::string out;
  // Writes a label and its value with nothing between, so the key carries its own leading space
  // and any equals sign.
  auto add = [&](std::string_view key, const std::string& value) {
    out += key;
    out += value;
  };
  for (const RichRun& run : rich.runs) {
    add(run.sprite ? "{sprite " : "[", run.text);
    const RichFormat& f = run.format;
    if (f.color) add(" color", f.color->ToHex());
    // Sizes are printed in tenths, so rounding hides float noise but keeps a decimal: 85% of 40 is
    // 34 and prints as 340.
    if (f.size != base.size) add(" size", std::to_string(std::lround(f.size * 10)));
    // Offsets are printed in hundredths: -0.07em at size 40 is -2.8 and prints as -280.
    if (f.voffset != 0) add(" voffset", std::to_string(std::lround(f.voffset * 100)));
    // A run holds an index into the text's links, negative for none; at() throws if the index
    // points past them.
    if (f.link >= 0) add(" link=", rich.links.at(size_t(f.link)));
    if (f.outlineWidth != base.outlineWidth) add(" outline", std::to_string(std::lround(f.outlineWidth)));
    if (!f.font.empty()) add(" font=", f.font);
    if (run.tint) out += " tint";
    if (run.spriteColor) add(" ", run.spriteColor->ToHex());
    out += run.sprite ? "}" : "]";
  }
  return out;
}

}  // namespace

TEST(RichTextTest, ReadsTagsIntoRuns) {
  StyleSheet sheet;
  sheet.styles["Strong"].color = "#ffe27a";
  sheet.styles["Strong"].outlineWidth = 5;
  sheet.styles["Discounted"].size = "70%";
  sheet.styles["Discounted"].font = "Mplus1-Bold.otf";
  RichFormat base;
  // Percentages and ems in the cases are worked out from this size.
  base.size = 40;
  // Nested sizes show what a percentage refers to: 1.4em gives 56, the 50% inside it gives 20,
  // half of the base and not of 56, and closing it returns to 56.
  struct Case {
    const char* source;
    const char* runs;
  } cases[] = {
      {"plain", "[plain]"},
      {"<color=#ff0000>red</color> back", "[red color#ff0000][ back]"},
      {"<color=red>named", "[named color#ff0000]"},  // unclosed runs to the end
      {"<color=\"#0f0\">short</color>", "[short color#00ff00]"},
      {"<#4a2c1a>ink", "[ink color#4a2c1a]"},
      {"<size=85%>small</size>", "[small size340]"},
      {"<size=1.4em>big<size=50%>half</size>back", "[big size560][half size200][back size560]"},
      {"<size=20>abs", "[abs size200]"},
      {"<size=+5>more", "[more size450]"},
      {"<voffset=-0.07em>down", "[down voffset-280]"},
      {"<voffset=3>up", "[up voffset300]"},
      {"<style=Strong>x2</style> done", "[x2 color#ffe27a outline5][ done]"},
      {"<style=strong>lower", "[lower color#ffe27a outline5]"},  // names in either case
      {"<style=\"Discounted\">$9.99</style>\n$4.99", "[$9.99 size280 font=Mplus1-Bold.otf][\n$4.99]"},
      {"<sprite name=Time>12s", "{sprite Time}[12s]"},
      {"<sprite name=\"Energy\" tint=1> 5", "{sprite Energy tint}[ 5]"},
      {"<sprite name=\"Time\" color=\"#ffad4a\"> 3m", "{sprite Time #ffad4a}[ 3m]"},
      {"<sprite=Ad>", "{sprite Ad}"},
      {"<size=1.4em><voffset=-0.07><sprite name=Ad></voffset></size>-30s", "{sprite Ad size560 voffset-7}[-30s]"},
      {"<link=terms>Terms</link> and <link=\"privacy\">Privacy", "[Terms link=terms][ and ][Privacy link=privacy]"},
      {"a<br>b", "[a\nb]"},
      // Unknown tags, bad values and broken markup print as written.
      {"<b>bold</b>", "[<b>bold</b>]"},
      {"<color=blorp>x", "[<color=blorp>x]"},
      {"<style=Nope>x</style>", "[<style=Nope>x]"},
      {"3 < 4 > 2", "[3 < 4 > 2]"},
      {"<color=#ff0000", "[<color=#ff0000]"},
      {"</color>stray", "[stray]"},
      {"1 > 0 <size=50%>x", "[1 > 0 ][x size200]"},
  };
  // Read again into one that held the case before, a label reads the same as a fresh one.
  RichText reused;
  // Fills the reused text with a link, a tinted and coloured sprite and an unclosed size, so
  // anything a new read fails to clear shows up in the first case.
  reused.Read("<link=old><sprite name=A tint=1 color=red>x</link><size=50%>y", base, &sheet);
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(RichText::Parse(c.source, base, &sheet), base), c.runs) << c.source;
    reused.Read(c.source, base, &sheet);
    EXPECT_EQ(Describe(reused, base), c.runs) << "read again: " << c.source;
    // Describe prints only links that a run points at, so the whole list is compared to catch one
    // left over from an earlier read.
    EXPECT_EQ(reused.links, RichText::Parse(c.source, base, &sheet).links) << c.source;
  }
}

TEST(RichTextTest, PlainTextKeepsMarkupAndColoursParse) {
  RichFormat base;
  EXPECT_EQ(RichText::Plain("<b>x</b>", base).PlainText(), "<b>x</b>");
  // A sprite stands in plain text as the object replacement character U+FFFC, three bytes in
  // UTF-8. The literal is split because the digit 1 would otherwise be read as part of the last
  // hex escape. No style sheet is needed here.
  EXPECT_EQ(RichText::Parse("<sprite name=A>1", base, nullptr).PlainText(),
            "\xEF\xBF\xBC"
            "1");
  EXPECT_EQ(ParseTextColor("WHITE"), Color::Hex("#ffffff"));
  // Eight digits carry alpha in the last two: hex 80 is 128, about half opaque.
  EXPECT_EQ(ParseTextColor("#ff000080")->a, 128.f / 255);
  // Two digits match no accepted length, and the result is empty, not a default colour.
  EXPECT_FALSE(ParseTextColor("#12"));
  EXPECT_FALSE(ParseTextColor("mauve-ish"));
}
