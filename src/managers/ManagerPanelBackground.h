// The backdrop of a manager's card by rarity; the legendary one keeps turning. Neither changes when a manager
// is unlocked: the card's own lock and grey picture say that.
#pragma once
#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"
#include "presentation/motion/AutoRotate.h"

namespace bw {

class ManagerPanelBackground : public UiBehaviour {
 public:
  virtual void SetUnlocked(bool value) = 0;
};

class DefaultManagerBackground : public ManagerPanelBackground {
 public:
  void Describe(Fields&) override {}
  void SetUnlocked(bool) override {}
};

class LegendaryManagerBackground : public ManagerPanelBackground {
 public:
  void Describe(Fields& f) override { f.Required("_autoRotate", _autoRotate); }
  void SetUnlocked(bool) override {}

 private:
  Ref<AutoRotate> _autoRotate;
};

}  // namespace bw
