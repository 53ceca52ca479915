// The SDL back end: window and renderer choice, letterboxing, texture upload by version, and batched geometry.
#include "engine/render/RenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SpriteLoader.h"

namespace bw {

namespace {
// Premultiplied blending: the source colour already carries its alpha.
SDL_BlendMode PremultipliedMode(BlendMode blend) {
  switch (blend) {
    case BlendMode::Additive:
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    case BlendMode::Multiply:
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                        SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                        SDL_BLENDOPERATION_ADD);
    case BlendMode::Alpha:
      break;
  }
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
SDL_BlendMode StraightMode(BlendMode blend) {
  switch (blend) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MUL;
    case BlendMode::Alpha:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// SDL's software triangle blitter samples the wrong texels (and can read past the texture) once a triangle is
// much larger than its texture area, so large triangles are drawn as smaller ones.
constexpr float kMaxSoftwareSpan = 256;
constexpr float kEdgeSlack = 0.01f;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto mid = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
  return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
          {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}
}  // namespace

struct RenderBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  SDL_Renderer* renderer = nullptr;
  bool videoStarted = false;
  bool premultiplied = true;
  bool software = false;
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    BlendMode blend = BlendMode::Alpha;
  };
  // By the store's ids, which it hands out densely and reuses; an entry without a texture is not sent up. Room
  // is taken ahead for both, so a texture's first upload allocates nothing.
  static constexpr size_t kTexturesReserved = 64;
  static constexpr size_t kScratchPixels = size_t{1} << 16;  // unpremultiplied rows, sent up a band at a time
  std::vector<Uploaded> textures;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<uint32_t> scratch;
  std::vector<std::pair<int, int>> ranges;
  Viewport viewport;

