// NonUnlockedSeasonRewardTierTooltip: the time until the calendar opens the next tier, under the skip button. It
// stays up while the calendar, not the player's level, holds the player back, and a tap on the greyed skip button
// shows it for a moment otherwise.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/routines/Routine.h"
#include "engine/text/LocalizedText.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class SkipTier;

class NonUnlockedSeasonRewardTierTooltip : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(SkipTier& skipTier);
  void Dispose();
  void ShowForLimitedTime();
  bool Showing() const { return _showing; }
  bool HideScheduled() const { return _hideScheduled; }

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  bool PermanentCondition() const;
  void SetShowing(bool value);
  void UpdateTime();
  void TryShow();
  void Show(float time);
  void Hide();

  Ref<Object> _panel;
  Ref<LocalizedText> _text;
  float _showTime = 2.5f;
  SkipTier* _skipTier = nullptr;
  TweenHandle _currentTween;
  RoutineHandle _scheduledHide;
  bool _hideScheduled = false;
  bool _showing = false;
  RoutineHandle _updateTimeHandle;
  Subscription _canSkipTierChange;
};

}  // namespace bw
