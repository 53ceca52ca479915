// The coming-soon button.
#include "presentation/backkey/ComingSoonButton.h"

#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/CurrencyModel.h"
#include "primitives/prices/CurrencyPrice.h"

namespace bw {

// Writes a price on the button and enables it according to whether that price can be paid. Start
// runs Setup at once, or after loading when a modules manager is assigned; Setup fills in the text
// and subscribes, and UpdateCanBuy then follows the price's notices.
BW_COMPONENT(ComingSoonButton, "ComingSoonButton");

void ComingSoonButton::Describe(Fields& fields) {
  fields("_modulesManager", _modulesManager);
  fields("_price", _price);
  fields.Required("_params", _params);
  fields.Required("_text", _text);
  fields.Required("_cannotBuyTooltip", _cannotBuyTooltip);
  fields.Required("_priceViewModelStylesheet", _priceViewModelStylesheet);
  fields.Required("_button", _button);
  fields.Action("ShowComingSoon", [this] { ShowComingSoon(); });
  fields.Action("ShowNotEnoughCurrency", [this] { ShowNotEnoughCurrency(); });
}

void ComingSoonButton::SetParts(IPrice* price, presentation::Button* button, ActionFailedTooltip* tooltip,
                                PriceViewModelStylesheet* stylesheet) {
  // The price and stylesheet given here take precedence over the described ones. They are not
  // owned, so they must outlive their use by the button, and they should be in place before Setup
  // writes the text and subscribes.
  _externalPrice = price;
  _button.Set(button);
  _cannotBuyTooltip.Set(tooltip);
  _stylesheetOverride = stylesheet;
}

void ComingSoonButton::Start() {
  if (!_modulesManager) return Setup();
  _loadComplete = _modulesManager->WhenLoaded(*this, [this] { Setup(); });
}

void ComingSoonButton::OnDestroy() {
  _loadComplete.Remove();
  _canPayChange.Remove();
}

void ComingSoonButton::Setup() {
  IPrice* price = Price();
  if (!price) return;
  PriceViewModelStylesheet* stylesheet = _stylesheetOverride ? _stylesheetOverride : _priceViewModelStylesheet.Get();
  if (stylesheet) {
    const std::string text = stylesheet->GetViewModel(*price).GetPriceString(*price, *stylesheet);
    // A localized text takes the price as its COST parameter; the plain text is written only when
    // there is no localized one.
    if (_params) {
      _params->SetParameter("COST", text);
    } else if (_text) {
      _text->SetText(text);
    }
  }
  _canPayChange = price->SubscribeCanPayChange(*this, [this](IPrice&, bool) { UpdateCanBuy(); });
  // Sets the starting state without waiting for the first notice.
  UpdateCanBuy();
}

void ComingSoonButton::UpdateCanBuy() {
  if (Price()) _button->SetEnabled(Price()->CanPay());
}

void ComingSoonButton::ShowComingSoon() { _cannotBuyTooltip->ShowComingSoon(); }

void ComingSoonButton::ShowNotEnoughCurrency() {
  // A price that yields no currency styles shows no tooltip.
  if (auto styles = ActionFailedTooltip::CurrencyStylesOf(Price())) _cannotBuyTooltip->ShowNotEnoughCurrency(*styles);
}

}  // namespace bw
