// Shared set-up for text tests: an engine with textures and fonts, and a label on a UI rectangle.
#pragma once
#include <gtest/gtest.h>

#include "engine/render/Textures.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Object.h"
#include "engine/text/Fonts.h"
#include "engine/text/Text.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Layouts.h"

namespace bw::testing {

struct TextFixture : ::testing::Test {
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  Textures& textures = engine->AddService<Textures>();
  Fonts& fonts = engine->AddService<Fonts>(textures);
  Scene& scene = engine->CreateScene("Test");

  void SetUp() override { fonts.OpenDefaults(); }

  Text& Label(const std::string& text, glm::vec2 size, float fontSize = 36) {
    Object* object = scene.CreateObject("Label", true);
    object->SetSizeDelta(size);
    Text& label = object->AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetText(text);
    return label;
  }

  // Draws at that many screen pixels per local unit, one unless told.
  DrawList Draw(Text& label, float pixelsPerUnit = 1.f) {
    DrawList list;
    DrawContext context{list, 1.f, Rect{{-1e6f, -1e6f}, {1e6f, 1e6f}}, pixelsPerUnit};
    label.Draw(context);
    return list;
  }

  static bool Inside(const Rect& inner, const Rect& outer, float slack = 0.05f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
  }
};

}  // namespace bw::testing
