// One tier of the season's track: its number (from 0), its background and its free and premium rewards.
#pragma once
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/render/Image.h"
#include "engine/text/Text.h"
#include "seasons/view/PremiumSeasonRewardPanel.h"
#include "seasons/view/SeasonRewardPanel.h"

namespace bw {

// Holds the references that join a tier's two reward panels to its number and background. The
// panels keep the reward state, so this type has no reached flag of its own, and destroying it
// disposes both.
class SeasonRewardTier;

class SeasonRewardTierPanel : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(SeasonEventScreen& screen, std::shared_ptr<SeasonEvent> season, SeasonRewardTier& tier, int index);
  void SetHighlighted();
  void SetNotHighlighted();
  void Dispose();
  SeasonRewardPanel* FreeSeasonRewardPanel() const { return _freeSeasonRewardPanel.Get(); }
  PremiumSeasonRewardPanel* GetPremiumSeasonRewardPanel() const { return _premiumSeasonRewardPanel.Get(); }

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  Ref<PremiumSeasonRewardPanel> _premiumSeasonRewardPanel;
  Ref<SeasonRewardPanel> _freeSeasonRewardPanel;
  Ref<Text> _levelText;
  Ref<Image> _background;
  // One sprite for a reached tier and one for a tier not reached, both optional and put on
  // _background by the highlight calls.
  AssetRef<Sprite> _highlightedBackground, _nonHighlightedBackground;
};

}  // namespace bw