  ~Impl() {
    for (auto& t : textures)
      if (t.texture) SDL_DestroyTexture(t.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  glm::ivec2 Size() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return {w, h};
  }

  Uploaded* Find(TextureId id) { return id < textures.size() && textures[id].texture ? &textures[id] : nullptr; }

  void Upload(const Textures& store) {
    for (TextureId id = 0; id < textures.size(); ++id)
      if (textures[id].texture && !store.Get(id)) {
        SDL_DestroyTexture(textures[id].texture);
        textures[id] = {};
      }
    if (textures.size() < store.IdLimit()) textures.resize(store.IdLimit());
    // A rectangle sent up may span rows that the loader's thread is writing: those are not drawn yet, but are read.
    const std::lock_guard hold(store.OtherWriters());
    for (TextureId id = 0; id < store.IdLimit(); ++id) {
      const TextureData* data = store.Get(id);
      if (!data || data->width <= 0 || data->height <= 0) continue;
      Uploaded& up = textures[id];
      if (up.texture && up.version == data->version) continue;
      // A page that gained a glyph or a picture sends up only the rectangle that changed.
      int x = 0, y = 0, w = data->width, h = data->height;
      const bool fresh = !up.texture || up.width != data->width || up.height != data->height;
      bool partial = !fresh && data->ChangedSince(up.version, x, y, w, h);
      // A page made blank, new to this back end, sends up only what has been written on it: reading the rest would
      // map its untouched memory to the system's zero page, and each later first write there would stop every core.
      if (!partial && data->blankAt != 0) {
        partial = data->ChangedSince(data->blankAt, x, y, w, h);
        if (!partial) w = h = 0;
      }
      if (fresh) {
        if (up.texture) SDL_DestroyTexture(up.texture);
        up.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, data->width, data->height);
        if (!up.texture) {
          Log::Error("RenderBackend", std::string("texture upload failed: ") + SDL_GetError());
          up = {};
          continue;
        }
        up.width = data->width;
        up.height = data->height;
        up.blend = BlendMode::Alpha;
        SDL_SetTextureBlendMode(up.texture, premultiplied ? PremultipliedMode(up.blend) : StraightMode(up.blend));
      }
      SDL_SetTextureScaleMode(up.texture, data->linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      up.version = data->version;
      if (w <= 0 || h <= 0) continue;
      const uint32_t* pixels = data->pixels.data() + static_cast<size_t>(y) * data->width + x;
      if (premultiplied) {
        const SDL_Rect rect{x, y, w, h};
        SDL_UpdateTexture(up.texture, partial ? &rect : nullptr, pixels, data->width * 4);
        continue;
      }
      if (scratch.size() < static_cast<size_t>(w)) scratch.resize(static_cast<size_t>(w));
      const int band = static_cast<int>(scratch.size() / static_cast<size_t>(w));
      for (int top = 0; top < h; top += band) {
        const int rows = std::min(band, h - top);
        for (int row = 0; row < rows; ++row)
          Unpremultiply(pixels + static_cast<size_t>(top + row) * data->width,
                        scratch.data() + static_cast<size_t>(row) * w, static_cast<size_t>(w));
        const SDL_Rect rect{x, y + top, w, rows};
        SDL_UpdateTexture(up.texture, &rect, scratch.data(), w * 4);
      }
    }
  }
};

RenderBackend::RenderBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
RenderBackend::~RenderBackend() = default;

Viewport RenderBackend::Letterbox(int width, int height) {
  const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  constexpr float kNarrowest = 9.f / 21, kWidest = 3.f / 4;
  Viewport v{0, 0, w, h};
  if (w / h > kWidest) {
    v.width = std::round(h * kWidest);
    v.x = std::floor((w - v.width) / 2);
  } else if (w / h < kNarrowest) {
    v.height = std::round(w / kNarrowest);
    v.y = std::floor((h - v.height) / 2);
  }
  return v;
}

std::unique_ptr<RenderBackend> RenderBackend::Create(const BackendOptions& options, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->textures.reserve(Impl::kTexturesReserved);
  if (options.headless) {
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
      error = std::string("no offscreen renderer: ") + SDL_GetError();
      return nullptr;
    }
  } else {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no display: ") + SDL_GetError();
      return nullptr;
    }
    impl->videoStarted = true;
    // Portrait at the reference shape, as tall as the desktop comfortably allows.
    int height = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
      height = std::max(480, static_cast<int>(usable.h * 0.9f));
    int width = height * 9 / 16;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && width > usable.w) {
      width = usable.w;
      height = width * 16 / 9;
    }
    if (options.windowWidth > 0 && options.windowHeight > 0) {
      width = options.windowWidth;
      height = options.windowHeight;
    }
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
      error = std::string("no window: ") + SDL_GetError();
      return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window, 180, 320);
    if (!options.software) {
      for (int i = 0; i < SDL_GetNumRenderDrivers() && !impl->renderer; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl")
          impl->renderer = SDL_CreateRenderer(impl->window, i, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      }
      if (!impl->renderer)
        Log::Warn("RenderBackend", std::string("OpenGL unavailable, drawing in software: ") + SDL_GetError());
    }
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
      error = std::string("no renderer: ") + SDL_GetError();
      return nullptr;
    }
  }
  SDL_RendererInfo rendererInfo;
  impl->software =
      SDL_GetRendererInfo(impl->renderer, &rendererInfo) == 0 && (rendererInfo.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Renderers without custom blend factors get straight alpha instead.
  SDL_Texture* probe = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  impl->premultiplied = probe && SDL_SetTextureBlendMode(probe, PremultipliedMode(BlendMode::Alpha)) == 0 &&
                        SDL_SetTextureBlendMode(probe, PremultipliedMode(BlendMode::Multiply)) == 0;
  if (probe) SDL_DestroyTexture(probe);
  if (!impl->premultiplied) impl->scratch.resize(Impl::kScratchPixels);
  const glm::ivec2 size = impl->Size();
  impl->viewport = Letterbox(size.x, size.y);
  return std::unique_ptr<RenderBackend>(new RenderBackend(std::move(impl)));
}

glm::ivec2 RenderBackend::PixelSize() const { return _impl->Size(); }

float RenderBackend::PixelScale() const {
  if (!_impl->window) return 1;
  int w = 0, h = 0;
  SDL_GetWindowSize(_impl->window, &w, &h);
  return w > 0 ? static_cast<float>(PixelSize().x) / static_cast<float>(w) : 1;
}

float RenderBackend::ReferenceScale() const {
  const glm::ivec2 size = PixelSize();
  return Letterbox(size.x, size.y).height / kReferenceScreen.y;
}

void RenderBackend::BeginFrame(Engine& engine) {
  const glm::ivec2 size = PixelSize();
  _impl->viewport = Letterbox(size.x, size.y);
  Camera::SetViewport(engine, _impl->viewport);
  // Pictures loaded from now on are rasterised for this game area.
  if (auto* loader = engine.TryService<SpriteLoader>()) loader->SetRasterScale(ReferenceScale());
}

