// The bridge module's one-frame set-up and initialisation, its stop and clear, and the save record.
#include "production/bridge/BridgeModule.h"

#include "production/bridge/BridgeController.h"

namespace bw {

BW_REGISTER_TYPE(Asset, BridgeModule, "BridgeModule");
BW_REGISTER_TYPE(Asset, BridgeSettings, "BridgeSettings");

void BridgeSaveData::Fill(BridgeModule& context) {
  if (auto* controller = context.Controller()) _unlocked = controller->Unlocked();
}

BridgeModule::BridgeModule() = default;

BridgeModule::~BridgeModule() {
  if (_persistence) _persistence->Dispose();
}

void BridgeModule::RunSetup(Callback callback) {
  if (auto* settings = Settings()) {
    _persistence = std::make_unique<BridgePersistenceManager>(*this, *settings);
    _controller = std::make_unique<BridgeController>(*this);
  }
  CallNextFrame(std::move(callback));
}

void BridgeModule::RunInit(Callback callback) {
  if (_controller) _controller->Init();
  // The flag lives in the controller now; the next read loads the file.
  if (_persistence) _persistence->Clear();
  CallNextFrame(std::move(callback));
}

void BridgeModule::Stop() {
  Module::Stop();
  if (_persistence) _persistence->Dispose();
}

void BridgeModule::Clear() {
  Module::Clear();
  _controller.reset();
  _persistence.reset();
}

}  // namespace bw
