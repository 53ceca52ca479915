// The bridge's save record and the clear of its record once the controller holds the flag.
#include "production/bridge/BridgeModule.h"

#include "production/bridge/BridgeController.h"

namespace bw {

BW_REGISTER_TYPE(Asset, BridgeModule, "BridgeModule");
BW_REGISTER_TYPE(Asset, BridgeSettings, "BridgeSettings");

void BridgeSaveData::Fill(BridgeModule& context) {
  if (auto* controller = context.Controller()) _unlocked = controller->Unlocked();
}

BridgeModule::BridgeModule() = default;
BridgeModule::~BridgeModule() = default;

void BridgeModule::InitParts() {
  InitEachPart();
  // The flag lives in the controller now; the next read loads the file.
  Persistence()->Clear();
}

}  // namespace bw
