// Currency earned and spent.
#include "services/analytics/EconomyAnalyticsController.h"

#include "liveops/spinwheel/SpinWheelScreen.h"
#include "managers/ManagerContentPack.h"
#include "monetisation/deals/Deal.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/prices/CurrencyPrice.h"
#include "primitives/rewards/MultipleRewards.h"
#include "production/buildings/BuildingModel.h"
#include "production/buildings/BuildingPanel.h"
#include "shop/CurrencyPack.h"
#include "shop/DealPanel.h"
#include "shop/ShopScreen.h"
#include "shop/TimeJump.h"

namespace bw {

// Turns purchases in the shop, buildings, wheel and manager packs into earn and spend events.
// Start subscribes to the engine-wide events at once, while the manager pack event has to wait
// until its module is initialised. The handlers pass over a purchase that has no currency, build
// an id such as "TIMEJUMP_" plus the key, and end in Send, which fills the list and adds the
// common parameters. Deals go through OnDealPurchase first, because one reward may hold several
// parts.
BW_COMPONENT(EconomyAnalyticsController, "EconomyAnalyticsController");

void EconomyAnalyticsController::Describe(Fields& f) {
  f.Required("_analyticsManager", _analyticsManager);
  f("_managerContentPacksModule", _managerContentPacksModule);
}

void EconomyAnalyticsController::Start() {
  Engine& engine = GetEngine();
  ShopScreen::OnCurrencyPackPurchase(engine).Subscribe(*this, [this](CurrencyPack& pack) {
    if (auto* currency = pack.Currency())
      Send(CURRENCY_EARN_EVENT, currency->Key(), pack.RewardValue(), SOURCE_ID_PARAM, "HARDCURRENCYPACK_" + pack.Key());
  });
  BuildingPanel::OnPurchaseSkip(engine).Subscribe(*this, [this](BuildingController& building, double price) {
    if (auto* currency = building.Model().ReduceTimeCurrency())
      Send(CURRENCY_SPEND_EVENT, currency->Key(), price, ITEM_NAME_PARAM,
           "SPECIALIMPROVEMENTSKIPTIME_" + building.Model().Key());
  });
  ShopScreen::OnTimeJumpPurchase(engine).Subscribe(*this, [this](TimeJump& jump) {
    if (auto* price = jump.Price(); price && price->Currency())
      Send(CURRENCY_SPEND_EVENT, price->Currency()->Key(), price->Ammount(), ITEM_NAME_PARAM, "TIMEJUMP_" + jump.Key());
  });
  SpinWheelScreen::OnPaidSpin(engine).Subscribe(*this, [this](IPrice& price) {
    // The event hands over a general price, but only a CurrencyPrice has a currency and an amount
    // to report; a spin paid in another way sends nothing.
    if (auto* currencyPrice = dynamic_cast<CurrencyPrice*>(&price); currencyPrice && currencyPrice->Currency())
      Send(CURRENCY_SPEND_EVENT, currencyPrice->Currency()->Key(), currencyPrice->Ammount(), ITEM_NAME_PARAM,
           "SpinWheel");
  });
  DealPanel::OnPurchase(engine).Subscribe(
      *this, [this](DealController& deal, IRewardController& reward) { OnDealPurchase(deal, reward); });
  // This module is optional in Describe, unlike the analytics manager. The subscriptions above are
  // made first, so they work without it.
  if (!_managerContentPacksModule) return;
  _managerContentPacksModule->WhenInitialized(*this, _initialized, [this] {
    auto* packs = _managerContentPacksModule->Controller();
    if (!packs) return;
    // Should the callback run again, the old subscription goes first, so that one purchase isn't
    // counted twice.
    _packPurchase.Remove();
    _packPurchase = packs->OnManagerContentPackPurchase.Subscribe(*this, [this](ManagerContentPack& pack) {
      // Packs bought with ads, priced at zero or below, or lacking a currency spend nothing that
      // could be reported.
      if (pack.PurchaseWithAds() || pack.Price() <= 0 || !pack.Currency()) return;
      Send(CURRENCY_SPEND_EVENT, pack.Currency()->Key(), pack.Price(), ITEM_NAME_PARAM,
           "MANAGERCONTENTPACK_" + pack.Key());
    });
  });
}

// Only gems count as earned from a deal, at the reward's configured amount; other currencies and rewards are silent.
void EconomyAnalyticsController::OnDealPurchase(DealController& deal, IRewardController& reward) {
  const std::string source = "DEAL_" + deal.Model().Key();
  // Returns true only when the reward was gems and an event went out; the caller uses this to stop
  // early.
  auto sendIfGems = [&](IRewardController& controller) {
    auto* currency = dynamic_cast<CurrencyRewardController*>(&controller);
    if (!currency || !currency->Currency() || currency->Currency()->Key() != kHardCurrencyKey) return false;
    Send(CURRENCY_EARN_EVENT, currency->Currency()->Key(), currency->Reward().CurrencyValue(), SOURCE_ID_PARAM, source);
    return true;
  };
  if (sendIfGems(reward)) return;
  auto* several = dynamic_cast<MultipleRewardsController*>(&reward);
  // Both the controller and the deal's own reward have to be of the multiple kind. Each gem part
  // then sends its own event with the same source: parts of 100 gems, 50 of another currency and
  // 20 gems give two events, 100 and 20, not one of 120.
  if (!several || !dynamic_cast<MultipleRewards*>(deal.Model().Reward())) return;
  for (const auto& part : several->RewardControllers())
    if (part) sendIfGems(*part);
}

void EconomyAnalyticsController::OnDestroy() {
  _initialized.Remove();
  _packPurchase.Remove();
}

// The argument what is the name of the parameter that carries id: the source for earnings, the
// item for spending. The amount passes through AnalyticsInt, so 12.9 is sent as 12 and 3000000000
// as 2147483647.
void EconomyAnalyticsController::Send(const char* event, const std::string& currency, double amount, const char* what,
                                      const std::string& id) {
  auto parameters = _analyticsManager->GetParametersWrapper();
  parameters->Add(CURRENCY_NAME_PARAM, currency);
  parameters->Add(VALUE_PARAM, AnalyticsInt(amount));
  parameters->Add(what, id);
  _analyticsManager->SendEventWithCommonParams(event, *parameters);
}

}  // namespace bw
