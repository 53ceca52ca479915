// The refusal bubble.
#include "presentation/tooltip/ActionFailedTooltip.h"

#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizedText.h"
#include "engine/tween/Tween.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/CurrencyModel.h"
#include "primitives/prices/CurrencyPrice.h"
#include "primitives/prices/LocationPrice.h"

namespace bw {

// Each public warning picks a term and its parameters and ends in Show, which fills the label,
// plays the sound and runs the panel's tweens. Prices take a longer path: the price is reduced to
// currency styles, the styles to translated names, and the names to one parameter. The panel's
// scale doubles as the bubble's state, since {1, 0} means closed both in Start and in Show. A
// locked restaurant also moves the camera before its bubble appears.
BW_COMPONENT(ActionFailedTooltip, "ActionFailedTooltip");

void ActionFailedTooltip::Describe(Fields& fields) {
  fields("_verticalDraggableCamera", _verticalDraggableCamera);
  fields.Required("_panel", _panel);
  fields.Required("_localize", _localize);
  fields("_nextLocationButton", _nextLocationButton);
}

void ActionFailedTooltip::Start() {
  _panel->SetActive(false);
  // Show compares against exactly this scale to tell a closed bubble from an open one, so the two
  // must change together.
  _panel->SetLocalScale({1, 0});
}

const std::string& ActionFailedTooltip::CurrentTerm() const {
  // The result is a reference, so the empty fallback has to outlive the call.
  static const std::string none;
  return _localize ? _localize->Term() : none;
}

// A warning lasts about two seconds: 0.3 to open, 1.5 waiting and 0.2 to close. After closing, the
// panel stays active at zero height, which is the flat scale the next warning starts from.
void ActionFailedTooltip::Show(const std::string& term, std::vector<std::pair<std::string, std::string>> parameters) {
  // Earlier parameters stay in the set; a value that is a term shows as its translation.
  for (auto& [name, value] : parameters) _localize->SetParameter(name, value, true);
  _localize->SetTerm(term);
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayWarningSfx();
  auto& tweens = GetEngine().Service<Tweens>();
  _panel->SetActive(true);
  // An earlier warning may still have its closing tween waiting; left alive, it would flatten the
  // new bubble too soon.
  tweens.Kill(_panel.Get());
  // A bubble on screen restarts from part-way open; a hidden one from flat.
  if (_panel->LocalScale() != glm::vec2(1, 0)) _panel->SetLocalScale({1, 0.6f});
  // The completion callback runs later, so it holds the panel by handle and skips the closing
  // tween if the panel has died.
  Handle<Object> panel(_panel.Get());
  tweens.Scale(*_panel, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete([panel, &tweens] {
    if (panel) tweens.Scale(*panel.Get(), glm::vec2(1, 0), 0.2f).SetDelay(1.5f);
  });
}

// Names are translated here and joined into one parameter, so two styles named Coins and Gems give
// "Coins, Gems".
void ActionFailedTooltip::ShowNotEnoughCurrency(const std::vector<const CurrencyStyle*>& currencyStyles) {
  std::string names;
  auto& localization = GetEngine().Service<Localization>();
  for (size_t i = 0; i < currencyStyles.size(); ++i) {
    if (i > 0) names += ", ";
    if (currencyStyles[i]) names += localization.Translate(currencyStyles[i]->NameKey());
  }
  Show("NotEnoughCurrency_Info", {{"CURRENCY_NAME", names}});
}

// No value means the price is of another kind, or null, since a cast of a null pointer gives null.
// A multiple price always gives a list, in the order of its parts, with parts that are not
// currency prices left out. A currency part whose controller, model or style is absent still takes
// a place, as a null entry, so callers must check each pointer.
std::optional<std::vector<const CurrencyStyle*>> ActionFailedTooltip::CurrencyStylesOf(IPrice* price) {
  auto styleOf = [](const CurrencyPrice& part) -> const CurrencyStyle* {
    CurrencyController* currency = part.Currency();
    return currency && currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
  };
  std::vector<const CurrencyStyle*> styles;
  if (auto* single = dynamic_cast<CurrencyPrice*>(price)) {
    styles.push_back(styleOf(*single));
  } else if (auto* multiple = dynamic_cast<MultiplePrice*>(price)) {
    for (auto& part : multiple->Prices())
      if (auto* currencyPart = dynamic_cast<CurrencyPrice*>(part.get())) styles.push_back(styleOf(*currencyPart));
  } else {
    return std::nullopt;
  }
  return styles;
}

// The price to judge is the one inside a LocationPrice. For any other purchase price, or an inner
// price that gives no styles list, no bubble is shown.
void ActionFailedTooltip::ShowNotEnoughCurrency(IPurchasePrice& price) {
  auto* location = dynamic_cast<LocationPrice*>(&price);
  if (auto styles = CurrencyStylesOf(location ? location->Price() : nullptr)) ShowNotEnoughCurrency(*styles);
}

void ActionFailedTooltip::ShowCannotChangeRestaurant(const MultiManagementLocation& location) {
  ShowCannotChangeRestaurant(location.ViewKey());
}

void ActionFailedTooltip::ShowSeasonEventSkipTier(int tierNumber) {
  Show("SeasonEvent_SkipTier_Info", {{"TIER", std::to_string(tierNumber)}});
}
void ActionFailedTooltip::ShowComingSoon() { Show("ComingSoon", {}); }
void ActionFailedTooltip::ShowComeBackInTime(const std::string& timeString) {
  Show("ComeBackInTime", {{"TIME", timeString}});
}

void ActionFailedTooltip::ShowCannotChangeRestaurant(const std::string& locationViewKey) {
  // Both references are optional; lacking either, the camera stays put and the bubble still shows.
  if (_verticalDraggableCamera && _nextLocationButton) {
    VerticalDraggableCamera* camera = _verticalDraggableCamera.Get();
    camera->DoMoveTo(_nextLocationButton->Position().y, 0.3f);
    camera->SetMovementLocked(true);
    Handle<VerticalDraggableCamera> held(camera);
    // The delay equals the move's 0.3 seconds, so the lock covers the move; change both together.
    // The handle covers a camera destroyed before the delay ends.
    GetEngine().Service<Routines>().Delay(*this, 0.3, [held] {
      if (held) held->SetMovementLocked(false);
    });
  }
  Show("RestaurantNotUnlocked_Info", {{"RESTAURANT_NAME", locationViewKey}});
}

void ActionFailedTooltip::ShowNotEnoughManagerTokens(const std::string& managerName) {
  Show("NotEnoughManagerTokens_Info", {{"MANAGER_NAME", managerName}});
}
void ActionFailedTooltip::ShowNotEnoughSpace() { Show("NotEnoughSpace_Info", {}); }
void ActionFailedTooltip::ShowCannotCloseScreen() { Show("CannotCloseScreen_Info", {}); }
void ActionFailedTooltip::ShowCannotReduceMergeableGeneratorSlotUnlockTime(const std::string& generatorName) {
  Show("CannotReduceMergeableGeneratorSlotUnlockTime_Info", {{"GENERATOR_NAME", generatorName}});
}
void ActionFailedTooltip::ShowCannotReduceBuildingUnlockTime(const std::string& buildingName) {
  Show("CannotReduceBuildingUpgradeTime_Info", {{"BUILDING_NAME", buildingName}});
}

}  // namespace bw
