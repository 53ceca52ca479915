// The wheel's HUD button: a small wheel that turns now and then and a "free" badge while free spins are left.
#pragma once
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"
#include "liveops/spinwheel/SpinWheelModule.h"

namespace bw {

class SpinWheelButton : public SerializedUiBehaviour {
 public:
  void Describe(Fields& f) override {
    f("_wheel", _wheel);
    f.Required("_spinWheelModule", _spinWheelModule);
    f("_freePanel", _freePanel);
  }
  bool Looping() const { return static_cast<bool>(_tween); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void UpdateBadge();
  void StartLoop();
  void StopLoop();

  Ref<Object> _wheel;
  AssetRef<SpinWheelModule> _spinWheelModule;
  Ref<Object> _freePanel;
  TweenHandle _tween;
  Subscription _initialize, _freeSpin, _refill;
};

}  // namespace bw
