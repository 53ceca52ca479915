// The restaurant buttons' face.
#include "presentation/locations/RestaurantButtonView.h"

#include "engine/render/Image.h"
#include "engine/scene/Object.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "presentation/buttons/Button.h"

namespace bw {

// Passes a restaurant button's state on to its widgets, skipping those that are not set. The
// setters can be called in whatever order; only SetWay remembers something, the label's authored
// place and size, from which it lays the name out on each call.
BW_COMPONENT(RestaurantButtonView, "RestaurantButtonView");

void RestaurantButtonView::Describe(Fields& fields) {
  fields.Required("_button", _button);
  fields("_cost", _cost);
  fields("_costText", _costText);
  fields("_locationName", _locationName);
  fields("_face", _face);
  fields("_buyFace", _buyFace);
  fields("_visitFace", _visitFace);
  fields("_backArrow", _backArrow);
  fields("_onArrow", _onArrow);
  fields("_nameRoom", _nameRoom);
}

void RestaurantButtonView::SetEnabled(bool enabled) {
  if (auto* button = _button.Get()) button->SetEnabled(enabled);
}

void RestaurantButtonView::ShowCost(bool shown, const std::string& price) {
  if (auto* cost = _cost.Get()) cost->SetActive(shown);
  // The text is left alone while the cost is hidden, so a price is needed only when it shows.
  if (auto* text = _costText.Get(); text && shown) text->SetText(price);
  if (auto* face = _face.Get())
    if (auto* sprite = (shown ? _buyFace : _visitFace).Get()) face->SetSprite(sprite);
}

void RestaurantButtonView::SetShown(bool shown) { GetObject().SetActive(shown); }

void RestaurantButtonView::SetWay(TravelWay way) {
  if (auto* arrow = _backArrow.Get()) arrow->SetActive(way == TravelWay::Back);
  if (auto* arrow = _onArrow.Get()) arrow->SetActive(way == TravelWay::On);
  // A long name ("Cafetería") would shrink between two arrows' places where only one arrow shows.
  auto* name = _locationName.Get();
  if (!name || _nameRoom <= 0) return;
  Object& label = name->GetObject();
  // Taken once, before the first change; reading the label on every call would widen it further
  // each time.
  if (!_namePosition) {
    _namePosition = label.AnchoredPosition();
    _nameSize = label.SizeDelta();
  }
  const float away = way == TravelWay::Back ? 1.f : -1.f;
  label.SetSizeDelta({_nameSize->x + _nameRoom, _nameSize->y});
  // Half the added width as a shift keeps one edge of a centred label in place: 200 wide at x = 0
  // with a room of 40 becomes 240 at x = 20 for Back, so it grows to the right only.
  label.SetAnchoredPosition({_namePosition->x + away * _nameRoom / 2, _namePosition->y});
}

void RestaurantButtonView::SetLocationTerm(const std::string& term) {
  if (auto* name = _locationName.Get()) name->SetTerm(term);
}

}  // namespace bw
