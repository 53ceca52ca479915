// The calendar's HUD icon: it hops and squashes, with its badge up, while a reward waits.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"
#include "presentation/motion/AutoRotate.h"

namespace bw {

class DailyRewardIcon : public UiBehaviour {
 public:
  void Describe(Fields& f) override {
    f("_dailyRewardIcon", _dailyRewardIcon);
    f("_notifyIcon", _notifyIcon);
  }
  void Animate();
  void Stop();
  bool IsAnimating() const { return static_cast<bool>(_tween); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Rest();
  Ref<Object> _dailyRewardIcon;
  Ref<NotifyIcon> _notifyIcon;
  TweenHandle _tween;
  float _originalPosY = 0;
};

}  // namespace bw
