// The chest object of a content pack, one template per pack's view key: its closed and open looks and the
// sparkle over its mouth, where each card comes out.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/scene/Object.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class Chest : public UiBehaviour {
 public:
  void Describe(Fields& f) override {
    f.Required("_openChest", _openChest);
    f.Required("_closedChest", _closedChest);
    f.Required("_effects", _effects);
  }
  void Open() { Look(true); }
  void Close() {
    Look(false);
    _effects->SetActive(true);
  }
  void Empty() { _effects->SetActive(false); }
  glm::vec3 RewardPosition() const { return _effects->Position(); }

 private:
  void Look(bool open) {
    _openChest->SetActive(open);
    _closedChest->SetActive(!open);
  }
  Ref<Object> _openChest;
  Ref<Object> _closedChest;
  Ref<Object> _effects;
};

}  // namespace bw
