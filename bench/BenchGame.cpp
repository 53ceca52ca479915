// BenchGame: boots the game as the playtest does, then lays a grid of panels, buttons, badges and bars over it.
#include "BenchGame.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "BenchMain.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/GridLayout.h"

namespace bw::bench {
namespace {
constexpr int kColumns = 4;
constexpr int kCells = 48;  // seven objects each: a few hundred with the first screen
constexpr int kChangedPerFrame = 8;
}  // namespace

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

  AppOptions options;
  options.dataDir = _data;
  options.contentDir = FindContentFolder(ExePath());
  options.soundsDir = FindSoundsFolder(ExePath());
  options.seed = 1;
  options.firstScene = "Boot";  // the engine's demonstration screen, which the shelf is built on
  options.headless = true;
  if (options.contentDir.empty()) throw std::runtime_error("no content folder beside the program");

  BackendOptions backend;
  backend.headless = true;
  backend.width = static_cast<int>(kReferenceScreen.x);
  backend.height = static_cast<int>(kReferenceScreen.y);
  std::string error;
  _backend = RenderBackend::Create(backend, error);
  if (!_backend) throw std::runtime_error("no headless back end: " + error);

  _app = std::make_unique<Application>(options, _clock);
  Camera::SetViewport(GetEngine(), Viewport{0, 0, kReferenceScreen.x, kReferenceScreen.y});
  _app->Start();
  // Start-up ends in the saved restaurant; the shelf goes onto its HUD.
  auto ready = [this] {
    return GetEngine().ActiveScene().Name().starts_with("Restaurant") && GetEngine().ActiveScene().Find("Hud");
  };
  for (int frame = 0; frame < 60 * 60 && !ready(); ++frame) UpdateAndBuild();
  // The scenes of start-up unload a little after the restaurant becomes active.
  for (int frame = 0; frame < 120; ++frame) UpdateAndBuild();
  if (!ready()) throw std::runtime_error("the restaurant did not appear");
  BuildShelf();
  // Lets layouts, texts and sprite loads settle before anything is timed.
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
}

void BenchGame::BuildShelf() {
  Engine& engine = GetEngine();
  Object* hud = engine.ActiveScene().Find("Hud");
  if (!hud) throw std::runtime_error("the restaurant has no Hud");
  Object* shelf = hud->CreateChild("Shelf", true);
  shelf->SetAnchors({0, 0}, {1, 1});
  shelf->SetSizeDelta({-40, -40});
  auto& grid = shelf->AddComponent<GridLayout>();
  grid.SetCellSize({250, 150});
  grid.SetSpacing({10, 8});
  grid.SetConstraint(GridConstraint::FixedColumnCount, kColumns);

  Assets& assets = Assets::Of(engine);
  auto make = [&](const char* address, Object* parent) {
    Object* o = assets.InstantiateNow(address, parent);
    if (!o) throw std::runtime_error(std::string("cannot instantiate ") + address);
    return o;
  };
  for (int i = 0; i < kCells; ++i) {
    Object* cell = make("Panel", shelf);
    Object* button = make(i % 2 ? "GreenButton" : "BlueButton", cell);
    button->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    button->SetAnchoredPosition({-10, 12});
    button->SetSizeDelta({190, 76});
    Object* badge = make("Badge", cell);
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetAnchoredPosition({-28, -28});
    Object* bar = make("ProgressBar", cell);
    bar->SetAnchors({0.5f, 0}, {0.5f, 0});
    bar->SetAnchoredPosition({0, 26});
    bar->SetSizeDelta({210, 26});
    if (Object* label = badge->Find("Label")) _counters.push_back(label->GetComponent<Text>());
    if (Object* fill = bar->Find("Fill")) _fills.push_back(fill);
  }
  if (_counters.size() != kCells || _fills.size() != kCells) throw std::runtime_error("a template lost a part");
}

void BenchGame::UpdateAndBuild() {
  _clock.Advance(1.0 / 60);
  _backend->BeginFrame(GetEngine());
  GetEngine().Tick(true);
}

void BenchGame::Submit() { _backend->Draw(Renderer::Of(GetEngine()).Current(), Textures::Of(GetEngine())); }

void BenchGame::Change() {
  for (int i = 0; i < kChangedPerFrame; ++i) {
    const size_t at = (_changes * kChangedPerFrame + i) % _counters.size();
    _counters[at]->SetText(std::to_string(_changes % 100));
    _fills[at]->SetAnchors({0, 0}, {static_cast<float>(_changes % 10 + 1) / 10, 1});
  }
  ++_changes;
}

size_t BenchGame::ObjectCount() const {
  size_t count = 0;
  for (auto& scene : _app->GetEngine().Scenes()) scene->Visit([&](Object&) { ++count; });
  return count;
}

size_t BenchGame::BatchCount() const { return Renderer::Of(_app->GetEngine()).Current().list.Batches().size(); }
size_t BenchGame::VertexCount() const { return Renderer::Of(_app->GetEngine()).Current().list.Vertices().size(); }

}  // namespace bw::bench
