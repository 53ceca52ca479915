// The UI input processing with its veto.
#include "presentation/input/BetterInputModule.h"

#include "engine/input/PointerEvents.h"

namespace bw {

// While enabled, puts its own processor in front of the UI events: the hook, if set, is asked
// first, and the default processing runs unless it returns false.
BW_COMPONENT(BetterInputModule, "BetterInputModule");

void BetterInputModule::OnEnable() {
  GetEngine().Service<PointerEvents>().SetProcessor(*this, [this](PointerEvents& events) {
    bool flag = true;
    if (_onProcess && !_onProcess(flag)) return;
    events.ProcessDefault();
  });
}

void BetterInputModule::OnDisable() { GetEngine().Service<PointerEvents>().ClearProcessor(); }

}  // namespace bw
