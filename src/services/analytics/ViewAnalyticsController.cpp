// Screens and interactions; every subscription ends with the component.
#include "services/analytics/ViewAnalyticsController.h"

#include "liveops/offline/OfflineRewardScreen.h"
#include "managers/GeneratorManagerController.h"
#include "managers/ManagerContentPackOffer.h"
#include "managers/ManagerWorldPanel.h"
#include "monetisation/deals/DealsSidePanel.h"
#include "presentation/screens/ViewManager.h"
#include "shop/DealPanel.h"
#include "shop/ManagerContentPackPanel.h"
#include "shop/TimeJumpPanel.h"

namespace bw {

// Translates screen changes and touches on offers into analytics calls. Start makes one
// subscription per source: the screen change goes straight to ChangeScreen, while the others build
// an id and pass it to SendInteraction, which sends one shared event. The id joins a fixed prefix
// for the place and kind of offer with the key of the touched object, so the same deal touched in
// two places gives two different ids.
BW_COMPONENT(ViewAnalyticsController, "ViewAnalyticsController");

void ViewAnalyticsController::Start() {
  Engine& engine = GetEngine();
  engine.Service<ViewManager>().OnScreenBeforeChange.Subscribe(*this, [this](ViewManager::EScreen screen) {
    const auto names = EnumNamesOf<ViewManager::EScreen>();
    const auto index = static_cast<size_t>(screen);
    // The enum value is used as an index into the list of names, which fits only while the values
    // run from zero without gaps. A value past the end is sent as its number: with 12 names, value
    // 12 becomes "12".
    _analyticsManager->ChangeScreen(index < names.size() ? std::string(names[index]) : std::to_string(index));
  });
  ManagerContentPackOfferwall::OnInteract(engine).Subscribe(
      *this, [this](ManagerContentPack& pack) { SendInteraction("Managers_ManagersPack_" + pack.Key()); });
  // The Deal part recurs below with other prefixes, so the place is what tells these touches
  // apart: a deal with key "x" gives "Game_Deal_x" here and "Shop_Deal_x" in the shop.
  DealButton::OnInteract(engine).Subscribe(
      *this, [this](DealController& deal) { SendInteraction("Game_Deal_" + deal.Model().Key()); });
  OfflineRewardScreen::OnInteractWithDeal(engine).Subscribe(
      *this, [this](DealController& deal) { SendInteraction("OfflineReward_Deal_" + deal.Model().Key()); });
  ManagerWorldPanel::OnInteractWithActiveSkillButton(engine).Subscribe(
      *this,
      [this](GeneratorManagerController& manager) { SendInteraction("Game_ManagerAbility_" + manager.Model().Key()); });
  ManagerContentPackPanel::OnInteract(engine).Subscribe(
      *this, [this](ManagerContentPack& pack) { SendInteraction("Shop_ManagersPack_" + pack.Key()); });
  DealPanel::OnInteract(engine).Subscribe(
      *this, [this](DealController& deal) { SendInteraction("Shop_Deal_" + deal.Model().Key()); });
  TimeJumpPanel::OnInteract(engine).Subscribe(
      *this, [this](TimeJump& jump) { SendInteraction("Shop_TimeJump_" + jump.Key()); });
}

void ViewAnalyticsController::SendInteraction(const std::string& id) {
  auto parameters = _analyticsManager->GetParametersWrapper();
  parameters->Add(INTERACTION_ID_PARAM, id);
  _analyticsManager->SendEventWithCommonParams(UI_INTERACT_EVENT, *parameters);
}

}  // namespace bw
