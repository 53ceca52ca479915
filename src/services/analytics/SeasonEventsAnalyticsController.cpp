// Season analytics: claims on the tier track, entries into event games and skip-tier purchases.
#include "services/analytics/SeasonEventsAnalyticsController.h"

#include "primitives/economy/CurrencyController.h"
#include "seasons/domain/SeasonEvent.h"
#include "services/analytics/EconomyAnalyticsController.h"

namespace bw {

// Turns season activity into analytics events through three nested layers of subscriptions. The
// module's initialization attaches to its controller, the controller's start event attaches to a
// season, and the season's own events call the Send methods. Each attach step first detaches its
// own layer, and detaching the controller also detaches the season below it. The Send methods read
// the season number at the moment of sending, while tier, game and skip-tier details come from the
// object that raised the event.
BW_COMPONENT(SeasonEventsAnalyticsController, "SeasonEventsAnalyticsController");

void SeasonEventsAnalyticsController::Describe(Fields& f) {
  f.Required("_analyticsManager", _analyticsManager);
  f.Required("_seasonEventsModule", _seasonEventsModule);
}

void SeasonEventsAnalyticsController::Start() {
  // Every initialisation brings a new controller, so the attachment is made again each time.
  _moduleInitialize = _seasonEventsModule->OnInitialize.Subscribe(*this, [this] { SubscribeToControllerEvents(); });
  // The subscription above only hears later initializations, so a module that is already
  // initialized has to be attached here.
  if (_seasonEventsModule->IsInitialized()) SubscribeToControllerEvents();
}

void SeasonEventsAnalyticsController::OnDestroy() {
  _moduleInitialize.Remove();
  UnsubscribeFromControllerEvents();
}

void SeasonEventsAnalyticsController::SubscribeToControllerEvents() {
  // Detaching comes before the null check, so a module left without a controller also leaves no
  // handles to the previous one.
  UnsubscribeFromControllerEvents();
  auto* controller = _seasonEventsModule ? _seasonEventsModule->Controller() : nullptr;
  if (!controller) return;
  _startEvent =
      controller->OnStartEvent.Subscribe(*this, [this](SeasonEvent& season) { SubscribeToSeasonEventEvents(season); });
  _endEvent = controller->OnEndEvent.Subscribe(*this, [this](SeasonEvent&) { UnsubscribeFromSeasonEventEvents(); });
  // A season already running when we attach has had its start event, so it is picked up directly.
  if (auto* season = controller->CurrentEvent()) SubscribeToSeasonEventEvents(*season);
}

void SeasonEventsAnalyticsController::UnsubscribeFromControllerEvents() {
  _startEvent.Remove();
  _endEvent.Remove();
  UnsubscribeFromSeasonEventEvents();
}

void SeasonEventsAnalyticsController::SubscribeToSeasonEventEvents(SeasonEvent& season) {
  // Without this, a second start event would leave the previous season's handles in the list, and
  // its claims would still be reported.
  UnsubscribeFromSeasonEventEvents();
  auto& subs = _seasonSubscriptions;
  subs.push_back(
      season.OnStartPlayingEventGame.Subscribe(*this, [this](EventGame& game) { SendEventGameEnter(game); }));
  SkipTier& skipTier = season.GetSkipTier();
  // The lambda holds the skip tier by reference, so this handle must be removed before the season
  // that owns it goes away; the end event and the next attachment both do that.
  subs.push_back(skipTier.OnPurchase.Subscribe(*this, [this, &skipTier] { SendSkipTierSpend(skipTier); }));
  // Two handles per tier, on top of the two above: a season with 30 tiers puts 62 in the list. The
  // premium and free handlers differ only in the flag they pass.
  for (const auto& tier : season.SeasonRewardTiers()) {
    subs.push_back(tier->OnClaimPremiumReward.Subscribe(
        *this, [this](SeasonRewardTier& claimed, SeasonReward&) { SendReward(claimed, true); }));
    subs.push_back(tier->OnClaimFreeReward.Subscribe(
        *this, [this](SeasonRewardTier& claimed, SeasonReward&) { SendReward(claimed, false); }));
  }
}

void SeasonEventsAnalyticsController::UnsubscribeFromSeasonEventEvents() {
  // Handles are removed one by one before the list is emptied, so detaching doesn't depend on what
  // destroying a Subscription does.
  for (auto& subscription : _seasonSubscriptions) subscription.Remove();
  _seasonSubscriptions.clear();
}

// Read when sending, so an event raised by a season object reports the season that runs now.
int SeasonEventsAnalyticsController::CurrentSeasonNumber() const {
  auto* season = _seasonEventsModule ? _seasonEventsModule->CurrentEvent() : nullptr;
  // Zero stands for no running season, so an event sent at such a moment still carries the
  // parameter.
  return season ? season->SeasonNumber() : 0;
}

void SeasonEventsAnalyticsController::SendReward(SeasonRewardTier& tier, bool premium) {
  auto parameters = _analyticsManager->GetParametersWrapper();
  parameters->Add(SEASON_EVENT, CurrentSeasonNumber());
  parameters->Add(TIER, tier.Id());
  parameters->Add(PREMIUM, premium);
  _analyticsManager->SendEventWithCommonParams(SEASON_EVENT_REWARD, *parameters);
}

void SeasonEventsAnalyticsController::SendEventGameEnter(EventGame& game) {
  auto parameters = _analyticsManager->GetParametersWrapper();
  parameters->Add(SEASON_EVENT, CurrentSeasonNumber());
  parameters->Add(GAME_TYPE, game.TypeKey());
  parameters->Add(GAME_KEY, game.Key());
  _analyticsManager->SendEventWithCommonParams(EVENT_GAME_ENTER, *parameters);
}

// The value is what the purchase cost, like every other spend event, not the balance left.
void SeasonEventsAnalyticsController::SendSkipTierSpend(SkipTier& skipTier) {
  auto* currency = skipTier.PurchaseCurrency();
  // With no currency there is no name to report, so the purchase sends nothing rather than an
  // incomplete spend event.
  if (!currency) return;
  auto parameters = _analyticsManager->GetParametersWrapper();
  parameters->Add(EconomyAnalyticsController::CURRENCY_NAME_PARAM, currency->Key());
  parameters->Add(EconomyAnalyticsController::VALUE_PARAM, skipTier.LastPaidCost());
  parameters->Add(EconomyAnalyticsController::ITEM_NAME_PARAM, kSkipTierItem);
  _analyticsManager->SendEventWithCommonParams(EconomyAnalyticsController::CURRENCY_SPEND_EVENT, *parameters);
}

}  // namespace bw
