// A button that opens the shop from elsewhere (the "+" beside the gems, a refusal short of gems), scrolled to
// its group; tapped while the shop is open, it scrolls there.
#pragma once
#include "framework/behaviours/Behaviours.h"
#include "shop/ShopScreen.h"

namespace bw {

class ShopView;

class LinkToStore : public UiBehaviour {
 public:
  void Describe(Fields& fields) override;
  void Setup(ShopView& shopView) { _storeView.Set(&shopView); }
  void GoToStore();

 private:
  EStoreGroup _snapToOnShow = EStoreGroup::None;
  Ref<ShopView> _storeView;
};

}  // namespace bw
