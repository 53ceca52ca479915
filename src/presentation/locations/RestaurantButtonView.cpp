// The restaurant buttons' face.
#include "presentation/locations/RestaurantButtonView.h"

#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "presentation/buttons/Button.h"

namespace bw {

BW_COMPONENT(RestaurantButtonView, "RestaurantButtonView");

void RestaurantButtonView::Describe(Fields& fields) {
  fields("_button", _button);
  fields("_cost", _cost);
  fields("_costText", _costText);
  fields("_locationName", _locationName);
}

void RestaurantButtonView::SetEnabled(bool enabled) {
  if (auto* button = _button.Get()) button->SetEnabled(enabled);
}

void RestaurantButtonView::ShowCost(bool shown, const std::string& price) {
  if (auto* cost = _cost.Get()) cost->SetActive(shown);
  if (auto* text = _costText.Get(); text && shown) text->SetText(price);
}

void RestaurantButtonView::SetShown(bool shown) { GetObject().SetActive(shown); }

void RestaurantButtonView::SetLocationTerm(const std::string& term) {
  if (auto* name = _locationName.Get()) name->SetTerm(term);
}

}  // namespace bw
