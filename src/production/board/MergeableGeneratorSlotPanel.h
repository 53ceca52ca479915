// One slot of a merge board: an item, a locked filler, or the slot on sale with its price, its unlock timer and
// the tap that opens it; it also plays the merge animation and outlines a merge partner.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "framework/behaviours/Behaviours.h"
#include "monetisation/ads/IRewardedAdRequest.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

class Image;
class Text;
class MergeableGeneratorItemPanel;
class MergeableGeneratorPanel;

class MergeableGeneratorSlotPanel : public UiBehaviour {
 public:
  using Item = MergeableGeneratorItemController;
  static constexpr const char* AdKey = "mergeTileUnlock";
  // Raised whenever a slot starts to offer the timer-cutting ad.
  static Event<const std::string&, const std::string&>& OnCanWatchAd(Engine& engine);

  void Describe(Fields& f) override;

  void Setup(MergeableGeneratorPanel& context, int index, MergeableGeneratorItemPanel& itemPanel,
             MergeableGeneratorController& line);
  void Initialize(Item* item);
  void Initialize(bool availableForPurchase);
  void HighlightItem(bool value);
  void SetMergingItem();
  void SetNotMergingItem();
  void MergeAnimation(MergeableGeneratorItemPanel& dragged, std::function<void()> onComplete);
  void SetUnlocking();
  void Unlock();
  void ReduceTime();

  int Index() const { return _index; }
  Item* GetItem() const { return _item.Get(); }
  MergeableGeneratorPanel* Board() const { return _context.Get(); }
  bool InMergeAnimation() const { return _inMergeAnimation; }
  MergeableGeneratorItemPanel* ItemPanel() const { return _itemPanel.Get(); }
  bool CanPurchase() const { return _canPurchase; }

 protected:
  void Update() override;

 private:
  void ShowLook(Object* look);
  void SetCanUnlock();
  void SetTapToUnlock();
  void ColourPrice();
  void OnAdEnd(bool rewarded);
  Routine AdLabel();
  void ShowDisplays(bool shown);
  void ShowMerge();  // the merge waiting to be shown, if any
  MergeableGeneratorController* Line() const { return _line.Get(); }

  Ref<Image> _image;
  Color _availableForPurchaseColor = Color::Hex("#fff4dc");
  Color _lockedColor = Color::Hex("#c4b8aa");
  Color _unlockedColor = Color::Hex("#ffffff");
  Ref<Object> _itemParent;
  std::vector<Ref<Object>> _itemDisplays;
  float _mergeAnimationOffset = 0.4f;
  Ref<Object> _canUnlockPanel, _unlockingPanel, _tapToUnlockPanel, _unlockedPanel;
  Ref<Object> _fillerPanel;  // the padlock of a position not for sale yet
  Ref<Text> _remainingUnlockTimeText, _unlockTimeText, _adReduceTimeText, _costText;
  Color _cannotBuyColor = Color::Hex("#b5302a");
  Ref<Image> _adIcon;
  // The time button's face, and the one it takes once the skip costs no video: purple always means an ad.
  Ref<Image> _reduceTimeImage;
  AssetRef<Sprite> _adSprite, _freeSkipSprite;

  int _index = 0;
  bool _canPurchase = false;
  bool _inMergeAnimation = false;
  bool _mergeToShow = false;  // a merge of this slot's item waits for its animation to end
  Handle<MergeableGeneratorItemPanel> _itemPanel;
  Handle<MergeableGeneratorPanel> _context;
  Handle<Item> _item;
  Handle<MergeableGeneratorController> _line;
  RoutineHandle _adLabel;
  Subscription _currencyChange, _culture, _slotAvailable, _itemAdd, _itemMerge, _baseLevel;
};

}  // namespace bw
