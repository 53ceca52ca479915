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
    f("_openChest", _openChest);
    f("_closedChest", _closedChest);
    f("_effects", _effects);
  }
  void Open() { Look(true); }
  void Close() {
    Look(false);
    if (_effects) _effects->SetActive(true);
  }
  void Empty() {
    if (_effects) _effects->SetActive(false);
  }
  glm::vec3 RewardPosition() const { return _effects ? _effects->Position() : GetObject().Position(); }

 private:
  void Look(bool open) {
    if (_openChest) _openChest->SetActive(open);
    if (_closedChest) _closedChest->SetActive(!open);
  }
  Ref<Object> _openChest;
  Ref<Object> _closedChest;
  Ref<Object> _effects;
};

}  // namespace bw
