// The offer list, the purchase (refused unaffordable, paid after the reward is taken, the economy saved), and the
// reward of several packs.
#include "managers/ManagerContentPacksModule.h"

#include "engine/assets/Assets.h"
#include "framework/gamestate/GameStateCounters.h"
#include "framework/persistence/SavedTogether.h"
#include "presentation/counters/CurrencyView.h"
#include "primitives/economy/CurrencyModel.h"

namespace bw {

// Keeps the list of packs on offer and grants their rewards in two ways. Setup fills the list from
// the settings; adding and removing then change it and raise an event. PurchaseContentPack works
// on the pack it is handed without consulting that list, and goes through price, counters, event
// and save. ManagerContentPackRewardController takes the pack's reward directly and does none of
// these.
BW_REGISTER_TYPE(Asset, ManagerContentPacksModule, "ManagerContentPacksModule");
BW_REGISTER_TYPE(Asset, ManagerContentPacksSettings, "ManagerContentPacksSettings");

void ManagerContentPacksSettings::Setup(ManagerContentPacksModule&) {
  // SetupParts calls this before it sets up the parts, so with the flag on the controller's list
  // is never filled.
  if (_useRemoteConfig) throw NotImplemented("the content packs' settings cannot be configured remotely");
}

void ManagerContentPacksController::Setup() {
  // Emptied first, so a second Setup does not list the packs twice; without settings the list
  // stays empty.
  _activeContentPacks.clear();
  if (auto* settings = _context ? _context->Settings() : nullptr)
    for (auto& pack : settings->ActiveContentPacks())
      if (pack) _activeContentPacks.push_back(pack.Get());
  // A pack's chest and icons are named from its view key in code, so the pictures drawn ahead are told of them.
  if (Engine* engine = _context ? _context->GetEngine() : nullptr) {
    std::vector<std::string> addresses;
    for (ManagerContentPack* pack : _activeContentPacks)
      for (std::string& address : pack->PictureAddresses()) addresses.push_back(std::move(address));
    if (auto* assets = engine->TryService<Assets>()) assets->NameInCode(*this, std::move(addresses));
  }
}

void ManagerContentPacksController::Dispose() {
  _activeContentPacks.clear();
  OnAddManagerContentPack.Clear();
  OnRemoveManagerContentPack.Clear();
  OnManagerContentPackPurchase.Clear();
}

bool ManagerContentPacksController::IsActive(const ManagerContentPack& pack) const {
  return std::find(_activeContentPacks.begin(), _activeContentPacks.end(), &pack) != _activeContentPacks.end();
}

void ManagerContentPacksController::AddManagerContentPack(ManagerContentPack& pack) {
  _activeContentPacks.push_back(&pack);
  OnAddManagerContentPack.Raise(pack);
}

bool ManagerContentPacksController::RemoveManagerContentPack(ManagerContentPack& pack) {
  auto it = std::find(_activeContentPacks.begin(), _activeContentPacks.end(), &pack);
  if (it == _activeContentPacks.end()) return false;
  // Erased before the event is raised, so listeners already see the list without this entry.
  _activeContentPacks.erase(it);
  OnRemoveManagerContentPack.Raise(pack);
  return true;
}

std::unique_ptr<IRewardController> ManagerContentPacksController::PurchaseContentPack(ManagerContentPack& pack) {
  auto* currency = pack.Currency();
  // A price equal to the balance passes: 100 against 100 buys, 101 is refused. A pack bought with
  // ads skips both tests, so its currency may be null here.
  if (!pack.PurchaseWithAds() && (!currency || pack.Price() > currency->Value())) return nullptr;
  if (!pack.Reward()) return nullptr;
  // What the pack grants (tokens, managers) and its price are saved as one change.
  const SavedTogether purchase(_context ? _context->GetEngine() : nullptr);
  auto reward = pack.Reward()->GetController();
  reward->Take();
  // The first check lets a null currency through only for packs bought with ads, so it can be used
  // here without another test.
  if (!pack.PurchaseWithAds() && pack.Price() > 0) {
    currency->Substract(pack.Price());
    if (auto* module = _context.Get(); module && module->GetEngine())
      if (auto* counter = CurrencyView::Of(*module->GetEngine(), currency->Model())) counter->Substract(pack.Price());
  }
  if (auto* module = _context.Get(); module && module->GetEngine()) {
    // The lifetime counters know the rare and epic chests by the kind the player sees.
    auto& counters = module->GetEngine()->Service<GameStateCounters>();
    // Outside the paid branch, so packs bought with ads or at price zero count too.
    if (pack.ViewKey() == "RareContentPack") ++counters.totalRareChestsOpened;
    if (pack.ViewKey() == "EpicContentPack") ++counters.totalEpicChestsOpened;
  }
  // On false the controller's members are not read again; the reward is a local and still reaches
  // the caller.
  if (!OnManagerContentPackPurchase.RaiseFrom(*this, pack)) return reward;
  auto* settings = _context ? _context->Settings() : nullptr;
  if (auto* economy = settings ? settings->GetEconomyModule() : nullptr)
    if (auto* persistence = economy->Persistence()) persistence->Save();
  return reward;
}

std::unique_ptr<IRewardController> ManagerContentPackReward::GetController() {
  return std::make_unique<ManagerContentPackRewardController>(*this);
}

void ManagerContentPackRewardController::Take() {
  _contentPackRewardControllers.clear();
  auto* pack = _reward.ContentPack();
  if (!pack || !pack->Reward()) return;
  // Multiply keeps fractions and Amount() cuts them off: one pack times 1.5 is taken once, times
  // 1.5 and then 2 three times.
  for (int i = 0; i < Amount(); ++i) {
    auto& taken = _contentPackRewardControllers.emplace_back(pack->Reward()->GetController());
    taken->Take();
  }
}

BW_REGISTER_BLOCK(IReward, ManagerContentPackReward, BW_GAME_NS ".Managers.ContentPacks");

}  // namespace bw
