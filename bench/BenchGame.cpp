// BenchGame: boots the game as the playtest does and plays it forward to a late restaurant with full boards.
#include "BenchGame.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "BenchMain.h"
#include "LateGame.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "platform/LifeCycle.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "presentation/screens/ViewManager.h"

namespace bw::bench {

namespace {
// Owned here rather than as a function-local static: it must go before thread-local buffers die at exit.
std::unique_ptr<BenchGame> g_game;
}  // namespace

BenchGame& BenchGame::Get() {
  if (!g_game) g_game.reset(new BenchGame());
  return *g_game;
}

void BenchGame::Shutdown() { g_game.reset(); }

BenchGame::BenchGame() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brasswick-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder");
  _data = pattern;
  _ownPictures = _data.string() + "-pictures";

  AppOptions options;
  options.dataDir = _data;
  options.contentDir = FindContentFolder(ExePath());
  options.soundsDir = FindSoundsFolder(ExePath());
  options.seed = 1;
  options.headless = true;
  // Rasterised pictures are kept as the game keeps them: in a folder of this run (a cold cache), or in the one
  // BW_BENCH_PICTURE_CACHE names, which a second run finds full (a warm cache).
  const char* pictures = std::getenv("BW_BENCH_PICTURE_CACHE");
  options.pictureCacheDir = pictures && *pictures ? std::filesystem::path(pictures) : _ownPictures;
  if (options.contentDir.empty()) throw std::runtime_error("no content folder beside the program");

  BackendOptions backend;
  backend.headless = true;
  backend.width = static_cast<int>(kReferenceScreen.x);
  backend.height = static_cast<int>(kReferenceScreen.y);
  std::string error;
  _backend = RenderBackend::Create(backend, error);
  if (!_backend) throw std::runtime_error("no headless back end: " + error);

  // Played forward without drawing, as a playtest would; then the game starts again on those saves, as the
  // player comes back to it, and the boards open full.
  auto frames = [this](int count) {
    for (int i = 0; i < count; ++i) UpdateAndBuild();
  };
  for (int run = 0; run < 2; ++run) {
    if (_app) {
      _app->Quit();
      UpdateAndBuild();
      _app.reset();
    }
    _app = std::make_unique<Application>(options, _clock);
    Camera::SetViewport(GetEngine(), Viewport{0, 0, kReferenceScreen.x, kReferenceScreen.y});
    _app->Start();
    if (run == 0 && !PlayToLateGame(GetEngine(), frames, error)) throw std::runtime_error("no late game: " + error);
  }
  if (!WaitForRestaurant(GetEngine(), frames)) throw std::runtime_error("the late restaurant did not open again");
  frames(120);
  if (!bench::CloseScreens(GetEngine(), frames)) throw std::runtime_error("a screen stays open over the restaurant");
  // Lets layouts, texts, sprite loads and the first uploads settle before anything is timed.
  for (int frame = 0; frame < 120; ++frame) {
    UpdateAndBuild();
    Submit();
  }
}

BenchGame::~BenchGame() {
  _app->Quit();
  UpdateAndBuild();
  _app.reset();
  _backend.reset();
  std::error_code ec;
  std::filesystem::remove_all(_data, ec);
  std::filesystem::remove_all(_ownPictures, ec);
}

void BenchGame::UpdateAndBuild() {
  _clock.Advance(1.0 / 60);
  _backend->BeginFrame(GetEngine());
  GetEngine().Tick(true);
}

void BenchGame::Submit() { _backend->Draw(GetEngine().Service<Renderer>().Current(), GetEngine().Service<Textures>()); }

namespace {
bool OnScreen(glm::vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= kReferenceScreen.x && p.y <= kReferenceScreen.y; }
}  // namespace

bool BenchGame::Reach(const std::string& name, glm::vec2& point) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto found = GetEngine().FindAll(name);
    Camera* camera = Camera::Main(GetEngine());
    if (found.size() != 1 || !camera || !found[0]->IsRect()) return false;
    const glm::vec2 centre = found[0]->WorldBounds().Center();
    point = camera->WorldToReference(centre);
    if (OnScreen(point)) return true;
    // A world object is scrolled into view by the world camera first, as a player would drag to it.
    auto* world = camera->GetObject().GetComponent<VerticalDraggableCamera>();
    if (!world || !world->Initialized()) return false;
    world->MoveTo(centre.y);
    for (int frame = 0; frame < 30; ++frame) {
      UpdateAndBuild();
      Submit();
    }
  }
  return false;
}

bool BenchGame::Press(const std::string& name) {
  glm::vec2 point;
  if (!Reach(name, point)) return false;
  GetEngine().Service<Input>().PointerDown(0, point);
  return true;
}

bool BenchGame::Release(const std::string& name) {
  glm::vec2 point;
  if (!Reach(name, point)) return false;
  GetEngine().Service<Input>().PointerUp(0, point);
  return true;
}

void BenchGame::KeyDown() { GetEngine().Service<Input>().KeyDown(Key::Escape); }
void BenchGame::KeyUp() { GetEngine().Service<Input>().KeyUp(Key::Escape); }

void BenchGame::Away(double seconds) {
  LifeCycle& life = _app->GetLifeCycle();
  life.SetPaused(true);
  _clock.Advance(seconds);
  life.SetPaused(false);
}

Object* BenchGame::TopAt(const std::string& name) {
  glm::vec2 point;
  if (!Reach(name, point)) return nullptr;
  return GetEngine().Service<PointerEvents>().RaycastTop(point);
}

bool BenchGame::TouchMeets(const std::string& name) {
  glm::vec2 point;
  if (!Reach(name, point)) return false;
  const Object* target = GetEngine().FindAll(name)[0];
  for (Object* hit : GetEngine().Service<PointerEvents>().RaycastAll(point))
    if (hit == target || hit->IsChildOf(*target)) return true;
  return false;
}

void BenchGame::SetPaused(bool paused) { _app->GetLifeCycle().SetPaused(paused); }

bool BenchGame::Active(const std::string& name) const { return _app->GetEngine().FindAll(name).size() == 1; }

bool BenchGame::CloseScreens() {
  return bench::CloseScreens(GetEngine(), [this](int count) {
    for (int i = 0; i < count; ++i) {
      UpdateAndBuild();
      Submit();
    }
  });
}

size_t BenchGame::OpenScreens() { return GetEngine().Service<ViewManager>().CurrentScreens().size(); }

size_t BenchGame::ObjectCount() const {
  size_t count = 0;
  for (auto& scene : _app->GetEngine().Scenes()) scene->Visit([&](Object&) { ++count; });
  return count;
}

uint64_t BenchGame::TextVersions() const {
  uint64_t sum = 0;
  for (auto& scene : _app->GetEngine().Scenes())
    scene->Visit([&](Object& o) {
      for (auto& component : o.Components())
        if (auto* text = dynamic_cast<Text*>(component.get())) sum += text->MeshVersion();
    });
  return sum;
}

size_t BenchGame::BatchCount() const { return _app->GetEngine().Service<Renderer>().Current().list.Batches().size(); }
size_t BenchGame::VertexCount() const { return _app->GetEngine().Service<Renderer>().Current().list.Vertices().size(); }

}  // namespace bw::bench
