// Steers a ride as a player would: looks at the rows just ahead and swipes round roadworks and over crates.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <vector>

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

// What steering sees of one lane ahead of the carrier, in world units along the road.
struct LaneAhead {
  float wall = 1e9f;   // the nearest place a jump does not clear: roadworks, or a crate whose landing is taken
  float crate = 1e9f;  // the nearest crate still ahead
  bool entry = true;   // nothing stands where the carrier would come into the lane
};

// Looks a few rows ahead in every lane and swipes at most once a frame: round what no jump clears, choosing the lane
// that stays open longest (through the middle when it is open long enough to cross), and over a crate once it is
// near and its landing is free.
inline void SteerRunner(Engine& engine) {
  constexpr float kBehind = -1.2f, kHorizon = 16, kJumpFrom = 1.5f, kJumpTo = 2.8f;
  EndlessRunnerController* c = RunnerController(engine);
  CarrierJump* jump = c ? c->Carrier() : nullptr;
  auto roads = engine.FindAll("Street");
  auto steering = engine.FindAll("Steering");
  if (!jump || roads.empty() || steering.empty()) return;
  auto* road = roads[0]->GetComponent<RoadView>();
  auto* swipe = steering[0]->GetComponent<SwipeInput>();
  auto* movement = jump->GetObject().GetComponent<CarrierMovement>();
  if (!road || !swipe || !movement) return;
  const float y = jump->GetObject().Position().y;
  // Every obstacle ahead, by lane: its distance, and whether a jump clears it.
  struct Obstacle {
    float ahead;
    bool big;
  };
  std::vector<Obstacle> obstacles[3];
  for (const auto& handle : road->Tiles()) {
    PieceLevelView* tile = handle.Get();
    if (!tile) continue;
    const float ahead = tile->GetObject().Position().y - y;
    if (ahead < kBehind || ahead > kHorizon) continue;
    for (size_t lane = 0; lane < 3 && lane < tile->Row().size(); ++lane) {
      const std::string& cell = tile->Row()[lane];
      if (cell == kBigHazardCell || cell == kHazardCell) obstacles[lane].push_back({ahead, cell == kBigHazardCell});
    }
  }
  const float landing = jump->JumpDistance() + 1.0f;
  LaneAhead lanes[3];
  for (int lane = 0; lane < 3; ++lane) {
    auto& list = obstacles[lane];
    std::sort(list.begin(), list.end(), [](const Obstacle& a, const Obstacle& b) { return a.ahead < b.ahead; });
    for (size_t i = 0; i < list.size(); ++i) {
      const Obstacle& o = list[i];
      if (o.ahead > -0.8f && o.ahead < kJumpFrom + 1.0f) lanes[lane].entry = false;
      if (!o.big && o.ahead > 0 && lanes[lane].crate > o.ahead) lanes[lane].crate = o.ahead;
      const bool landsOnNext = i + 1 < list.size() && list[i + 1].ahead - o.ahead < landing;
      if ((o.big || landsOnNext) && lanes[lane].wall > o.ahead && o.ahead > kBehind) lanes[lane].wall = o.ahead;
    }
  }
  const int lane = movement->TargetLane();
  if (!jump->IsJumping() && lanes[lane].crate >= kJumpFrom && lanes[lane].crate <= kJumpTo &&
      lanes[lane].wall > lanes[lane].crate)
    swipe->SwipeUp();
  if (movement->CurrentLane() != movement->TargetLane()) return;
  // A wall this near needs a lane change now: the change itself takes about a crate's length at top speed.
  constexpr float kDanger = 9;
  if (lanes[lane].wall > kDanger) return;
  int best = lane;
  float bestWall = lanes[lane].wall;
  for (int other = 0; other < 3; ++other) {
    if (other == lane) continue;
    const int step = other < lane ? lane - 1 : lane + 1;
    // The lane passed on the way must be open until the carrier has crossed it.
    if (!lanes[step].entry || lanes[step].wall < 4 * static_cast<float>(std::abs(other - lane))) continue;
    const float wall = lanes[other].wall - (step == other ? 0 : 2.0f);
    if (wall > bestWall) {
      best = other;
      bestWall = wall;
    }
  }
  if (best < lane)
    swipe->SwipeLeft();
  else if (best > lane)
    swipe->SwipeRight();
}

}  // namespace bw::bench
