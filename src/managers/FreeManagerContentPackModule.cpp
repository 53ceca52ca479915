// The free chest's swap in and out of the offer, its cooldown across restarts, and its save record.
#include "managers/FreeManagerContentPackModule.h"

#include "engine/assets/Assets.h"
#include "framework/gamestate/GameStateCounters.h"
#include "primitives/timers/TimerClock.h"

namespace bw {

BW_REGISTER_TYPE(Asset, FreeManagerContentPackModule, "FreeManagerContentPackModule");
BW_REGISTER_TYPE(Asset, FreeManagerContentPackSettings, "FreeManagerContentPackSettings");

void FreeManagerContentPackSaveData::Fill(FreeManagerContentPackModule& module) {
  auto* controller = module.Controller();
  _active = !controller || controller->Active();
  _currentTimeStamp = controller ? TimerClock::RealTimeToTimestamp(controller->TimerEndTime()) : 0;
}

void FreeManagerContentPackModule::InitParts() {
  InitEachPart();
  // Read once at start; every later save fills a fresh record.
  Persistence()->Clear();
}

FreeManagerContentPackSettings* FreeManagerContentPackController::Settings() const {
  return _context ? _context->Settings() : nullptr;
}

ManagerContentPacksController* FreeManagerContentPackController::Packs() const {
  auto* settings = Settings();
  return settings ? settings->_managerContentPacksModule->Controller() : nullptr;
}

float FreeManagerContentPackController::TimerEndTime() const {
  auto* settings = Settings();
  auto* timer = settings ? settings->CooldownTimer() : nullptr;
  return _active || !timer ? 0.0f : timer->EndTime();
}

void FreeManagerContentPackController::Init() {
  auto* module = _context.Get();
  if (!module || !module->Persistence()) return;
  // The free chest joins the offer later than the packs' own naming, so its pictures are named here.
  if (auto* free = Settings() ? Settings()->ManagerContentPackToAdd() : nullptr)
    if (Engine* engine = module->GetEngine())
      if (auto* assets = engine->TryService<Assets>()) assets->NameInCode(*this, free->PictureAddresses());
  auto& record = module->Persistence()->Data();
  if (record.Active()) {
    SetAsActive();
    return;
  }
  auto* timer = Settings() ? Settings()->CooldownTimer() : nullptr;
  if (!timer) {
    SetAsActive();
    return;
  }
  const double end = TimerClock::TimestampToRealTime(record.CurrentTimeStamp());
  // Ended while the game was closed: starting the timer as well would roll a repeating one forward and offer
  // the pack a second time at its new end.
  if (end < TimerClock::RealNow()) {
    SetAsActive();
    return;
  }
  _active = false;
  // A fresh cooldown is the longest wait: a clock set back must not stretch the saved one beyond it.
  bool started = timer->Start();
  if (end < timer->EndTime()) started = timer->Start(static_cast<float>(end));
  if (started) {
    SubscribeTimerEnd();
  } else {
    SetAsActive();
  }
}

void FreeManagerContentPackController::SetAsActive() {
  _active = true;
  _timerEnd.Remove();
  auto* settings = Settings();
  auto* packs = Packs();
  if (settings && packs) {
    if (auto* free = settings->ManagerContentPackToAdd(); free && !packs->IsActive(*free))
      packs->AddManagerContentPack(*free);
    if (auto* replaced = settings->ManagerContentPackToRemove()) packs->RemoveManagerContentPack(*replaced);
    _purchase.Remove();
    _purchase = packs->OnManagerContentPackPurchase.Subscribe(
        *this, [this](ManagerContentPack& pack) { Controller_OnManagerContentPackPurchase(pack); });
  }
  auto watch = Watch();
  OnActive.Raise(*this);
  if (watch.Alive()) SaveNow();
}

void FreeManagerContentPackController::Controller_OnManagerContentPackPurchase(ManagerContentPack& pack) {
  auto* settings = Settings();
  if (!settings || &pack != settings->ManagerContentPackToAdd()) return;
  _purchase.Remove();
  if (auto* module = _context.Get(); module && module->GetEngine())
    ++module->GetEngine()->Service<GameStateCounters>().totalFreeChestsOpened;
  SetAsInactive();
  SaveNow();
}

void FreeManagerContentPackController::SetAsInactive() {
  _active = false;
  auto* settings = Settings();
  auto* packs = Packs();
  if (settings && packs) {
    if (auto* replaced = settings->ManagerContentPackToRemove(); replaced && !packs->IsActive(*replaced))
      packs->AddManagerContentPack(*replaced);
    if (auto* free = settings->ManagerContentPackToAdd()) packs->RemoveManagerContentPack(*free);
  }
  auto* timer = settings ? settings->CooldownTimer() : nullptr;
  // A cooldown that cannot run (none, or of no length) gives the pack back rather than keep it away for good.
  if (!timer || !timer->Start()) {
    SetAsActive();
    return;
  }
  SubscribeTimerEnd();
}

void FreeManagerContentPackController::SubscribeTimerEnd() {
  _timerEnd.Remove();
  if (auto* timer = Settings() ? Settings()->CooldownTimer() : nullptr)
    _timerEnd = timer->OnTimeEnd.Subscribe(*this, [this] { CooldownTimer_OnTimeEnd(); });
}

void FreeManagerContentPackController::CooldownTimer_OnTimeEnd() {
  _timerEnd.Remove();
  SetAsActive();
}

void FreeManagerContentPackController::SaveNow() {
  if (auto* module = _context.Get())
    if (auto* persistence = module->Persistence()) persistence->Save();
}

void FreeManagerContentPackController::Dispose() {
  OnActive.Clear();
  OnDeactive.Clear();
  _purchase.Remove();
  _timerEnd.Remove();
  // The timer lives in the settings and would tick on for nobody; the next set-up starts it from the file.
  if (auto* timer = Settings() ? Settings()->CooldownTimer() : nullptr) timer->Stop();
}

}  // namespace bw
