// Laying a tile: objects from the pools under their lane anchors, and back to the pools when laid again.
#include "runner/PieceLevelView.h"

#include "engine/scene/Engine.h"
#include "framework/assets/AssetsHelper.h"
#include "primitives/random/RandomHelper.h"
#include "runner/EndlessRunnerController.h"
#include "runner/EndlessRunnerWorldBehaviour.h"
#include "runner/RoadInstantiate.h"

namespace bw {

// Lays one road tile from a row of a piece and gives its objects back before it is laid again.
// Init sizes two lists that run in parallel by lane, the placed objects and the cell keys they
// were borrowed under. Both laying calls begin with ResetPieces, which returns the recorded
// objects to the road. New ones come through a callback, at once or later, and Place records them
// for the next reset. Without Init the tile has no road to borrow from, so a row lays nothing.
BW_COMPONENT(PieceLevelView, "PieceLevelView");

void PieceLevelView::Describe(Fields& fields) {
  fields.Required("_interactableObjects", _interactableObjects);
  fields("_decoractions", _decoractions);
  fields("_tileSize", _tileSize);
}

void PieceLevelView::Init(EndlessRunnerSettings& settings, RoadInstantiate& roadInstantiate) {
  _endlessRunnerSettings = &settings;
  _roadInstantiate.Reset(&roadInstantiate);
  _currentInteractableObjects.assign(_interactableObjects.size(), {});
  _currentGrid.assign(_interactableObjects.size(), std::string());
  for (auto& slot : _currentGrid) slot.reserve(16);
  // Each lane holds one pooled object at a time, moved under it at top speed.
  for (auto& lane : _interactableObjects)
    if (lane) lane->ReserveChildren(lane->ChildCount() + 1);
  // The drawn height replaces the configured one, as RoadView stacks tiles by it; without a sprite
  // the field's value stands.
  if (auto* renderer = GetObject().GetComponent<SpriteRenderer>(); renderer && renderer->GetSprite())
    _tileSize.y = renderer->WorldSize().y;
  const EndlessRunnerSkin& skin = settings.Model()._skin;
  if (skin._backgroundDecoration.empty()) return;
  EndlessRunnerStylesheet stylesheet(settings.Model());
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (auto& slot : _decoractions) {
    if (!slot) continue;
    const std::string& name = RandomHelper::Pick(skin._backgroundDecoration);
    helper.SetSprite(*this, stylesheet.Road() + name, slot.Get(), SetSpriteDisableMode::WholeObject);
  }
}

void PieceLevelView::SetupEmptyTile() { ResetPieces(); }

void PieceLevelView::ResetPieces() {
  RoadInstantiate* road = _roadInstantiate.Get();
  for (size_t i = 0; i < _currentInteractableObjects.size(); ++i) {
    EndlessRunnerWorldBehaviour* placed = _currentInteractableObjects[i].Get();
    _currentInteractableObjects[i].Reset();
    if (!placed) continue;
    placed->ResetAvoidable();
    if (road) road->ReleaseInteractableObject(_currentGrid[i], placed);
  }
  // Cleared only after the loop, because each release above finds its pool by the lane's key.
  for (auto& cell : _currentGrid) cell.clear();
}

void PieceLevelView::SetupRoadItems(const PickedPiece& piece, int row) {
  ResetPieces();
  RoadInstantiate* road = _roadInstantiate.Get();
  if (!piece.grid || !road) return;
  const int width = piece.grid->Width();
  for (size_t i = 0; i < _interactableObjects.size(); ++i) {
    // A mirrored piece is read from its far side: with a width of 3, lane 0 takes column 2 and
    // lane 2 takes column 0.
    const int column = piece.mirror ? width - 1 - static_cast<int>(i) : static_cast<int>(i);
    const std::string& cell = piece.grid->GetCell(column, row);
    // Kept before the object is asked for, since a free one is placed at once and its later
    // release needs this key.
    _currentGrid[i].assign(cell);
    if (cell.empty() || !_interactableObjects[i]) continue;
    road->InstantiateInteractableObject(cell, *_interactableObjects[i], [this, i](EndlessRunnerWorldBehaviour* made) {
      if (made) Place(i, made);
    });
  }
}

void PieceLevelView::Place(size_t lane, EndlessRunnerWorldBehaviour* made) {
  _currentInteractableObjects.at(lane).Reset(made);
  if (_endlessRunnerSettings) made->Setup(*_endlessRunnerSettings);
}

}  // namespace bw
