// DealRewardPanel: one reward line of the deal popup. Its text carries the reward's amount as the deal pays it
// now; reward kinds defined above the deals (a time jump, a manager's tokens) plug in their amount and their info.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/text/LocalizedText.h"
#include "primitives/holders/Blocks.h"

namespace bw {

class DealScreen;

class DealRewardPanel : public Component {
 public:
  void Describe(Fields& fields) override;
  // A null reward leaves the template's text as it stands.
  void Setup(DealScreen& screen, IReward* reward);
  // Bound to the panel's button: a manager's line opens that manager.
  void ShowManagerInfo();
  IReward* Reward() const { return _reward; }
  DealScreen* Screen() const { return _screen; }

  // The VALUE text of one reward kind, or nothing when the reward is of another kind.
  using ValueText = std::function<std::optional<std::string>(IReward&)>;
  static bool AddValueText(ValueText text);
  static std::optional<std::string> ValueTextOf(IReward& reward);
  // Raised by a tapped line; the feature that defines the reward answers if it is its kind.
  static Event<IReward&>& OnShowInfo(Engine& engine) { return engine.ClassEvent<DealRewardPanel, IReward&>(); }

 private:
  static std::vector<ValueText>& ValueTexts();

  Ref<LocalizedText> _descriptionTextLocalization;
  IReward* _reward = nullptr;     // the deal asset's, which outlives every popup
  DealScreen* _screen = nullptr;  // the popup the panel is part of
};

}  // namespace bw
