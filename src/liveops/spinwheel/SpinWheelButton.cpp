// The badge follows the free spins; the small wheel turns three times every few seconds while any are left.
#include "liveops/spinwheel/SpinWheelButton.h"

namespace bw {

BW_COMPONENT(SpinWheelButton, "SpinWheelButton");

void SpinWheelButton::Start() {
  auto* module = _spinWheelModule.Get();
  if (!module) return;
  // Out of sight until the wheel opens to the player.
  if (!module->IsInitialized()) GetObject().SetActive(false);
  module->WhenInitialized(*this, _initialize, [this] {
    GetObject().SetActive(true);
    Initialize();
  });
}

void SpinWheelButton::Initialize() {
  UpdateBadge();
  auto* controller = _spinWheelModule->Controller();
  if (!controller) return;
  _freeSpin = controller->OnFreeSpin.Subscribe(*this, [this](SpinWheelSector&) { UpdateBadge(); });
  _refill = controller->OnRefillFreeSpins.Subscribe(*this, [this] { UpdateBadge(); });
}

void SpinWheelButton::UpdateBadge() {
  auto* controller = _spinWheelModule ? _spinWheelModule->Controller() : nullptr;
  const bool free = controller && controller->CanUseFreeSpin();
  if (_freePanel) _freePanel->SetActive(free);
  free ? StartLoop() : StopLoop();
}

void SpinWheelButton::StartLoop() {
  if (_tween || !_wheel) return;
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(*this);
  sequence.Append(tweens.LocalRotate(*_wheel, 1080, 3, RotateMode::FastBeyond360));
  sequence.AppendInterval(2.4f);
  sequence.SetLoops(-1);
  _tween = sequence;
}

void SpinWheelButton::StopLoop() {
  _tween.Kill();
  _tween.Reset();
  if (_wheel) _wheel->SetLocalRotation(0);
}

void SpinWheelButton::OnDestroy() {
  _initialize.Remove();
  _freeSpin.Remove();
  _refill.Remove();
  StopLoop();
}

}  // namespace bw
