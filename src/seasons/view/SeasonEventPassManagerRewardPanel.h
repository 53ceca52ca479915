// SeasonEventPassManagerRewardPanel: the season's exclusive manager in the pass's list; a tap opens the manager's
// own card.
#pragma once
#include "seasons/view/SeasonEventPassRewardPanel.h"

namespace bw {

class SeasonEventPassManagerRewardPanel : public SeasonEventPassRewardPanel {
 public:
  void Describe(Fields& f) override;
  void OnClick();
};

}  // namespace bw
