// Whether a restaurant's bridge is bought, and its one purchase: pay, unlock, tell, then save bridge and economy.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace bw {

class BridgeModule;

class BridgeController : public Owner {
 public:
  explicit BridgeController(BridgeModule& context) : _context(&context) {}

  // Raised once, when the bridge is bought.
  Event<> OnUnlock;

  void Init();
  // Does nothing when the price cannot be paid; the panel offers it only while the bridge is locked.
  void Purchase();
  void SaveBridgeAndEconomy();
  bool Unlocked() const { return _unlocked; }

 private:
  Handle<BridgeModule> _context;
  bool _unlocked = false;
};

}  // namespace bw
