// AdIcon: an ad symbol, or the no-ads symbol once the player has bought the no-ads deal; a locked deal, or none,
// counts as not bought.
#pragma once
#include "engine/core/Event.h"
#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "monetisation/deals/DealsModule.h"

namespace bw {

class AdIcon : public Component {
 public:
  void Describe(Fields& fields) override;
  bool ShowsNoAds() const { return _noAdsIcon && _noAdsIcon->GetObject().ActiveSelf(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen();
  void ShowState();
  AssetRef<Deal> _noAdsDeals;
  AssetRef<DealsModule> _dealsModule;
  Ref<Image> _noAdsIcon;
  Ref<Image> _adIcon;
  Subscription _initialize, _purchase;
};

}  // namespace bw
