// What a restaurant button shows: whether it can be pressed (a press while it cannot still reaches its refusal),
// the next location's price and its name, and a face that says whether a press buys (with a price) or only travels.
#pragma once
#include <glm/vec2.hpp>
#include <optional>

#include "engine/assets/Asset.h"
#include "engine/render/Sprite.h"
#include "framework/locations/RestaurantButtons.h"

namespace bw {

namespace presentation {
class Button;
}
class Text;
class LocalizedText;
class Image;

class RestaurantButtonView : public Component, public IRestaurantButtonView {
 public:
  void Describe(Fields& fields) override;
  void SetEnabled(bool enabled) override;
  void ShowCost(bool shown, const std::string& price) override;
  void SetLocationTerm(const std::string& term) override;
  void SetShown(bool shown) override;
  void SetWay(TravelWay way) override;

 private:
  Ref<presentation::Button> _button;
  Ref<Object> _cost;  // shown only while the next location is for sale
  Ref<Text> _costText;
  Ref<LocalizedText> _locationName;
  Ref<Image> _face;
  AssetRef<Sprite> _buyFace, _visitFace;              // worn while the cost shows, and while it does not
  Ref<Object> _backArrow, _onArrow;                   // one shows, before or after the name, as the trip runs
  float _nameRoom = 0;                                // how far the name reaches into the side whose arrow is hidden
  std::optional<glm::vec2> _namePosition, _nameSize;  // as authored, between the two arrows' places
};

}  // namespace bw
