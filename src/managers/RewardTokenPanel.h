// One line of a chest's summary: a manager's portrait on its rarity's small card, with "+N" tokens. Its owner
// reuses it for another card of the same rarity; a new set-up lets go of the portrait it showed before.
#pragma once
#include <functional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/text/Text.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class GeneratorManagerModel;
class ManagerTokensRewardAmount;

class RewardTokenPanel : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  // onComplete runs once the portrait's load has ended, loaded or not.
  void Setup(const GeneratorManagerModel& manager, int amount, std::function<void()> onComplete);
  void Setup(const ManagerTokensRewardAmount& amount, std::function<void()> onComplete);
  void SetValue(int value);
  void Clear();
  void Dispose();
  const GeneratorManagerModel* Manager() const { return _manager; }

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  std::vector<Ref<Image>> _managerBackgroundPanels;
  Ref<Image> _managerPicture;
  Ref<Text> _rewardTokensText;
  OperationPtr _pictureLoad;
  const GeneratorManagerModel* _manager = nullptr;
};

}  // namespace bw
