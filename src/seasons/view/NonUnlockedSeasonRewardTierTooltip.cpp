// The unlock tooltip's three states: hidden, up for as long as the calendar holds the player back, and up for a
// moment after a tap on the greyed skip button.
#include "seasons/view/NonUnlockedSeasonRewardTierTooltip.h"

#include "framework/format/BigNumbersHelper.h"
#include "seasons/domain/SkipTier.h"

namespace bw {

// The panel is hidden by scaling it to zero instead of switching it off. Setup binds it to a
// SkipTier and picks the opening state without a tween; after that the tier's change event goes
// through TryShow and a tap through ShowForLimitedTime, and both end in Show or Hide. _showing
// keeps the time routine running, and _hideScheduled marks a showing that will end by itself. The
// SkipTier is kept as a plain pointer, so it must stay alive until Dispose or the next Setup.
BW_COMPONENT(NonUnlockedSeasonRewardTierTooltip, "NonUnlockedSeasonRewardTierTooltip");

void NonUnlockedSeasonRewardTierTooltip::Describe(Fields& f) {
  f.Required("_panel", _panel);
  f.Required("_text", _text);
  f("_showTime", _showTime);
}

bool NonUnlockedSeasonRewardTierTooltip::PermanentCondition() const {
  return _skipTier && !_skipTier->CanSkipTier() && _skipTier->CurrentTierWillRaiseWhenNewTierUnlocks();
}

void NonUnlockedSeasonRewardTierTooltip::Setup(SkipTier& skipTier) {
  Dispose();
  _skipTier = &skipTier;
  const bool permanent = PermanentCondition();
  _panel->SetLocalScale(glm::vec2(permanent ? 1.f : 0.f));
  _panel->SetActive(true);
  SetShowing(permanent);
  _canSkipTierChange = skipTier.OnCanSkipTierChange.Subscribe(*this, [this] { TryShow(); });
}

// Starts or stops the time routine together with the flag; an unchanged value returns early, so a
// second routine is not started.
void NonUnlockedSeasonRewardTierTooltip::SetShowing(bool value) {
  if (_showing == value) return;
  _showing = value;
  if (!value) {
    _updateTimeHandle.Stop();
    return;
  }
  UpdateTime();
  _updateTimeHandle = GetEngine().Service<Routines>().Every(
      *this, 0.1, [this] { UpdateTime(); }, TimeKind::Real);
}

void NonUnlockedSeasonRewardTierTooltip::UpdateTime() {
  if (!_skipTier || !_text) return;
  // A wait that has already run out is shown as zero, not as a negative time.
  const double seconds = std::max(0.f, _skipTier->TimeToCanSkipTier());
  _text->SetParameter("TIME", BigNumbersHelper::FormatAsTime(seconds, true, "{0:0.#}", "s", "m", "h", "d"));
}

void NonUnlockedSeasonRewardTierTooltip::TryShow() {
  if (PermanentCondition())
    Show(0);
  else
    Hide();
}

void NonUnlockedSeasonRewardTierTooltip::ShowForLimitedTime() {
  // A tooltip that stays up anyway is left as it is; a second tap during a short showing starts its time again.
  if (!_showing || _hideScheduled) Show(_showTime);
}

// A time of 0 leaves the tooltip up until TryShow hides it; a positive time starts counting once
// the panel has finished growing.
void NonUnlockedSeasonRewardTierTooltip::Show(float time) {
  if (_currentTween.IsActive() || _hideScheduled || _showing) {
    _scheduledHide.Stop();
    _hideScheduled = false;
    SetShowing(false);
    _currentTween.Kill(true);
    // Completing the old tween can run its callback, which may schedule a hide of its own, so the
    // hide is stopped a second time.
    _scheduledHide.Stop();
    _hideScheduled = false;
  }
  SetShowing(true);
  _currentTween =
      GetEngine().Service<Tweens>().Scale(*_panel, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete([this, time] {
        _currentTween = {};
        if (time <= 0) return;
        _hideScheduled = true;
        _scheduledHide = GetEngine().Service<Routines>().Delay(
            *this, time, [this] { Hide(); }, TimeKind::Real);
      });
}

// _showing stays true until the shrink has finished, so the time keeps updating while the panel
// can still be seen.
void NonUnlockedSeasonRewardTierTooltip::Hide() {
  if (!_showing) return;
  _scheduledHide.Stop();
  _hideScheduled = false;
  _currentTween.Kill();
  _currentTween = GetEngine().Service<Tweens>().Scale(*_panel, 0.f, 0.3f).SetEase(Ease::InBack).OnComplete([this] {
    _currentTween = {};
    SetShowing(false);
  });
}

void NonUnlockedSeasonRewardTierTooltip::Dispose() {
  _currentTween.Kill();
  _currentTween = {};
  _scheduledHide.Stop();
  _hideScheduled = false;
  _updateTimeHandle.Stop();
  _showing = false;
  _canSkipTierChange.Remove();
  _skipTier = nullptr;
}

}  // namespace bw
