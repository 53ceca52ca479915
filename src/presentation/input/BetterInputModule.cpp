// The UI input processing with its veto.
#include "presentation/input/BetterInputModule.h"

#include "engine/input/PointerEvents.h"

namespace bw {

BW_COMPONENT(BetterInputModule, "BetterInputModule");

void BetterInputModule::OnEnable() {
  PointerEvents::Of(GetEngine()).SetProcessor(*this, [this](PointerEvents& events) {
    bool flag = true;
    if (_onProcess && !_onProcess(flag)) return;
    events.ProcessDefault();
  });
}

void BetterInputModule::OnDisable() { PointerEvents::Of(GetEngine()).ClearProcessor(); }

}  // namespace bw
