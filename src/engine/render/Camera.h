// Camera: the orthographic view of the world; its viewport is the letterboxed game area of the window.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace bw {

// The reference screen the game is authored for, in reference pixels.
inline constexpr glm::vec2 kReferenceScreen{1080, 1920};

struct Viewport {
  float x = 0, y = 0;  // top-left of the game area in window pixels
  float width = 1080, height = 1920;
};

class Camera : public Component {
 public:
  void Describe(Fields& fields) override {
    fields("orthographicSize", _orthographicSize);
    fields("background", _background);
  }
  // The first active camera, or null.
  static Camera* Main(Engine& engine);

  // Half the visible height in world units on the reference shape.
  float OrthographicSize() const { return _orthographicSize; }
  // Half the visible height on the current viewport: a screen narrower than the reference sees the reference
  // width and more height, so nothing authored for 1080 pixels across is cut at the sides.
  float HalfHeight() const;
  void SetOrthographicSize(float size) { _orthographicSize = size; }
  // Off when a component of the game fits the size to the screen itself, so the fit is not applied twice.
  void SetFitsNarrowScreens(bool fits) { _fitsNarrowScreens = fits; }
  Color Background() const { return _background; }
  void SetBackground(Color color) { _background = color; }

  // Set by the back end every frame (and by the playtest): where the game area lies in the window.
  static void SetViewport(Engine& engine, const Viewport& viewport);
  static const Viewport& GetViewport(Engine& engine);
  // Raised when the game area changes its size (the window is resized, or the playtest sets its screen).
  static Event<>& OnViewportChange(Engine& engine);

  // Window pixels (y down, from the window's top-left) to world and back.
  glm::vec2 ScreenToWorld(glm::vec2 screen) const;
  glm::vec2 WorldToScreen(glm::vec2 world) const;
  // Reference pixels (1080 x 1920, y down, from the game area's top-left) to world.
  glm::vec2 ReferenceToWorld(glm::vec2 reference) const;
  glm::vec2 WorldToReference(glm::vec2 world) const;
  // The visible world rectangle.
  Rect ViewRect() const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;

 private:
  void OnEnable() override;
  void OnDisable() override;
  float _orthographicSize = 9.6f;
  bool _fitsNarrowScreens = true;
  Color _background = Color::Hex("#4a2c1a");
};

}  // namespace bw
