// Creates the benchmark's objects of the chosen kind.
#include "framework/frameloop/UpdateBenchmark.h"

#include "engine/scene/Scene.h"

namespace bw {

// Fills the scene with counting objects, ticked either by their own engine callback or through the
// shared UpdateManager list.
BW_COMPONENT(Benchmark, "Benchmark");
BW_COMPONENT(UpdateBenchmark, "UpdateBenchmark");
BW_COMPONENT(UpdateManagerBenchmark, "UpdateManagerBenchmark");

void Benchmark::Start() {
  // The kind is fixed for the whole run; a count of zero or less creates nothing.
  for (int n = 0; n < _objects; ++n) {
    if (_type == Type::PerObjectUpdate) {
      GetScene().CreateObject("UpdateBenchmark")->AddComponent<UpdateBenchmark>();
    } else if (_type == Type::UpdateManager) {
      GetScene().CreateObject("UpdateManager")->AddComponent<UpdateManagerBenchmark>();
    }
  }
}

}  // namespace bw
