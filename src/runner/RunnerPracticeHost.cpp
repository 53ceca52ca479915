// Leaving the practice run.
#include "runner/RunnerPracticeHost.h"

#include "engine/scene/Engine.h"

namespace bw {

void RunnerPracticeHost::Leave() {
  if (_engine) _engine->LoadScene("FirstScene", SceneLoadMode::Single);
}

}  // namespace bw
