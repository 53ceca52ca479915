// Text layout benchmarks: shaping and wrapping a paragraph, and shrinking a long label to fit its button.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/Textures.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Object.h"
#include "engine/text/Fonts.h"
#include "engine/text/Text.h"

namespace bw::bench {
namespace {

// An engine with only what text needs: the texture store and the default fonts.
struct TextBench {
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  Textures& textures = engine->AddService<Textures>();
  Fonts& fonts = engine->AddService<Fonts>(textures);
  Scene& scene = engine->CreateScene("Text");

  TextBench() { fonts.OpenDefaults(); }

  Text& Label(glm::vec2 size, float fontSize) {
    Object* object = scene.CreateObject("Label", true);
    object->SetSizeDelta(size);
    Text& label = object->AddComponent<Text>();
    label.SetFontSize(fontSize);
    return label;
  }
};

const std::string kParagraph =
    "Every morning the kitchen wakes before the street does. The ovens warm, the bread proves, and the first "
    "orders of <size=48>coffee</size> and <color=#c0392b>jam tarts</color> come in from the terrace. Merge two loaves "
    "to "
    "bake a better one, fill the counter before the lunch crowd arrives, and keep an eye on the till: a busy "
    "restaurant earns even while you are away, but only as much as its shelves can hold. 12,500 coins later the "
    "second room opens, with a bigger oven and a menu of soups.";

// Two texts in turn, so each iteration shapes and lays out again rather than reusing the last layout.
void RelayOut(benchmark::State& state, Text& label, const std::string& a, const std::string& b) {
  bool flip = false;
  for (auto _ : state) {
    label.SetText(flip ? a : b);
    flip = !flip;
    label.ForceMeshUpdate();
    benchmark::DoNotOptimize(label.CharacterCount());
  }
  state.counters["characters"] = label.CharacterCount();
  state.counters["lines"] = static_cast<double>(label.Lines().size());
  state.counters["shownSize"] = label.ShownFontSize();
}

void TextParagraph(benchmark::State& state) {
  TextBench bench;
  Text& label = bench.Label({900, 900}, 40);
  label.SetWrap(true);
  label.SetAlignment(TextAlign::TopLeft);
  RelayOut(state, label, kParagraph, kParagraph + " ");
}
BENCHMARK(TextParagraph)->Unit(benchmark::kMicrosecond);

// Shrink to fit searches font sizes, laying the text out once per try.
void TextShrinkToFit(benchmark::State& state) {
  TextBench bench;
  Text& label = bench.Label({312, 86}, 52);
  label.SetAutoSize(true, 26, 52);
  RelayOut(state, label, "Upgrade the bakery oven", "Upgrade the bakery ovens");
}
BENCHMARK(TextShrinkToFit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw::bench
