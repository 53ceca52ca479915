// How rewards of managers read wherever a reward is shown: a random manager of a rarity, fixed tokens for a named
// manager, and a number of content packs. Each answer comes from the reward controller passed in; the classes
// hold only their authored keys.
#pragma once
#include <string>

#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class RandomManagerFromRarityViewModel : public IRewardViewModel {
 public:
  void Describe(Fields& f) override {
    f("_iconDisplayKey", _iconDisplayKey);
    f("_panelKey", _panelKey);
  }
  // Before a manager has been drawn the title names the rarity's mystery card.
  std::string GetTitleKey(IRewardController& reward) override;
  std::string GetPreviewIconKey(IRewardController& reward) override;
  std::string GetSelectedRewardIconKey(IRewardController& reward) override;
  std::string GetDescription(IRewardController& reward) override;
  double GetAmount(IRewardController& reward) override;
  std::string GetAmountText(IRewardController& reward) override;
  std::string GetFormattedAmountText(IRewardController& reward) override;
  Color GetColor(IRewardController& reward) override;
  std::string GetIconDisplayKey(IRewardController& reward) override;
  std::string GetPanelKey(IRewardController&) override { return _panelKey; }

  std::string _iconDisplayKey;
  std::string _panelKey;
};

class ManagerContentPackRewardViewModel : public IRewardViewModel {
 public:
  void Describe(Fields& f) override { f("_panelKey", _panelKey); }
  std::string GetTitleKey(IRewardController& reward) override;
  std::string GetPreviewIconKey(IRewardController& reward) override { return GetSelectedRewardIconKey(reward); }
  std::string GetSelectedRewardIconKey(IRewardController& reward) override;
  std::string GetDescription(IRewardController& reward) override;
  double GetAmount(IRewardController& reward) override;
  std::string GetAmountText(IRewardController& reward) override;
  std::string GetFormattedAmountText(IRewardController& reward) override;
  Color GetColor(IRewardController& reward) override;
  std::string GetIconDisplayKey(IRewardController& reward) override;
  std::string GetPanelKey(IRewardController&) override { return _panelKey; }

  std::string _panelKey;
};

// Shows one manager's tokens; a reward naming several managers is refused, as no single title or picture fits it.
class ManagerTokensRewardViewModel : public IRewardViewModel {
 public:
  void Describe(Fields& f) override {
    f("_iconDisplayKey", _iconDisplayKey);
    f("_panelKey", _panelKey);
  }
  std::string GetTitleKey(IRewardController& reward) override;
  std::string GetPreviewIconKey(IRewardController& reward) override { return GetSelectedRewardIconKey(reward); }
  std::string GetSelectedRewardIconKey(IRewardController& reward) override;
  std::string GetDescription(IRewardController& reward) override;
  double GetAmount(IRewardController& reward) override;
  std::string GetAmountText(IRewardController& reward) override;
  std::string GetFormattedAmountText(IRewardController& reward) override;
  Color GetColor(IRewardController& reward) override;
  std::string GetIconDisplayKey(IRewardController& reward) override;
  std::string GetPanelKey(IRewardController&) override { return _panelKey; }

  std::string _iconDisplayKey;
  std::string _panelKey;
};

}  // namespace bw
