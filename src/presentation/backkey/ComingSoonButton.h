// ComingSoonButton: a priced button on a feature that is announced but not yet open: enabled while the player
// could pay, and answering a tap with the coming-soon or the not-enough-currency warning.
#pragma once
#include <memory>

#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "framework/modules/ModulesManager.h"
#include "presentation/buttons/Button.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"
#include "primitives/holders/Blocks.h"

namespace bw {

class ComingSoonButton : public Component {
 public:
  void Describe(Fields& fields) override;
  void Setup();
  void UpdateCanBuy();
  void ShowComingSoon();
  void ShowNotEnoughCurrency();
  void SetParts(IPrice* price, presentation::Button* button, ActionFailedTooltip* tooltip,
                PriceViewModelStylesheet* stylesheet);

 protected:
  void Start() override;
  // Leaves the price's notices, so it stops following its currency.
  void OnDestroy() override;

 private:
  AssetRef<ModulesManager> _modulesManager;
  std::unique_ptr<IPrice> _price;
  IPrice* _externalPrice = nullptr;
  Ref<LocalizedText> _params;
  Ref<Text> _text;
  Ref<ActionFailedTooltip> _cannotBuyTooltip;
  AssetRef<PriceViewModelStylesheet> _priceViewModelStylesheet;
  PriceViewModelStylesheet* _stylesheetOverride = nullptr;
  Ref<presentation::Button> _button;
  Subscription _canPayChange, _loadComplete;
  IPrice* Price() const { return _externalPrice ? _externalPrice : _price.get(); }
};

}  // namespace bw
