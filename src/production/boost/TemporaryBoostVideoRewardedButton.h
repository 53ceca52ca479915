// The boost's HUD button, which counts the running boost down.
#pragma once
#include <string>

#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/frameloop/UpdateManager.h"
#include "production/boost/TemporaryBoostModule.h"

namespace bw {

// The HUD button: its slider counts the boost down; its glow and bar show while one runs, its resting label and
// shine while none does.
class TemporaryBoostVideoRewardedButton : public SerializedUiBehaviour, public IUpdatable {
 public:
  void Describe(Fields& f) override;
  void OnUpdate() override;
  std::string Name() const override { return GetObject().Name() + ".TemporaryBoostVideoRewardedButton"; }
  void SetParts(TemporaryBoostModule* boost, Slider* slider, Text* timeText, Object* activeEffect, Object* shine) {
    _temporaryBoostModule.Set(boost);
    _remainingTimeSlider.Set(slider);
    _remainingTimeText.Set(timeText);
    _activeEffect.Set(activeEffect);
    _shineEffect.Set(shine);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Setup();
  void RefreshActiveState();
  AssetRef<TemporaryBoostModule> _temporaryBoostModule;
  Ref<Slider> _remainingTimeSlider;
  // The time left in words beside the bar; optional.
  Ref<Text> _remainingTimeText;
  Ref<Object> _activeEffect;
  Ref<Object> _shineEffect;
  Subscription _initialize, _boostChange;
};

}  // namespace bw
