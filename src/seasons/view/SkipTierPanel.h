// SkipTierPanel: the skip-tier bar that rides on the track at the last tier reached. Its button opens the skip-tier
// popup while a level can be bought, and a tap on it greyed shows for a moment when the calendar opens the next tier.
#pragma once
#include <memory>

#include "presentation/buttons/Button.h"
#include "seasons/view/NonUnlockedSeasonRewardTierTooltip.h"
#include "seasons/view/SnapToUIObject.h"

namespace bw {

class SeasonEvent;
class SkipTier;
class SkipTierView;

class SkipTierPanel : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(std::shared_ptr<SeasonEvent> season, SkipTierView* skipTierView);
  void Dispose();
  void UpdateSkipTierButtonEnabled();
  void SetButtonEnabled(bool value);
  // Off while the track slides the bar: no touches reach the button and the tooltip is put away.
  void SetButtonInteractable(bool value);
  void ShowSkipTierScreen();
  void ShowCannotSkipTierFeedback();
  SnapToUIObject& GetSnapToUIObject() const { return *_snapToUIObject; }
  presentation::Button& GetButton() const { return *_button; }

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  Ref<SnapToUIObject> _snapToUIObject;
  Ref<NonUnlockedSeasonRewardTierTooltip> _nonUnlockedSeasonRewardTierTooltip;
  Ref<presentation::Button> _button;
  Handle<SkipTierView> _skipTierView;
  SkipTier* _skipTier = nullptr;
  std::shared_ptr<SeasonEvent> _season;
};

}  // namespace bw
