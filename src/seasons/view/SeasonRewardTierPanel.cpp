// A tier's looks, passed on to its two rewards.
#include "seasons/view/SeasonRewardTierPanel.h"

#include "seasons/domain/SeasonEvent.h"

namespace bw {

// Hands one tier's setup, highlight and disposal to its premium and free reward panels, so that
// both change together. The tier itself keeps only its number and background. Setup comes before
// either highlight call, as it gives both panels their rewards.
BW_COMPONENT(SeasonRewardTierPanel, "SeasonRewardTierPanel");

void SeasonRewardTierPanel::Describe(Fields& f) {
  f.Required("_premiumSeasonRewardPanel", _premiumSeasonRewardPanel);
  f.Required("_freeSeasonRewardPanel", _freeSeasonRewardPanel);
  f("_levelText", _levelText);
  f("_background", _background);
  f("_highlightedBackground", _highlightedBackground);
  f("_nonHighlightedBackground", _nonHighlightedBackground);
}

void SeasonRewardTierPanel::Setup(SeasonEventScreen& screen, std::shared_ptr<SeasonEvent> season,
                                  SeasonRewardTier& tier, int index) {
  // The premium panel gets a copy of the season pointer and the free one the moved original.
  // Moving it in the first call would leave the second panel without a season.
  _premiumSeasonRewardPanel->Setup(screen, season, tier.PremiumReward(), index);
  _premiumSeasonRewardPanel->SetSeasonPass();
  _freeSeasonRewardPanel->Setup(screen, std::move(season), tier.FreeReward(), index);
  // Tiers read from 0, as the tooltip that names a tier does.
  if (_levelText) _levelText->SetText(std::to_string(index));
}

void SeasonRewardTierPanel::SetHighlighted() {
  // With no sprite set for a look, the background keeps the one it has.
  if (_background)
    if (auto* sprite = _highlightedBackground.Get()) _background->SetSprite(sprite);
  _premiumSeasonRewardPanel->SetHighlighted();
  _freeSeasonRewardPanel->SetHighlighted();
}

void SeasonRewardTierPanel::SetNotHighlighted() {
  if (_background)
    if (auto* sprite = _nonHighlightedBackground.Get()) _background->SetSprite(sprite);
  _premiumSeasonRewardPanel->SetNotHighlighted();
  _freeSeasonRewardPanel->SetNotHighlighted();
}

void SeasonRewardTierPanel::Dispose() {
  // Also runs on destruction, when a child panel may already be gone, so both are checked here
  // although they are required fields.
  if (auto* premium = _premiumSeasonRewardPanel.Get()) premium->Dispose();
  if (auto* free = _freeSeasonRewardPanel.Get()) free->Dispose();
}

}  // namespace bw
