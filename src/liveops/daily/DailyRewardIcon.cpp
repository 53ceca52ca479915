// The icon's looping hop: a jump and a squash running side by side, 1.68 s a cycle.
#include "liveops/daily/DailyRewardIcon.h"

#include "engine/scene/Object.h"

namespace bw {

// Plays an endless hop on the icon and returns it to rest when stopped or disabled. OnEnable notes
// the rest height, Animate builds its sequences from it, and Rest undoes them; a set _tween makes
// a second Animate do nothing.
BW_COMPONENT(DailyRewardIcon, "DailyRewardIcon");

void DailyRewardIcon::OnEnable() {
  if (_dailyRewardIcon) _originalPosY = _dailyRewardIcon->AnchoredPosition().y;
}

void DailyRewardIcon::Animate() {
  if (_tween || !GetObject().ActiveInHierarchy() || !_dailyRewardIcon) return;
  Object& icon = *_dailyRewardIcon;
  auto& tweens = GetEngine().Service<Tweens>();
  // Starts in the pose the squash ends in, so the loop restarts without a snap.
  icon.SetLocalScale({1.1f, 0.8f});
  const float x = icon.AnchoredPosition().x;
  auto& jump = tweens.NewSequence();
  // The steps 0.4 + 0.18 + 0.3 + 0.8 equal the squash's 0.5 + 1.18; changing one side alone would
  // leave it idle while the other finishes.
  jump.AppendInterval(0.4f);
  jump.Append(tweens.AnchorMove(icon, {x, _originalPosY + 32}, 0.18f).SetEase(Ease::InOutQuad));
  jump.Append(tweens.AnchorMove(icon, {x, _originalPosY}, 0.3f).SetEase(Ease::InOutQuad));
  jump.AppendInterval(0.8f);
  auto& squash = tweens.NewSequence();
  squash.Append(tweens.Scale(icon, {0.95f, 1.1f}, 0.5f).SetEase(Ease::InOutSine));
  squash.Append(tweens.Scale(icon, {1.1f, 0.8f}, 1.18f).SetEase(Ease::InOutSine));
  auto& cycle = tweens.NewSequence(*this);
  cycle.Append(jump);
  cycle.Join(squash);
  cycle.SetLoops(-1, LoopType::Restart);
  _tween = cycle;
  if (_notifyIcon) _notifyIcon->GetObject().SetActive(true);
}

void DailyRewardIcon::Rest() {
  _tween.Kill();
  _tween.Reset();
  if (!_dailyRewardIcon) return;
  _dailyRewardIcon->SetAnchoredPosition({_dailyRewardIcon->AnchoredPosition().x, _originalPosY});
  _dailyRewardIcon->SetLocalScale({1, 1});
}

void DailyRewardIcon::Stop() {
  Rest();
  if (_notifyIcon) _notifyIcon->GetObject().SetActive(false);
}

void DailyRewardIcon::OnDisable() {
  // Resting here keeps the next OnEnable from recording a mid-hop height, up to 32 too high, as
  // the rest height. The badge is left as it was.
  if (_tween) Rest();
}

}  // namespace bw
