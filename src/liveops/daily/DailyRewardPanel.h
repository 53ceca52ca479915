// One day of the daily-reward calendar: its rewards' widgets in their slots, the day number, and the taken,
// ready and waiting looks.
#pragma once
#include <functional>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "framework/assets/AssetsHelper.h"
#include "presentation/reward/RewardPanel.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"
#include "primitives/holders/Blocks.h"

namespace bw {

// Holds one calendar day's scene references, its look settings and the state of its widget loads.
// Setup fills the lists by reward index, the look calls may come before the widgets have arrived,
// and Dispose, which also runs on destruction, empties the lists again.
class IRewardController;

class DailyRewardPanel : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(const std::vector<IRewardController*>& rewards, int day);
  void SetTaken();
  void SetReadyToTake();
  void SetEnable();
  // Runs once every widget has arrived.
  void SetPanelsTaken(bool taken);
  void Dispose();
  // Also true for a day without rewards and after Dispose, when both sides are 0.
  bool PanelsSetup() const { return _panelsSetup == static_cast<int>(_rewardPanels.size()); }
  // Read back from the overlay, so a day without one reports false even after SetTaken.
  bool IsTaken() const { return _takenOverlay && _takenOverlay->ActiveSelf(); }
  const std::vector<Handle<RewardPanel>>& RewardPanels() const { return _rewardPanels; }

 protected:
  void Awake() override;
  void OnDestroy() override { Dispose(); }

 private:
  void SetLook(bool taken, bool ready);

  AssetRef<RewardViewModelStylesheet> _rewardViewModelStylesheet;
  std::vector<Ref<Object>> _rewardPanelSlots;
  std::vector<Ref<Image>> _backGlow;
  AssetRef<Sprite> _readyToObtainBackground;
  AssetRef<Sprite> _regularBackground;
  Ref<Object> _takenOverlay;
  Ref<LocalizedText> _dayParams;
  Ref<Image> _background;
  AssetRef<Material> _takenMaterial, _notTakenMaterial;
  Ref<Text> _text;
  Color _takenColor{0.55f, 0.5f, 0.45f, 1}, _notTakenColor{1, 1, 1, 1};
  Color _glowActiveColor{1, 0.89f, 0.48f, 1};

  std::vector<Handle<RewardPanel>> _rewardPanels;
  std::vector<OperationPtr> _operations;
  int _panelsSetup = 0;
  // Colours by _backGlow index as Awake found them, used to undo the ready glow.
  std::vector<Color> _glowBaseColor;
  // Holds at most one look, because SetPanelsTaken clears it before adding.
  std::vector<std::function<void()>> _onPanelsSetup;
};

}  // namespace bw
