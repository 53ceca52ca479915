// RenderBackend: the window (or an offscreen surface) that shows the renderer's frames, uploads textures, and
// writes screenshots. Only its source file sees SDL.
#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"

namespace bw {

struct BackendOptions {
  std::string title = "Brasswick";
  // An offscreen surface drawn by the software renderer, width x height pixels, for playtests and tests.
  bool headless = false;
  int width = 1080;
  int height = 1920;
  // The window's size in window coordinates; 0 fits the desktop.
  int windowWidth = 0;
  int windowHeight = 0;
  // Skips OpenGL in a window.
  bool software = false;
};

// One shown frame:  backend.BeginFrame(engine); engine.Tick(true); backend.Draw(engine.Service<Renderer>().Current(),
// engine.Service<Textures>()); then Screenshot if wanted, and Present. A playtest screenshot is the same without
// Present.
class RenderBackend {
 public:
  // Opens a portrait window that fits the desktop (or the offscreen surface); null with a reason on failure.
  static std::unique_ptr<RenderBackend> Create(const BackendOptions& options, std::string& error);
  ~RenderBackend();

  // The game area inside a drawing surface: all of it for shapes from 9:21 to 3:4, centred bars outside them.
  static Viewport Letterbox(int width, int height);

  // The drawing surface in pixels, and pixels per window coordinate (above 1 on high-density displays).
  glm::ivec2 PixelSize() const;
  float PixelScale() const;
  // Screen pixels per reference pixel in the current game area: what pictures are rasterised at.
  float ReferenceScale() const;
  // Puts the letterboxed game area into the engine's camera viewport, and the matching raster scale into the
  // sprite loader; call before each engine tick.
  void BeginFrame(Engine& engine);
  // Uploads what changed in the texture store and draws the frame (clears when there is no camera).
  void Draw(const RenderFrame& frame, const Textures& textures);
  // Shows the drawn frame in the window.
  void Present();
  // The drawn frame as straight-alpha RGBA rows, top to bottom; read it before Present.
  bool ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height);
  bool Screenshot(const std::string& pngPath, std::string& error);

  // Frames a second of the display that shows the window (60 when it cannot tell, and headless).
  int RefreshRate() const;

  // The renderer's largest texture side in pixels; 0 when it names no limit.
  int MaxTextureSize() const;

  std::string RendererName() const;
  bool Premultiplied() const;  // false on renderers without custom blending: textures go up unpremultiplied
  uint32_t WindowId() const;   // 0 when headless

 private:
  struct Impl;
  explicit RenderBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace bw
