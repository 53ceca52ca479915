// Steers a ride as a player would: looks at the rows just ahead and swipes round roadworks and over crates.
#pragma once
#include "engine/scene/Engine.h"
#include "presentation/input/SwipeInput.h"
#include "runner/CarrierJump.h"
#include "runner/CarrierMovement.h"
#include "runner/EndlessRunnerController.h"
#include "runner/EndlessRunnerGrid.h"
#include "runner/EndlessRunnerInstaller.h"
#include "runner/PieceLevelView.h"
#include "runner/RoadView.h"

namespace bw::bench {

// The runner's game in the scene, once it has set up.
inline EndlessRunnerController* RunnerController(Engine& engine) {
  auto found = engine.FindAll("Installer");
  if (found.size() != 1) return nullptr;
  auto* installer = found[0]->GetComponent<EndlessRunnerInstaller>();
  return installer && installer->Settings() ? installer->Settings()->Controller() : nullptr;
}

// One look ahead, at most one swipe; nothing while the carrier is still changing lanes. A crate is jumped once it is
// near: the landing, a jump's length on, must be clear of it, or the crate counts as unavoidable.
inline void SteerRunner(Engine& engine) {
  EndlessRunnerController* c = RunnerController(engine);
  CarrierJump* jump = c ? c->Carrier() : nullptr;
  auto roads = engine.FindAll("Street");
  auto steering = engine.FindAll("Steering");
  if (!jump || roads.empty() || steering.empty()) return;
  auto* road = roads[0]->GetComponent<RoadView>();
  auto* swipe = steering[0]->GetComponent<SwipeInput>();
  auto* movement = jump->GetObject().GetComponent<CarrierMovement>();
  if (!road || !swipe || !movement || movement->CurrentLane() != movement->TargetLane()) return;
  const float y = jump->GetObject().Position().y;
  int blocked[3] = {0, 0, 0};
  for (const auto& handle : road->Tiles()) {
    PieceLevelView* tile = handle.Get();
    if (!tile) continue;
    const float ahead = tile->GetObject().Position().y - y;
    if (ahead < -1.2f || ahead > 6.5f) continue;
    for (size_t lane = 0; lane < 3 && lane < tile->Row().size(); ++lane) {
      const std::string& cell = tile->Row()[lane];
      if (cell == kBigHazardCell)
        blocked[lane] = 2;
      else if (cell == kHazardCell && ahead > 1.5f && ahead < 2.8f && !blocked[lane])
        blocked[lane] = 1;
    }
  }
  const int lane = movement->CurrentLane();
  if (blocked[lane] == 2) {
    if (lane > 0 && blocked[lane - 1] != 2)
      swipe->SwipeLeft();
    else if (lane < 2 && blocked[lane + 1] != 2)
      swipe->SwipeRight();
  } else if (blocked[lane] == 1 && !jump->IsJumping()) {
    swipe->SwipeUp();
  }
}

}  // namespace bw::bench
