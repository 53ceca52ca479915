// The deals controller: unlocking, the active list, the relayed events and the save of every unlocked deal.
#include "monetisation/deals/DealsModule.h"

#include <algorithm>

#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"
#include "framework/pause/PauseManager.h"
#include "framework/time/TimeHelper.h"

namespace bw {

// Turns the deals of the settings into running controllers, restored from the save or unlocked by
// their conditions, and keeps them until Dispose. Init goes through the settings once; a deal
// whose condition is not yet met waits in _activeUnlockConditions and is unlocked when that
// completes. The controllers report back through the SetDeal and Send methods, which update the
// active list and raise the events that the popup and side panel follow. Saving runs the other
// way: Fill rebuilds the record from the unlocked controllers.
BW_REGISTER_TYPE(Asset, DealsModule, "DealsModule");
BW_REGISTER_TYPE(Asset, DealsSettings, "DealsSettings");

const DealData* DealsSaveData::GetDealByKey(const std::string& key) const {
  for (const auto& entry : _unlockedDeals)
    if (entry._key == key) return &entry;
  return nullptr;
}

// Leaves the record as it stands unless the controller is initialized; otherwise a save before
// Init would replace the loaded deals with an empty list.
void DealsSaveData::Fill(DealsModule& context) {
  DealsController* controller = context.Controller();
  Engine* engine = context.GetEngine();
  if (!controller || !controller->Initialized() || !engine) return;
  auto& time = engine->Service<TimeHelper>();
  _unlockedDeals.clear();
  for (const auto& deal : controller->UnlockedDeals()) {
    DealData entry;
    entry._key = deal->Model().Key();
    entry._state = static_cast<int>(deal->State());
    entry._currentTimerTimestamp = time.RealTimeToTimestamp(deal->CurrentTimerEndTime());
    entry._timesPurchased = deal->TimesPurchased();
    entry._timesViewed = deal->TimesViewed();
    _unlockedDeals.push_back(std::move(entry));
  }
}

// True once per deal and session. With the serial at 0 the first call stores 0 and returns true
// and the next returns false; after a session change the serial is 1, so the stored 0 differs and
// the deal gets one more true.
bool DealsModule::TakeSessionReset(const std::string& dealKey) {
  auto [it, added] = _sessionResets.try_emplace(dealKey, _sessionSerial);
  if (!added && it->second == _sessionSerial) return false;
  it->second = _sessionSerial;
  return true;
}

void DealsModule::SetupParts(DealsSettings& settings) {
  if (!_sessionChange.Active())
    if (Engine* engine = GetEngine())
      if (auto* pause = PauseManager::Instance(*engine))
        _sessionChange = pause->OnSessionChange.Subscribe(*this, [this] { ++_sessionSerial; });
  // Each deal learns its place in the list.
  int index = 0;
  // An empty reference uses up no index: deal, empty, deal gives 0 and 1.
  for (const auto& deal : settings.Deals())
    if (deal) deal->Setup(index++);
  SetupEachPart();
}

void DealsModule::InitParts() {
  InitEachPart();
  if (auto* persistence = Persistence()) persistence->Clear();
}

DealsController::DealsController(DealsModule& context) : _context(context) {}

DealsController::~DealsController() { Dispose(); }

void DealsController::Init() {
  DealsSettings* settings = _context.Settings();
  DealsPersistenceManager* persistence = _context.Persistence();
  if (!settings || !persistence) return;
  // Raised before the loop because Fill does nothing while it is false.
  _initialized = true;
  // Copied, since unlocking may save and so refill the record.
  const DealsSaveData record = persistence->Data();
  for (const auto& ref : settings->Deals()) {
    Deal* deal = ref.Get();
    if (!deal) continue;
    // A recorded deal skips its condition, so it stays unlocked even if the condition no longer
    // holds.
    if (const DealData* entry = record.GetDealByKey(deal->Key())) {
      UnlockDeal(*deal, *entry);
    } else {
      CheckDealUnlock(*deal);
    }
  }
  persistence->SaveAsync({});
}

DealController& DealsController::UnlockDeal(Deal& deal) {
  // In the list before Initialize, so a lookup made from there finds it. Held by pointer, so the
  // address in _activeDeals stays valid when the vector grows.
  auto& controller = *_unlockedDeals.emplace_back(std::make_unique<DealController>(*this, deal));
  controller.Initialize();
  return controller;
}

DealController& DealsController::UnlockDeal(Deal& deal, const DealData& data) {
  auto& controller = *_unlockedDeals.emplace_back(std::make_unique<DealController>(*this, deal));
  controller.Initialize(data);
  return controller;
}

void DealsController::CheckDealUnlock(Deal& deal) {
  ICondition* condition = deal.UnlockCondition();
  if (!condition) {
    UnlockDeal(deal);
    return;
  }
  auto controller = condition->GetController();
  // A condition that gives no controller leaves the deal locked.
  if (!controller) return;
  if (controller->Start()) {
    UnlockDeal(deal);
    controller->Dispose();
    return;
  }
  IConditionController* watched = controller.get();
  watched->OnComplete.Subscribe(*this, [this, watched, &deal](IConditionController&) {
    // Dropped a frame later, outside the notice that runs inside it.
    auto it = std::find_if(_activeUnlockConditions.begin(), _activeUnlockConditions.end(),
                           [&](const auto& c) { return c.get() == watched; });
    // A repeated notice finds nothing here and so cannot unlock the deal twice.
    if (it == _activeUnlockConditions.end()) return;
    std::shared_ptr<IConditionController> done(std::move(*it));
    _activeUnlockConditions.erase(it);
    done->Dispose();
    if (Engine* engine = _context.GetEngine()) engine->Service<Routines>().Delay(*this, 0, [done] {});
    UnlockDeal(deal);
    Save();
  });
  _activeUnlockConditions.push_back(std::move(controller));
}

DealController* DealsController::GetDealControllerByModel(const Deal* deal) const {
  for (const auto& controller : _unlockedDeals)
    if (&controller->Model() == deal) return controller.get();
  return nullptr;
}

void DealsController::Save() {
  if (!_context.IsInitialized()) return;
  if (auto* persistence = _context.Persistence()) persistence->SaveAsync({});
}

void DealsController::SetDealActive(DealController& deal) {
  // A deal reported active twice is listed once, though the event is raised both times.
  if (std::find(_activeDeals.begin(), _activeDeals.end(), &deal) == _activeDeals.end()) _activeDeals.push_back(&deal);
  OnDealActive.Raise(deal);
  Save();
}

void DealsController::SetDealInactive(DealController& deal) {
  // Removed before the event, so listeners reading ActiveDeals no longer find it.
  std::erase(_activeDeals, &deal);
  OnDealInactive.Raise(deal);
  Save();
}

void DealsController::SendDealPurchase(DealController& deal) {
  OnDealPurchase.Raise(deal);
  Save();
}

void DealsController::SendAutoImpress(DealController& deal) {
  Engine* engine = _context.GetEngine();
  if (!engine) return;
  // Passed as parameters, which the coroutine copies into its frame; captures would die with this
  // temporary lambda.
  engine->Service<Routines>().Start(*this, [](DealsController* self, DealController* target) -> Routine {
    co_await NextFrame();
    // Only to a deal still unlocked: the list may have been disposed meanwhile.
    if (self->GetDealControllerByModel(&target->Model()) == target) self->OnDealAutoImpress.Raise(*target);
  }(this, &deal));
}

void DealsController::Dispose() {
  for (auto& deal : _unlockedDeals) deal->Dispose();
  _unlockedDeals.clear();
  _activeDeals.clear();
  // With the list now empty, a later Fill would erase the saved deals; the lowered flag makes it
  // leave them.
  _initialized = false;
  OnDealActive.Clear();
  OnDealInactive.Clear();
  for (auto& condition : _activeUnlockConditions) condition->Dispose();
  _activeUnlockConditions.clear();
}

}  // namespace bw
