// The bridge's saved flag and its purchase.
#include "production/bridge/BridgeController.h"

#include "framework/persistence/SavedTogether.h"
#include "production/bridge/BridgeModule.h"

namespace bw {

// Copies the saved flag into memory at start, then lets the bridge be bought: payment first, then
// the flag, then listeners, and the two save files last. A missing module or persistence object
// leaves the bridge locked at start.
void BridgeController::Init() {
  auto* module = _context.Get();
  auto* persistence = module ? module->Persistence() : nullptr;
  _unlocked = persistence && persistence->Data().Unlocked();
}

void BridgeController::Purchase() {
  auto* module = _context.Get();
  auto* settings = module ? module->Settings() : nullptr;
  auto* price = settings ? settings->Price() : nullptr;
  if (!price || !price->CanPay()) return;
  // Opened before paying, so that the payment and both saves fall within its scope.
  const SavedTogether purchase(*module->GetEngine());
  price->Pay();
  _unlocked = true;
  // The flag is already set here, so listeners that ask Unlocked() get the new answer.
  if (OnUnlock.RaiseFrom(*this)) SaveBridgeAndEconomy();
}

void BridgeController::SaveBridgeAndEconomy() {
  auto* module = _context.Get();
  if (!module) return;
  if (auto* persistence = module->Persistence()) persistence->Save();
  auto* settings = module->Settings();
  auto* economy = settings ? settings->GetEconomyModule() : nullptr;
  if (auto* economyPersistence = economy ? economy->Persistence() : nullptr) economyPersistence->Save();
}

}  // namespace bw
