// The gift button on a line's own board: while a gift is on offer for this board's line, the template at the
// gift's bare view key sits in this slot and opens the gift popup; when the gift is taken, the boxes it dropped
// on the board pop in one after another.
#pragma once
#include "framework/assets/AssetsHelper.h"
#include "production/gifts/GiftPanel.h"

namespace bw {

class MergeableGeneratorPanel;

class MergeableGeneratorGiftSlot : public SerializedUiBehaviour {
 public:
  static constexpr double kSpawnStep = 0.2;

  void Describe(Fields& f) override;
  // False unless the gift is offered on this board's line; then its button comes.
  bool TryShowGiftPanel(MergeableGeneratorItemsGift& gift);
  GiftButton* CurrentButton() const { return _giftPanelButton.Get(); }
  void SetParts(MergeableGeneratorPanel* board, GiftView* view) {
    _board.Set(board);
    _giftView.Set(view);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Setup();
  MergeableGeneratorGiftsController* Gifts() const;
  MergeableGeneratorController* Line() const;
  void ShowGift(MergeableGeneratorItemsGift& gift);
  void FaceTheMiddle();
  void RemoveButton();
  void OnGiftDeactive();
  void OnGiftPickUp(MergeableGeneratorController& line);

  Ref<MergeableGeneratorPanel> _board;
  Ref<GiftView> _giftView;
  Handle<GiftButton> _giftPanelButton;
  OperationPtr _giftOperation;
  Subscription _boardSetup, _active, _deactive, _pickUp, _buttonHide;
};

}  // namespace bw
