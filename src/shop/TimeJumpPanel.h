// One time jump in the shop: the income it pays now, its gem price and the purchase after a confirmation. Taps
// while a confirmation is open or loading are ignored, so one confirmation pays once.
#pragma once
#include "engine/render/Image.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/format/INumberTexts.h"
#include "shop/TimeJump.h"

namespace bw {

class ShopScreen;

class TimeJumpPanel : public UiBehaviour, public INumberTexts {
 public:
  void Describe(Fields& fields) override;
  void Setup(ShopScreen& screen, TimeJump& timeJump);
  void Purchase();
  void Dispose();
  void WriteNumbers() override;
  TimeJump* GetTimeJump() const { return _timeJump.Get(); }
  static Event<TimeJump&>& OnInteract(Engine& engine);

 protected:
  void OnDestroy() override;

 private:
  std::string IncomeText() const;
  void Confirm();
  void EndConfirmation();

  Ref<Text> _titleText, _purchaseCostText;
  // The jump's length, so that the panel reads as what it buys.
  Ref<Text> _nameText;
  Ref<Button> _purchaseButton;
  Ref<Image> _iconImage;
  Handle<ShopScreen> _screen;
  Handle<TimeJump> _timeJump;
  OperationPtr _iconLoad;
  Subscription _enableChange, _confirm, _confirmHide;
};

}  // namespace bw
