// The badges' start once their module is initialised, and their recounts.
#include "managers/ManagerBadges.h"

#include "framework/format/BigNumbersHelper.h"
#include "managers/GeneratorManagersController.h"

namespace bw {

// Keeps notification badges in step with the managers and chests behind them. Start waits for the
// module, then lets the badge subscribe its own events and count once; from there each event runs
// a full Recount, which asks the controller afresh and hands the answer to Show. No running tally
// is kept, so the order or repetition of events doesn't matter. The handlers capture the badge,
// which is why OnDestroy removes the subscriptions.
BW_COMPONENT(ManagerCollectionLevelUpNotify, "ManagerCollectionLevelUpNotify");
BW_COMPONENT(ManagerCollectionNewNotify, "ManagerCollectionNewNotify");
BW_COMPONENT(FreeManagerContentPackNotify, "FreeManagerContentPackNotify");

template <class M>
void ManagerBadge<M>::Start() {
  M* module = &*_module;
  module->WhenInitialized(*this, _initialize, [this, module] {
    // Without a controller the badge neither subscribes nor counts, and its object stays as it
    // was.
    if (!module->Controller()) return;
    Subscribe(*module);
    Recount();
  });
}

template <class M>
void ManagerBadge<M>::OnDestroy() {
  _initialize.Remove();
  for (auto& s : _subscriptions) s.Remove();
}

template <class M>
void ManagerBadge<M>::Show(bool shown) {
  if (GetObject().ActiveSelf() != shown) GetObject().SetActive(shown);
}

// The template's bodies live in this .cpp, so a badge over another module type needs its own
// instantiation here or it won't link.
template class ManagerBadge<GeneratorManagersModule>;
template class ManagerBadge<ManagerContentPacksModule>;

void ManagerCollectionLevelUpNotify::Subscribe(GeneratorManagersModule& module) {
  for (auto* manager : module.Controller()->Managers()) {
    Keep(manager->OnLevelChange.Subscribe(*this, [this](auto&, int) { Recount(); }));
    Keep(manager->OnTokenAmountChange.Subscribe(*this, [this](auto&, int) { Recount(); }));
  }
}

void ManagerCollectionLevelUpNotify::Recount() {
  // Recount is public and may run before the module has a controller; the badge then hides.
  auto* managers = _module->Controller();
  bool any = false;
  if (managers)
    for (auto* manager : managers->Managers()) any = any || manager->CanLevelUp();
  Show(any);
}

void ManagerCollectionNewNotify::Subscribe(GeneratorManagersModule& module) {
  // Every manager's level and first look matter: a new one is owned and not seen yet.
  for (auto* manager : module.Controller()->Managers()) {
    Keep(manager->OnLevelChange.Subscribe(*this, [this](auto&, int) { Recount(); }));
    Keep(manager->OnCheckForFirstTime.Subscribe(*this, [this](auto&) { Recount(); }));
  }
}

void ManagerCollectionNewNotify::Recount() {
  auto* managers = _module->Controller();
  // Three managers owned with two already looked at give 1.
  int n = 0;
  if (managers)
    for (auto* manager : managers->Managers()) n += manager->Owned() && !manager->CheckedForFirstTime();
  Show(n > 0);
  _text->SetText(BigNumbersHelper::FormatWithSuffix(n, false));
}

void FreeManagerContentPackNotify::Subscribe(ManagerContentPacksModule& module) {
  auto* packs = module.Controller();
  Keep(packs->OnAddManagerContentPack.Subscribe(*this, [this](ManagerContentPack&) { Recount(); }));
  Keep(packs->OnRemoveManagerContentPack.Subscribe(*this, [this](ManagerContentPack&) { Recount(); }));
}

void FreeManagerContentPackNotify::Recount() {
  auto* packs = _module->Controller();
  // A pack priced 0 counts even without the ad flag; one priced 50 counts only with it.
  bool any = false;
  if (packs)
    for (auto* pack : packs->ActiveContentPacks()) any = any || pack->PurchaseWithAds() || pack->Price() == 0;
  Show(any);
}

}  // namespace bw
