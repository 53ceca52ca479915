// The bridge-unlocked condition and its controller.
#include "production/bridge/BridgeUnlockedCondition.h"

#include "production/bridge/BridgeController.h"

namespace bw {

// Turns the bridge's unlock into a completed condition by moving a progress value from 0 to 1.
// Start waits for the module's initialisation, Init reads the flag or subscribes to the unlock,
// and both end in Check, which raises OnComplete once until Reset.
BW_REGISTER_TYPE(ICondition, BridgeUnlockedCondition, "BridgeUnlockedCondition");

std::unique_ptr<IConditionController> BridgeUnlockedCondition::GetController() {
  return std::make_unique<BridgeUnlockedConditionController>(*this);
}

bool BridgeUnlockedConditionController::Start() {
  auto* module = _condition.GetBridgeModule();
  // Drops the wait of an earlier Start, so a repeated call does not leave two of them.
  _initialize.Remove();
  if (module) module->WhenInitialized(*this, _initialize, [this] { Init(); });
  return Check();
}

void BridgeUnlockedConditionController::Init() {
  auto* module = _condition.GetBridgeModule();
  auto* controller = module ? module->Controller() : nullptr;
  if (!controller) return;
  _unlock.Remove();
  if (controller->Unlocked()) {
    _progress = 1;
  } else {
    _unlock = controller->OnUnlock.Subscribe(*this, [this] {
      _unlock.Remove();
      _progress = 1;
      Check();
    });
  }
  Check();
}

bool BridgeUnlockedConditionController::Check() {
  if (_completed) return true;
  if (!(_completeValue <= _progress)) return false;
  // Set before the raise, so a listener that calls Check again gets true without a second raise.
  _completed = true;
  RaiseAndSurvive(OnComplete);
  return true;
}

void BridgeUnlockedConditionController::Stop() {
  _initialize.Remove();
  _unlock.Remove();
}

void BridgeUnlockedConditionController::Reset() {
  _completeValue = 1;
  _progress = 0;
  _completed = false;
}

void BridgeUnlockedConditionController::Dispose() {
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  Stop();
}

}  // namespace bw
