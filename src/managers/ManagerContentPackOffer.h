// The chest on offer at the foot of a line's assignment screen: one active pack, free or ad packs first, with its
// name, description and its ad or price button. Buying follows the pack that was pressed; the rows stop following
// their managers until the chest is opened, then catch up.
#pragma once
#include <functional>

#include "engine/render/Image.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "managers/ManagerContentPacksModule.h"

namespace bw {

class ActionFailedTooltip;
class AdView;
class ConfirmPurchaseView;
class ManagerAssignScreen;
class ManagerLevelUpView;

// Where the chest opening plugs in; without one the tokens are simply granted and new managers celebrated.
class IManagerChestOpener {
 public:
  virtual ~IManagerChestOpener() = default;
  virtual void OpenChests(ManagerContentPack& pack, std::vector<std::unique_ptr<IRewardController>> rewards,
                          std::function<void()> onHide) = 0;
};

class ManagerContentPackOfferwall : public UiBehaviour {
 public:
  // Heard by analytics only.
  static Event<ManagerContentPack&>& OnInteract(Engine& engine);
  static Event<std::string, std::string>& OnCanWatchAd(Engine& engine);

  struct Parts {
    ManagerContentPacksController* controller = nullptr;
    ConfirmPurchaseView* confirm = nullptr;
    ActionFailedTooltip* tooltip = nullptr;
    AdView* ads = nullptr;
    ManagerLevelUpView* levelUp = nullptr;
    IManagerChestOpener* chests = nullptr;
    ManagerAssignScreen* screen = nullptr;
  };

  void Describe(Fields& f) override;
  void Setup(const Parts& parts);
  void SetRandom();
  void SetContentPack(ManagerContentPack& pack);
  void Purchase();
  Button* PurchaseButton() const { return _purchaseButton.Get(); }
  ManagerContentPack* Pack() const { return _contentPack.Get(); }

 protected:
  void OnDestroy() override;

 private:
  void PurchaseContentPack(ManagerContentPack& pack);
  void ConfirmPurchase(ManagerContentPack& pack);
  void AfterChest(ManagerContentPack& pack);

  Ref<Object> _iconSlot;
  Ref<LocalizedText> _titleTextLocalize;
  Ref<Text> _titleText;
  Ref<Text> _descriptionText;
  Ref<Button> _adButton;
  Ref<Button> _purchaseButton;
  Ref<Text> _costText;
  Ref<Image> _icon;

  Handle<ManagerContentPack> _contentPack;
  Handle<ManagerContentPacksController> _controller;
  Handle<ConfirmPurchaseView> _confirm;
  Handle<ActionFailedTooltip> _tooltip;
  Handle<AdView> _ads;
  Handle<ManagerLevelUpView> _levelUp;
  IManagerChestOpener* _chests = nullptr;
  Handle<ManagerAssignScreen> _screen;
  OperationPtr _iconLoad;
  // A press waits for its confirmation or its ad: further presses are ignored until then.
  bool _pending = false;
  Subscription _removed, _confirmed, _confirmHidden, _language;
};

}  // namespace bw
