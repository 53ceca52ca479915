// The bar's button: the popup when a level can be bought, the time to the next unlock and a warning when not.
#include "seasons/view/SkipTierPanel.h"

#include "presentation/audio/GameAudioController.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/SkipTierView.h"

namespace bw {

BW_COMPONENT(SkipTierPanel, "SkipTierPanel");

void SkipTierPanel::Describe(Fields& f) {
  f.Required("_snapToUIObject", _snapToUIObject);
  f("_nonUnlockedSeasonRewardTierTooltip", _nonUnlockedSeasonRewardTierTooltip);
  f.Required("_button", _button);
  f.Action("ShowSkipTierScreen", [this] { ShowSkipTierScreen(); });
  f.Action("ShowCannotSkipTierFeedback", [this] { ShowCannotSkipTierFeedback(); });
}

void SkipTierPanel::Setup(std::shared_ptr<SeasonEvent> season, SkipTierView* skipTierView) {
  _season = std::move(season);
  _skipTier = _season ? &_season->GetSkipTier() : nullptr;
  _skipTierView.Reset(skipTierView);
}

void SkipTierPanel::Dispose() {
  _season.reset();
  _skipTier = nullptr;
}

void SkipTierPanel::UpdateSkipTierButtonEnabled() { SetButtonEnabled(_skipTier && _skipTier->CanSkipTier()); }

void SkipTierPanel::SetButtonEnabled(bool value) { _button->SetEnabled(value); }

void SkipTierPanel::SetButtonInteractable(bool value) {
  static_cast<Component&>(*_button).SetEnabled(value);
  if (auto* tooltip = _nonUnlockedSeasonRewardTierTooltip.Get()) tooltip->GetObject().SetActive(value);
}

void SkipTierPanel::ShowSkipTierScreen() {
  // An ended season keeps its bar readable while the screen closes, but sells nothing.
  if (!_season || _season->Ended()) return;
  if (auto* view = _skipTierView.Get()) view->Show(_season);
}

void SkipTierPanel::ShowCannotSkipTierFeedback() {
  if (!_season) return;
  if (auto* tooltip = _nonUnlockedSeasonRewardTierTooltip.Get()) tooltip->ShowForLimitedTime();
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayWarningSfx();
}

}  // namespace bw
