// A scene with a camera over the reference screen, the texture store, atlas and renderer, for drawing tests.
#pragma once
#include <gtest/gtest.h>

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ManualClock.h"

namespace bw::test {

struct RenderFixture : testing::Test {
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  Textures& textures = engine->AddService<Textures>();
  Atlas& atlas = engine->AddService<Atlas>(textures);
  Renderer& renderer = engine->AddService<Renderer>(*engine);
  Scene& scene = engine->CreateScene("Test");
  Camera* camera = nullptr;

  RenderFixture() {
    // 1080 x 1920 pixels over 10.8 x 19.2 world units: 100 pixels to a unit, the origin at the centre.
    Camera::SetViewport(*engine, {0, 0, 1080, 1920});
    camera = &scene.CreateObject("Camera")->AddComponent<Camera>();
  }
  void Frame(bool render = true) {
    clock.Advance(1.0 / 60);
    engine->Tick(render);
  }
  // A flat-coloured rectangle of world size, centred at a world point.
  Image& Box(const std::string& name, glm::vec2 center, glm::vec2 size, Color color, Object* parent = nullptr) {
    Object* o = parent ? parent->CreateChild(name, true) : scene.CreateObject(name, true);
    o->SetSizeDelta(size);
    o->SetPosition({center.x, center.y, 0});
    auto& image = o->AddComponent<Image>();
    image.SetColor(color);
    return image;
  }
};

}  // namespace bw::test
