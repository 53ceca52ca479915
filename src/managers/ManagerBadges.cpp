// The badges' start once their module is initialised, and their recounts.
#include "managers/ManagerBadges.h"

#include "framework/format/BigNumbersHelper.h"
#include "managers/GeneratorManagersController.h"

namespace bw {

BW_COMPONENT(ManagerCollectionLevelUpNotify, "ManagerCollectionLevelUpNotify");
BW_COMPONENT(ManagerCollectionNewNotify, "ManagerCollectionNewNotify");
BW_COMPONENT(FreeManagerContentPackNotify, "FreeManagerContentPackNotify");

namespace {
// Runs then once the module is initialised: at once, or when it is.
template <class M>
void WhenInitialized(Component& owner, M* module, Subscription& slot, std::function<void()> then) {
  if (!module) return;
  if (module->IsInitialized()) {
    then();
    return;
  }
  slot = module->OnInitialize.Subscribe(owner, [&slot, then] {
    slot.Remove();
    then();
  });
}
void Show(Object& o, bool shown) {
  if (o.ActiveSelf() != shown) o.SetActive(shown);
}
}  // namespace

void ManagerCollectionLevelUpNotify::Start() {
  WhenInitialized(*this, _generatorManagersModule.Get(), _initialize, [this] { Initialize(); });
}

void ManagerCollectionLevelUpNotify::Initialize() {
  auto* managers = _generatorManagersModule->Controller();
  if (!managers) return;
  for (auto* manager : managers->Managers()) {
    _subscriptions.push_back(manager->OnLevelChange.Subscribe(*this, [this](auto&, int) { Recount(); }));
    _subscriptions.push_back(manager->OnTokenAmountChange.Subscribe(*this, [this](auto&, int) { Recount(); }));
  }
  Recount();
}

void ManagerCollectionLevelUpNotify::Recount() {
  auto* managers = _generatorManagersModule ? _generatorManagersModule->Controller() : nullptr;
  bool any = false;
  if (managers)
    for (auto* manager : managers->Managers()) any = any || manager->CanLevelUp();
  Show(GetObject(), any);
}

void ManagerCollectionLevelUpNotify::OnDestroy() {
  _initialize.Remove();
  for (auto& s : _subscriptions) s.Remove();
}

void ManagerCollectionNewNotify::Start() {
  WhenInitialized(*this, _generatorManagersModule.Get(), _initialize, [this] { Initialize(); });
}

void ManagerCollectionNewNotify::Initialize() {
  auto* managers = _generatorManagersModule->Controller();
  if (!managers) return;
  // Every manager's level and first look matter: a new one is owned and not seen yet.
  for (auto* manager : managers->Managers()) {
    _subscriptions.push_back(manager->OnLevelChange.Subscribe(*this, [this](auto&, int) { Recount(); }));
    _subscriptions.push_back(manager->OnCheckForFirstTime.Subscribe(*this, [this](auto&) { Recount(); }));
  }
  Recount();
}

void ManagerCollectionNewNotify::Recount() {
  auto* managers = _generatorManagersModule ? _generatorManagersModule->Controller() : nullptr;
  int n = 0;
  if (managers)
    for (auto* manager : managers->Managers()) n += manager->Owned() && !manager->CheckedForFirstTime();
  Show(GetObject(), n > 0);
  _text->SetText(BigNumbersHelper::FormatWithSuffix(n, false));
}

void ManagerCollectionNewNotify::OnDestroy() {
  _initialize.Remove();
  for (auto& s : _subscriptions) s.Remove();
}

void FreeManagerContentPackNotify::Start() {
  WhenInitialized(*this, _managerContentPacksModule.Get(), _initialize, [this] { Initialize(); });
}

void FreeManagerContentPackNotify::Initialize() {
  auto* packs = _managerContentPacksModule->Controller();
  if (!packs) return;
  _added = packs->OnAddManagerContentPack.Subscribe(*this, [this](ManagerContentPack&) { Recount(); });
  _removed = packs->OnRemoveManagerContentPack.Subscribe(*this, [this](ManagerContentPack&) { Recount(); });
  Recount();
}

void FreeManagerContentPackNotify::Recount() {
  auto* packs = _managerContentPacksModule ? _managerContentPacksModule->Controller() : nullptr;
  bool any = false;
  if (packs)
    for (auto* pack : packs->ActiveContentPacks()) any = any || pack->PurchaseWithAds() || pack->Price() == 0;
  Show(GetObject(), any);
}

void FreeManagerContentPackNotify::OnDestroy() {
  _initialize.Remove();
  _added.Remove();
  _removed.Remove();
}

}  // namespace bw
