// AdIcon: an ad symbol, or the no-ads symbol once the player has bought the no-ads deal. The deals feature
// plugs in through INoAdsDeal; until it does (or while the deal is locked) the deal counts as not bought.
#pragma once
#include "engine/core/Event.h"
#include "engine/render/Image.h"
#include "engine/scene/Component.h"

namespace bw {

class INoAdsDeal {
 public:
  virtual ~INoAdsDeal() = default;
  virtual int TimesPurchased() const = 0;
  virtual Event<>& OnPurchase() = 0;
};

class AdIcon : public Component {
 public:
  void Describe(Fields& fields) override;
  // The deal, or none when it is locked or there are no deals.
  void SetDeal(INoAdsDeal* deal);
  bool ShowsNoAds() const { return _noAdsIcon && _noAdsIcon->GetObject().ActiveSelf(); }

 protected:
  void Start() override { ShowState(); }

 private:
  void ShowState();
  Ref<Image> _noAdsIcon;
  Ref<Image> _adIcon;
  INoAdsDeal* _deal = nullptr;
  Subscription _purchase;
};

}  // namespace bw
