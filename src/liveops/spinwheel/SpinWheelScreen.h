// The wheel popup: eight sector panels on a wheel that turns to the prize, the free spin (an ad) and the paid
// spin (tickets), the free spins left, the countdown to the next set, and the weekday's skin; the prize is shown
// by the shared reward popup, and a set that changes while it is open fades in.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "liveops/spinwheel/SpinWheelSectorPanel.h"
#include "liveops/spinwheel/SpinWheelStylesheet.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class SpinWheelController;
class SpinWheelView;
class SpinWheelSet;

class SpinWheelScreen : public PopupScreen {
 public:
  static constexpr const char* AdKey = "spinWheel";
  static constexpr float kSpinDuration = 3;
  static Event<IPrice&>& OnPaidSpin(Engine& engine);
  static Event<std::string, std::string>& OnCanWatchAd(Engine& engine);
  // The template of a sector of the rarity.
  static std::string SectorAddress(const ISpinWheelRarity* rarity);

  void Describe(Fields& f) override;
  void Setup(SpinWheelView& context);
  bool Show() override;
  void Hide() override;
  bool Back() override;
  void FreeSpin();
  void PaidSpin();
  void ShowCannotFreeSpin();

  Button* FreeSpinButton() const { return _freeSpinButton.Get(); }
  SpinWheelView* Context() const { return _context.Get(); }
  bool Spinning() const { return _spinning; }
  bool ChangingActiveSet() const { return _changingActiveSet; }
  const std::vector<Handle<SpinWheelSectorPanel>>& Sectors() const { return _sectors; }
  Object* SpinZone() const { return _spinZone.Get(); }

 protected:
  void OnDestroy() override;
  void OnHideAnimationEnd() override;

 private:
  SpinWheelController* Controller() const;
  void UpdateFreeSpins();
  void TrySendOnCanWatchAd();
  std::string TimeToChangeText() const;
  Routine Countdown();
  Routine SpinAnimation(SpinWheelSector* sector);
  Routine ChangeActiveSet();
  void ShowReward(SpinWheelSector& sector);
  void EndSpin();
  void SetupSectors();
  void DisposeSectors();
  void SetGraphics(int today);
  void DisposeSkin();
  void SetCloseActive(bool active);

  Ref<Text> _costText;
  Ref<LocalizedText> _timeToChangeSetParams;
  Ref<LocalizedText> _freeSpinsParams;
  Ref<Button> _freeSpinButton;
  Ref<Button> _paidSpinButton;
  // Over the spent free-spin button: a tap on it says when the next free spins come.
  Ref<Object> _cannotFreeSpinArea;
  Ref<Object> _spinZone;
  Ref<Object> _sectorsParent;
  Ref<Image> _fade;
  Ref<Image> _character0Icon, _character1Icon, _spinWheelBaseIcon, _spinWheelRingIcon;
  Ref<LocalizedText> _specialDayTitleText, _specialDayDescriptionText;
  Ref<Object> _spinWheelArea;
  Ref<Object> _specialDayTargetPosition;
  AssetRef<PriceViewModelStylesheet> _priceViewModelStylesheet;
  AssetRef<SpinWheelStylesheet> _spinWheelStylesheet;

  Handle<SpinWheelView> _context;
  Handle<Object> _background;
  std::vector<bool> _previousLinksToStoreStates;
  bool _spinning = false;
  std::map<int, Handle<Object>> _sectorPriorityGroups;
  std::vector<bool> _linksToStoreStates;
  bool _changingActiveSet = false;
  std::vector<OperationPtr> _skinLoadOperations;
  std::vector<OperationPtr> _sectorLoads;
  OperationPtr _backgroundLoad;
  bool _loadedFirstSkin = false;
  bool _watchingAd = false;
  std::vector<Handle<SpinWheelSectorPanel>> _sectors;
  // The sector index the wheel last passed under the pointer, for its tick.
  int _lastTick = 0;
  Subscription _setChange, _refill, _screenChange, _rewardHide;
};

}  // namespace bw
