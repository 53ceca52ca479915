// DeveloperConsoleWindow: the developer console drawn over the game: the registered actions as buttons and the
// variables as fields and switches. Its triangles join the engine's draw list, its font is one engine texture,
// and it takes the pointer and the keyboard only while it is open and under them.
#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

struct ImGuiContext;

namespace bw {

class DeveloperConsoleWindow : public EngineService {
 public:
  // The console's space: the game area is this many units across and down, whatever its pixels.
  static constexpr float kWidth = 540, kHeight = 960;

  explicit DeveloperConsoleWindow(Engine& engine);
  ~DeveloperConsoleWindow() override;

  void Toggle() { _open = !_open; }
  bool IsOpen() const { return _open; }
  // How the host lets time pass for "skip time": a pause, the clock moved on, a resume.
  void SetTimeSkipper(std::function<void(double seconds)> skip) { _skip = std::move(skip); }
  void SkipTime(double seconds);

  // Window input, in window pixels; true when the console took it and the game must not see it.
  bool PointerDown(glm::vec2 pixels);
  bool PointerMove(glm::vec2 pixels);
  bool PointerUp(glm::vec2 pixels);
  bool Text(const std::string& utf8);
  bool KeyPress(Key key);

  // Actions clicked in the window run here, between frames, so one may pause, skip time or change the scene.
  void RunClicked();

 private:
  void Draw(RenderFrame& frame);
  void Build();
  glm::vec2 ToConsole(glm::vec2 pixels) const;
  bool OverWindow(glm::vec2 pixels) const;

  Engine& _engine;
  ImGuiContext* _context = nullptr;
  TextureId _font = 0;
  bool _open = false;
  Viewport _viewport;
  std::vector<std::string> _clicked;
  std::function<void(double)> _skip;
  std::vector<std::vector<char>> _fields;  // the text being edited in each text variable
};

}  // namespace bw
