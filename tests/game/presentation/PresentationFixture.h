// A small engine with the asset stand-in, a world camera and test popups whose screens arrive a frame late.
#pragma once
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tween.h"
#include "game/framework/FrameworkFixture.h"
#include "game/framework/TestAssets.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"

namespace bw::test {

// A popup screen whose back key may be refused.
class TestScreen : public PopupScreen {
 public:
  bool refuseBack = false;
  bool Back() override { return refuseBack ? false : PopupScreen::Back(); }
  // Puts in code the parts that an authored screen would bring: an overlay image, a panel and one
  // button. Callers run it while the object is inactive and activate it afterwards, so the screen
  // already has its parts when it wakes.
  void Build() {
    auto* overlay = GetObject().CreateChild("Overlay", true);
    _overlayImage.Set(&overlay->AddComponent<Image>());
    _panel.Set(GetObject().CreateChild("Panel", true));
    auto* button = _panel->CreateChild("Ok", true);
    _buttons.emplace_back(button);
  }
};

class TestView : public View<TestScreen> {
 public:
  ViewManager::EScreen type = ViewManager::EScreen::Shop;
  int shown = 0;
  // The callback waits until the screen exists. Two calls before it arrives run it twice, but the
  // second finds the screen visible and Show() returns false, so `shown` rises by one and the view
  // is told once.
  void Show() {
    ExecuteWhenScreenIsCreate([this] {
      if (Screen()->Show()) {
        ++shown;
        OnScreenShown(type);
      }
    });
  }
};

struct PresentationWorld : FrameworkWorld {
  TestAssetProvider* provider = nullptr;
  int instantiated = 0;
  VerticalDraggableCamera* camera = nullptr;
  Object* hud = nullptr;

  PresentationWorld() {
    auto assets = std::make_unique<TestAssetProvider>(*engine);
    // The raw pointer is taken before the move, because the engine owns the provider from the next
    // line on.
    provider = assets.get();
    engine->AddService<AssetsHelper>(std::move(assets));
    engine->AddService<Input>(*engine);
    // The game's own terms, as every screen in the game has them.
    engine->AddService<Localization>().LoadFolder(BRASSWICK_CONTENT_DIR);
    Object* cameraObject = scene.CreateObject("Camera");
    cameraObject->AddComponent<Camera>().SetOrthographicSize(5);
    camera = &cameraObject->AddComponent<VerticalDraggableCamera>();
    hud = scene.CreateObject("Hud", true);
    AddScreenTemplate("TestScreen");
    Frames(1);
  }
  void AddScreenTemplate(const std::string& address) {
    // The address is captured by value, since the factory runs long after the caller's string may
    // be gone. `this` is captured too, so the world must stay where it was built.
    provider->templates[address] = [this, address](Object* parent) -> Component* {
      // Counts instances built, not shows asked for: two shows before the arrival count 1, and a
      // show after a finished hide makes it 2.
      ++instantiated;
      Object* o = parent->CreateChild(address, true);
      o->SetActive(false);  // it wakes with its parts, as a template's instance does
      auto& screen = o->AddComponent<TestScreen>();
      screen.Build();
      o->SetActive(true);
      return &screen;
    };
  }
  TestView& MakeView(const std::string& name, ViewManager::EScreen type) {
    auto& view = hud->CreateChild(name, true)->AddComponent<TestView>();
    // Every view made here shares the one registered template; the name only tells the HUD objects
    // apart, and the type is what the view reports when shown.
    view.SetAssetKey("TestScreen");
    view.SetCameraDrag(camera);
    view.type = type;
    return view;
  }
  ViewManager& Stack() { return engine->Service<ViewManager>(); }
  void PressBack(Key key = Key::Escape) {
    engine->Service<Input>().KeyDown(key);
    // The key is held for one whole frame so that the frame's update sees it down. The release is
    // left for the next frame to process.
    Frames(1);
    engine->Service<Input>().KeyUp(key);
  }
};

struct PresentationFixture : testing::Test, PresentationWorld {};

}  // namespace bw::test
