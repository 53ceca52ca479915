// The HUD side panel of merge gifts: one button per gift on offer, from the gift's view key + "Button", that
// counts the offer down and opens the gift popup; it scales away when the offer ends.
#pragma once
#include <string>

#include "framework/assets/AssetsHelper.h"
#include "framework/locations/MultiManagementModule.h"
#include "production/board/RestaurantsStylesheet.h"
#include "production/gifts/GiftView.h"

namespace bw {

// Declares a button that ties one gift to its popup view, and a HUD panel that keeps one such
// button and the load that brings it. MergeableGeneratorGiftSlot uses the same button on a board:
// it calls Setup once the instance has loaded, subscribes to OnHide, calls Hide when the offer
// ends, and releases the instance when OnHide is raised.
class Text;

class GiftButton : public SerializedUiBehaviour {
 public:
  Event<> OnHide;
  void Describe(Fields& f) override;
  void Setup(GiftView& giftView, MergeableGeneratorItemsGift& gift, const MergeableGeneratorStyle& style);
  void ShowGiftView();
  void Hide();
  bool Hiding() const { return _hiding; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<Text> _remainingTimeText;
  Handle<GiftView> _giftView;
  Handle<MergeableGeneratorItemsGift> _gift;
  // Held by value: the slot passes a style local to its load callback, which is gone soon after
  // Setup returns.
  MergeableGeneratorStyle _mergeableGeneratorStyle;
  bool _hiding = false;
};

class GiftPanel : public SerializedUiBehaviour {
 public:
  void Describe(Fields& f) override;
  void ShowGift(MergeableGeneratorItemsGift& gift, MergeableGeneratorController& line);
  GiftButton* CurrentButton() const { return _giftPanelButton.Get(); }
  // Only stores the six references; it starts no set-up and subscribes to nothing.
  void SetParts(MergeableGeneratorGiftsModule* gifts, MultiManagementModule* locations, GiftView* view,
                RestaurantsStylesheet* styles, Object* sidePanel, Object* giftsParent) {
    _giftsModule.Set(gifts);
    _multiManagementModule.Set(locations);
    _giftView.Set(view);
    _restaurantsStylesheet.Set(styles);
    _sidePanel.Set(sidePanel);
    _giftsParent.Set(giftsParent);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Setup();
  void OnGiftDeactive();
  void RemoveButton();
  void CancelLoad();
  void RebuildLayout();

  AssetRef<MergeableGeneratorGiftsModule> _giftsModule;
  AssetRef<MultiManagementModule> _multiManagementModule;
  Ref<GiftView> _giftView;
  AssetRef<RestaurantsStylesheet> _restaurantsStylesheet;
  Ref<Object> _sidePanel, _giftsParent;
  // One handle and one operation, so a single button and a single load can be tracked at a time.
  Handle<GiftButton> _giftPanelButton;
  OperationPtr _giftButtonLoadOperation;
  Subscription _initialize, _active, _deactive, _buttonHide;
};

}  // namespace bw
