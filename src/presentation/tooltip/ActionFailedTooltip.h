// ActionFailedTooltip: the one refusal bubble of the HUD: a localised text with parameters, the warning sound,
// a pop in and a pop out; a new warning replaces the one on screen. Features that name a manager, a line or a
// building pass the translated name, so this bubble needs none of them.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/text/LocalizedText.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/locations/RestaurantButtons.h"

namespace bw {

class CurrencyStyle;
class IPrice;
class VerticalDraggableCamera;

class ActionFailedTooltip : public UiBehaviour, public IActionFailedTooltip {
 public:
  void Describe(Fields& fields) override;

  // The styles of a currency price's currencies (each part of a multiple one); none for any other price.
  static std::optional<std::vector<const CurrencyStyle*>> CurrencyStylesOf(IPrice* price);
  // The travel buttons' refusals: a location's price when it is a currency price, and a locked restaurant.
  void ShowNotEnoughCurrency(IPurchasePrice& price) override;
  void ShowCannotChangeRestaurant(const MultiManagementLocation& location) override;

  void ShowNotEnoughCurrency(const std::vector<const CurrencyStyle*>& currencyStyles);
  void ShowSeasonEventSkipTier(int tierNumber);
  void ShowComingSoon();
  void ShowComeBackInTime(const std::string& timeString);
  // The location's view key, which the bubble translates into the restaurant's name; the camera first shows
  // the next-restaurant button.
  void ShowCannotChangeRestaurant(const std::string& locationViewKey);
  void ShowNotEnoughManagerTokens(const std::string& managerName);
  void ShowNotEnoughSpace();
  void ShowCannotCloseScreen();
  void ShowCannotReduceMergeableGeneratorSlotUnlockTime(const std::string& generatorName);
  void ShowCannotReduceBuildingUnlockTime(const std::string& buildingName);

  const std::string& CurrentTerm() const;
  void SetParts(Object* panel, LocalizedText* localize) {
    _panel.Set(panel);
    _localize.Set(localize);
  }

 protected:
  void Start() override;

 private:
  void Show(const std::string& term, std::vector<std::pair<std::string, std::string>> parameters);

  Ref<VerticalDraggableCamera> _verticalDraggableCamera;
  Ref<Object> _panel;
  Ref<LocalizedText> _localize;
  Ref<Object> _nextLocationButton;
};

}  // namespace bw
