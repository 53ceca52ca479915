// One road tile: a lane anchor for each object it may carry, roadside decorations, and the row of a piece it was
// last laid with.
#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/behaviours/Behaviours.h"
#include "runner/RoadStates.h"

namespace bw {

class RoadInstantiate;
class EndlessRunnerSettings;
class EndlessRunnerWorldBehaviour;

class PieceLevelView : public WorldBehaviour, public IRoadTile {
 public:
  void Describe(Fields& fields) override;
  void Init(EndlessRunnerSettings& settings, RoadInstantiate& roadInstantiate);
  void SetupEmptyTile() override;
  void SetupRoadItems(const PickedPiece& piece, int row) override;
  void ResetPieces();
  glm::vec2 TileSize() const { return _tileSize; }
  // What the tile carries now, by lane; empty handles for empty cells.
  const std::vector<Handle<EndlessRunnerWorldBehaviour>>& Objects() const { return _currentInteractableObjects; }
  const std::vector<std::string>& Row() const { return _currentGrid; }

 private:
  void Place(size_t lane, EndlessRunnerWorldBehaviour* made);
  std::vector<Ref<Object>> _interactableObjects;
  std::vector<Ref<SpriteRenderer>> _decoractions;
  glm::vec2 _tileSize{11, 4};
  Handle<RoadInstantiate> _roadInstantiate;
  std::vector<std::string> _currentGrid;
  std::vector<Handle<EndlessRunnerWorldBehaviour>> _currentInteractableObjects;
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;
};

}  // namespace bw
