// The road's run: laying, scrolling, distance, the finish and the carrier's contacts.
#include "runner/RoadView.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "runner/CarrierCollider.h"
#include "runner/CarrierJump.h"
#include "runner/EndlessRunnerController.h"
#include "runner/EndlessRunnerWorldBehaviour.h"
#include "runner/FinishRoadConfettiAnimation.h"
#include "runner/PieceLevelView.h"
#include "runner/RoadInstantiate.h"

namespace bw {

// Scrolls a ring of tiles down past the carrier and turns the movement into distance, contacts and
// a finish. Setup loads the ring, then the finish tile, and only then marks the road ready; the
// start event makes a new state chain and stacks the tiles. Each frame Advance cuts the travel
// into short steps, and Step moves the tiles, refills those out of view, reports the distance and
// tests contacts. Once the chain says the road has ended, the finish is placed above the tile last
// moved up.
BW_COMPONENT(RoadView, "RoadView");

void RoadView::Setup(EndlessRunnerSettings& settings) {
  _endlessRunnerSettings = &settings;
  _roadInstantiate->Setup(settings, [this] {
    _roadTiles = _roadInstantiate->PieceLevelViews();
    _roadInstantiate->InstantiateFinishRoadTile([this] {
      _finishRoadTile.Reset(_roadInstantiate->FinishRoadTile());
      PieceLevelView* finish = _finishRoadTile.Get();
      if (!finish) return;
      if (auto* confetti = finish->GetObject().GetComponent<FinishRoadConfettiAnimation>())
        if (EndlessRunnerController* controller = _endlessRunnerSettings->Controller()) confetti->Setup(*controller);
      finish->GetObject().SetActive(false);
      _ready = true;
    });
  });
  if (EndlessRunnerController* controller = settings.Controller())
    controller->OnStartGame.Subscribe(*this, &RoadView::StartRun);
}

void RoadView::OnDestroy() {
  if (PieceLevelView* finish = _finishRoadTile.Get())
    if (auto* confetti = finish->GetObject().GetComponent<FinishRoadConfettiAnimation>()) confetti->Dispose();
  _roadStateContext.reset();
}

void RoadView::StartRun() {
  if (!_endlessRunnerSettings || _roadTiles.empty()) return;
  _totalDistance = 0;
  // The last run's chain stops hearing the win with it.
  _roadStateContext = std::make_unique<RoadStateContext>(*_endlessRunnerSettings);
  if (Camera* camera = Camera::Main(GetEngine())) _orthographicSize = camera->OrthographicSize();
  const size_t n = _roadTiles.size();
  for (size_t i = 0; i < n; ++i) {
    PieceLevelView* tile = _roadTiles[i].Get();
    if (!tile) continue;
    // The stack is built upward from the bottom edge of the view: with a size of 9.6 and tiles 4
    // high they sit at -9.6, -5.6, -1.6 and so on.
    if (i == 0) tile->GetObject().SetPosition({0, -_orthographicSize, 0});
    _roadStateContext->SetPieceLevelView(*tile);
    if (i + 1 < n)
      if (PieceLevelView* next = _roadTiles[i + 1].Get())
        next->GetObject().SetPosition({0, tile->GetObject().Position().y + next->TileSize().y, 0});
  }
  // The last index is the top of the fresh stack. Step then keeps this on the tile moved up
  // latest, which the finish is placed above.
  _lastTileReposition = static_cast<int>(n) - 1;
  if (PieceLevelView* finish = _finishRoadTile.Get()) finish->GetObject().SetActive(false);
  // The gap between two neighbours is the unit of distance: with a gap of 4, a travel of 10 is
  // reported as 2.5.
  if (n > 1 && _roadTiles[0] && _roadTiles[1])
    _distanceBetweenRoads = _roadTiles[1]->GetObject().Position().y - _roadTiles[0]->GetObject().Position().y;
}

void RoadView::Update() { Advance(GetEngine().GetTime().deltaTime); }

void RoadView::Advance(float seconds) {
  EndlessRunnerController* controller = _endlessRunnerSettings ? _endlessRunnerSettings->Controller() : nullptr;
  if (!_ready || !controller || !_roadStateContext || !controller->CanMove()) return;
  const float travel = controller->LevelSpeed() * seconds;
  // At speed 30 a frame of 0.05 seconds travels 1.5, and a _maxStep of 0.2 makes that 8 steps of
  // 0.1875. The floor of 0.01 guards against a zero setting, and at least one step keeps the
  // division of the time below valid.
  const int steps = std::max(1, static_cast<int>(std::ceil(travel / std::max(0.01f, _maxStep))));
  const float step = seconds / static_cast<float>(steps);
  for (int s = 0; s < steps; ++s)
    if (!Step(step)) return;
}

bool RoadView::Step(float seconds) {
  EndlessRunnerController* controller = _endlessRunnerSettings->Controller();
  PieceLevelView* finish = _finishRoadTile.Get();
  if (finish && finish->GetObject().ActiveSelf() && finish->GetObject().Position().y <= kWinLine) {
    controller->WinAnimation();
    return false;
  }
  if (_roadTiles.empty() || !_roadTiles[0]) return false;
  const float dy = controller->LevelSpeed() * seconds;
  const float before = _roadTiles[0]->GetObject().Position().y;
  bool wrapped0 = false;
  const size_t n = _roadTiles.size();
  for (size_t i = 0; i < n; ++i) {
    PieceLevelView* tile = _roadTiles[i].Get();
    if (!tile) continue;
    Object& object = tile->GetObject();
    // A tile leaves once it is a whole height below the bottom edge: with a size of 9.6 and a
    // height of 4, below -13.6.
    if (object.Position().y < -_orthographicSize - tile->TileSize().y) {
      if (_roadStateContext->SetPieceLevelView(*tile)) {
        // Tiles leave in ring order, so the one before this in the ring is the topmost; for tile 0
        // that is the last tile.
        PieceLevelView* previous = _roadTiles[i == 0 ? n - 1 : i - 1].Get();
        const float top = previous ? previous->GetObject().Position().y : object.Position().y;
        object.SetPosition({0, top + tile->TileSize().y, 0});
        _lastTileReposition = static_cast<int>(i);
        // The jump to the top is not travel, and the difference taken after the loop would count
        // it as distance.
        if (i == 0) wrapped0 = true;
      } else if (finish && !finish->GetObject().ActiveSelf()) {
        PieceLevelView* last = _roadTiles[static_cast<size_t>(_lastTileReposition)].Get();
        if (last) {
          finish->GetObject().SetActive(true);
          // Half of each height brings the two edges together: a last tile 4 high and a finish 12
          // high put the finish 8 above it.
          finish->GetObject().SetPosition(
              {0, last->GetObject().Position().y + last->TileSize().y * 0.5f + finish->TileSize().y * 0.5f, 0});
        }
      }
    }
    const glm::vec3 at = object.Position();
    object.SetPosition({at.x, at.y - dy, at.z});
  }
  if (finish && finish->GetObject().ActiveSelf()) {
    const glm::vec3 at = finish->GetObject().Position();
    finish->GetObject().SetPosition({at.x, at.y - dy, at.z});
  }
  // The step in which tile 0 goes back to the top adds nothing.
  if (!wrapped0) {
    _totalDistance += std::abs(_roadTiles[0]->GetObject().Position().y - before);
    controller->UpdateDistance(_distanceBetweenRoads > 0 ? _totalDistance / _distanceBetweenRoads : 0);
  }
  // The run may have stopped while the distance was reported, and a stopped run takes no contacts.
  if (!controller->CanMove()) return false;
  Contacts();
  return controller->CanMove();
}

void RoadView::Contacts() {
  EndlessRunnerController* controller = _endlessRunnerSettings->Controller();
  CarrierJump* jump = controller->Carrier();
  CarrierCollider* collider = jump ? jump->GetObject().GetComponent<CarrierCollider>() : nullptr;
  if (!collider) return;
  const Rect box = collider->Box().WorldBounds();
  for (const auto& handle : _roadTiles) {
    PieceLevelView* tile = handle.Get();
    if (!tile) continue;
    const float y = tile->GetObject().Position().y;
    const float half = tile->TileSize().y;
    // The margin is a whole tile height on each side, so an object reaching past its tile's edge
    // is still tested.
    if (y + half < box.min.y || y - half > box.max.y) continue;
    for (const auto& placed : tile->Objects()) {
      EndlessRunnerWorldBehaviour* object = placed.Get();
      // An object switched off stays in the tile's list until the next laying, so it has to be
      // passed over here.
      if (!object || !object->GetObject().ActiveInHierarchy()) continue;
      BoxCollider2D* other = object->Collider();
      if (!other) continue;
      const Rect b = other->WorldBounds();
      // The comparisons are strict, so boxes that only touch at an edge count as a contact.
      if (b.max.x < box.min.x || b.min.x > box.max.x || b.max.y < box.min.y || b.min.y > box.max.y) continue;
      collider->OnTriggerStay(*object);
      // The contact may have stopped the run; the objects left are then not reported, and Step
      // tells Advance to drop the remaining steps.
      if (!controller->CanMove()) return;
    }
  }
}

}  // namespace bw