void RenderBackend::Draw(const RenderFrame& frame, const Textures& textures) {
  Impl& m = *_impl;
  SDL_Renderer* r = m.renderer;
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  if (!frame.hasCamera) return;
  const Viewport& vp = frame.viewport;
  const Color bg = frame.background;
  SDL_SetRenderDrawColor(r, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  const SDL_FRect area{vp.x, vp.y, vp.width, vp.height};
  SDL_RenderFillRectF(r, &area);

  m.Upload(textures);
  const glm::vec2 viewSize = frame.view.Size();
  if (viewSize.x <= 0 || viewSize.y <= 0) return;
  const float sx = vp.width / viewSize.x, sy = vp.height / viewSize.y;
  auto toPixels = [&](glm::vec2 w) {
    return SDL_FPoint{vp.x + (w.x - frame.view.min.x) * sx, vp.y + (frame.view.max.y - w.y) * sy};
  };
  const auto& source = frame.list.Vertices();
  // Room to spare, so that a frame with a few more triangles than any before does not allocate.
  if (m.vertices.capacity() < source.size()) m.vertices.reserve(source.size() * 2);
  m.vertices.resize(source.size());
  const float right = vp.x + vp.width, bottom = vp.y + vp.height;
  for (size_t i = 0; i < source.size(); ++i) {
    const Vertex& v = source[i];
    const float k = m.premultiplied ? v.color.a : 1.f;
    SDL_FPoint at = toPixels(v.position);
    if (m.software) {
      // The software rasteriser leaves out the last row and column before a corner that lies exactly on the
      // game area's far edge: such a corner goes a pixel past it, and the game area's clip takes that back.
      if (std::abs(at.x - right) < kEdgeSlack) at.x = right + 1;
      if (std::abs(at.y - bottom) < kEdgeSlack) at.y = bottom + 1;
    }
    m.vertices[i] = {at,
                     {Byte(v.color.r * k), Byte(v.color.g * k), Byte(v.color.b * k), Byte(v.color.a)},
                     // SDL refuses a whole batch over one uv outside the texture.
                     {std::clamp(v.uv.x, 0.f, 1.f), std::clamp(v.uv.y, 0.f, 1.f)}};
  }
  // Only triangles that can show go to SDL: what lies wholly off screen, or has a corner that is not a number,
  // costs nothing.
  const auto& allIndices = frame.list.Indices();
  // Quarters a triangle until it is small; new corners go after the draw list's own.
  auto splitLarge = [&m](auto& self, int a, int b, int c) -> void {
    auto span = [&m](int x, int y) {
      const SDL_FPoint& p = m.vertices[x].position;
      const SDL_FPoint& q = m.vertices[y].position;
      return std::max(std::abs(p.x - q.x), std::abs(p.y - q.y));
    };
    const float ab = span(a, b), bc = span(b, c), ca = span(c, a);
    if (std::max({ab, bc, ca}) <= kMaxSoftwareSpan) {
      // Corners of its own: neighbouring pieces that share two indices are taken by the software rasteriser
      // for one rectangle, and a wrong one is filled while both pieces are lost.
      for (int k : {a, b, c}) {
        const SDL_Vertex corner = m.vertices[static_cast<size_t>(k)];
        m.indices.push_back(static_cast<int>(m.vertices.size()));
        m.vertices.push_back(corner);
      }
      return;
    }
    // Four similar halves keep every edge parallel to the original's, so neighbouring pieces sample alike.
    m.vertices.push_back(Midpoint(m.vertices[a], m.vertices[b]));
    m.vertices.push_back(Midpoint(m.vertices[b], m.vertices[c]));
    m.vertices.push_back(Midpoint(m.vertices[c], m.vertices[a]));
    const int d = static_cast<int>(m.vertices.size()) - 3, e = d + 1, f = d + 2;
    self(self, a, d, f);
    self(self, d, b, e);
    self(self, f, e, c);
    self(self, d, e, f);
  };
  m.indices.clear();
  if (m.indices.capacity() < allIndices.size()) m.indices.reserve(allIndices.size() * 2);
  std::vector<std::pair<int, int>>& ranges = m.ranges;  // first index and count in m.indices, batch by batch
  ranges.clear();
  for (const DrawBatch& batch : frame.list.Batches()) {
    const int first = static_cast<int>(m.indices.size());
    for (uint32_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
      const SDL_FPoint* p[3];
      bool finite = true;
      float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
      if (allIndices[i] >= m.vertices.size() || allIndices[i + 1] >= m.vertices.size() ||
          allIndices[i + 2] >= m.vertices.size()) {
        Log::Error("RenderBackend", "a triangle names a corner beyond the draw list");
        continue;
      }
      for (int k = 0; k < 3; ++k) {
        p[k] = &m.vertices[allIndices[i + k]].position;
        finite = finite && std::isfinite(p[k]->x) && std::isfinite(p[k]->y);
        minX = std::min(minX, p[k]->x);
        maxX = std::max(maxX, p[k]->x);
        minY = std::min(minY, p[k]->y);
        maxY = std::max(maxY, p[k]->y);
      }
      if (!finite || maxX < vp.x || minX > vp.x + vp.width || maxY < vp.y || minY > vp.y + vp.height) continue;
      if (m.software && (maxX - minX > kMaxSoftwareSpan || maxY - minY > kMaxSoftwareSpan)) {
        splitLarge(splitLarge, static_cast<int>(allIndices[i]), static_cast<int>(allIndices[i + 1]),
                   static_cast<int>(allIndices[i + 2]));
        continue;
      }
      for (int k = 0; k < 3; ++k) m.indices.push_back(static_cast<int>(allIndices[i + k]));
    }
    ranges.emplace_back(first, static_cast<int>(m.indices.size()) - first);
  }
  const SDL_Rect gameArea{static_cast<int>(vp.x), static_cast<int>(vp.y), static_cast<int>(std::lround(vp.width)),
                          static_cast<int>(std::lround(vp.height))};
  size_t batchIndex = 0;
  for (const DrawBatch& batch : frame.list.Batches()) {
    const auto [firstIndex, indexCount] = ranges[batchIndex++];
    if (indexCount == 0) continue;
    Impl::Uploaded* found = m.Find(batch.texture);
    if (!found) found = m.Find(0);
    if (!found) continue;
    Impl::Uploaded& tex = *found;
    if (tex.blend != batch.blend) {
      tex.blend = batch.blend;
      SDL_SetTextureBlendMode(tex.texture, m.premultiplied ? PremultipliedMode(tex.blend) : StraightMode(tex.blend));
    }
    // Nothing reaches the bars beside the game area: a clean letterbox, whatever stretches past the view.
    SDL_Rect clip = gameArea;
    if (batch.clipped) {
      const SDL_FPoint a = toPixels({batch.clip.min.x, batch.clip.max.y});
      const SDL_FPoint b = toPixels({batch.clip.max.x, batch.clip.min.y});
      const SDL_Rect own{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                         static_cast<int>(std::lround(b.x) - std::lround(a.x)),
                         static_cast<int>(std::lround(b.y) - std::lround(a.y))};
      if (!SDL_IntersectRect(&own, &gameArea, &clip)) continue;
    }
    SDL_RenderSetClipRect(r, &clip);
    SDL_RenderGeometry(r, tex.texture, m.vertices.data(), static_cast<int>(m.vertices.size()),
                       m.indices.data() + firstIndex, indexCount);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

void RenderBackend::Present() {
  if (_impl->window) SDL_RenderPresent(_impl->renderer);
}

bool RenderBackend::ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) {
  const glm::ivec2 size = PixelSize();
  width = size.x;
  height = size.y;
  rgba.assign(static_cast<size_t>(width) * height, 0u);
  SDL_RenderFlush(_impl->renderer);
  return SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

bool RenderBackend::Screenshot(const std::string& pngPath, std::string& error) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!ReadPixels(pixels, w, h)) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  // The frame is opaque; a screenshot keeps no stray alpha.
  for (auto& p : pixels) p |= 0xff000000u;
  return WritePng(pngPath, w, h, pixels.data(), error);
}

std::string RenderBackend::RendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(_impl->renderer, &info) == 0 ? info.name : "unknown";
}

bool RenderBackend::Premultiplied() const { return _impl->premultiplied; }

int RenderBackend::MaxTextureSize() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(_impl->renderer, &info) != 0) return 0;
  const int w = info.max_texture_width, h = info.max_texture_height;
  if (w <= 0 || h <= 0) return std::max(w, h) > 0 ? std::max(w, h) : 0;
  return std::min(w, h);
}

int RenderBackend::RefreshRate() const {
  constexpr int kDefault = 60;
  if (!_impl->window) return kDefault;
  const int display = SDL_GetWindowDisplayIndex(_impl->window);
  SDL_DisplayMode mode;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return kDefault;
  return std::clamp(mode.refresh_rate, 24, 500);
}

uint32_t RenderBackend::WindowId() const { return _impl->window ? SDL_GetWindowID(_impl->window) : 0; }

}  // namespace bw
