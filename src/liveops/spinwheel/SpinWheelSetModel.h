// The authored wheel: a rarity, a sector's reward with its default modifiers, a weighted entry, and the set of
// entries in wheel order that builds a fresh SpinWheelSet.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "liveops/spinwheel/SpinWheelSet.h"

namespace bw {

// Holds the authored data a wheel is built from. A set model lists weighted entries, each entry
// refers to a sector asset, and that asset owns its reward and default modifiers and refers to a
// rarity. Get on each level hands back a new object through a unique_ptr, so the caller owns the
// result while the assets keep the authored values.
class ScriptableSpinWheelRarity : public Asset, public ISpinWheelRarity {
 public:
  void Describe(Fields& f) override {
    f("_priority", _priority);
    f("_key", _key);
  }
  // The asset's name unless content gives another.
  std::string Key() const override { return _key.empty() ? Address() : _key; }
  int Priority() const override { return _priority; }
  int _priority = 0;
  std::string _key;
};

class ScriptableDefaultSpinWheelSectorModel : public Asset {
 public:
  void Describe(Fields& f) override {
    f.Required("_rarity", _rarity);
    f.Required("_reward", _reward);
    f("_defaultModifiers", _defaultModifiers);
  }
  ScriptableSpinWheelRarity* Rarity() const { return _rarity.Get(); }
  // Ownership stays with the model: the pointer lasts only as long as this asset holds the same
  // reward, and a caller must not delete it.
  IReward* Reward() const { return _reward.get(); }
  const std::vector<std::unique_ptr<ISpinWheelSectorModifierModel>>& DefaultModifiers() const {
    return _defaultModifiers;
  }
  // The asset stores no id of its own, so the caller gives one.
  std::unique_ptr<SpinWheelSector> Get(int id) const;

  AssetRef<ScriptableSpinWheelRarity> _rarity;
  std::unique_ptr<IReward> _reward;
  std::vector<std::unique_ptr<ISpinWheelSectorModifierModel>> _defaultModifiers;
};

struct DefaultSpinWheelChancesModel : Describable {
  void Describe(Fields& f) override {
    f.Required("_sector", _sector);
    f("_firstTimeChances", _firstTimeChances);
    f("_chances", _chances);
  }
  ScriptableDefaultSpinWheelSectorModel* Sector() const { return _sector.Get(); }
  float Chances() const { return _chances; }
  std::unique_ptr<SpinWheelSectorChances> Get(int sectorId) const;

  AssetRef<ScriptableDefaultSpinWheelSectorModel> _sector;
  // Both weights start at 1, so entries whose content leaves them out weigh the same as each
  // other.
  float _firstTimeChances = 1;
  float _chances = 1;
};

class ScriptableSpinWheelSetModel : public Asset, public ISpinWheelSetModel {
 public:
  static constexpr size_t kSectors = 8;
  void Describe(Fields& f) override { f("_chances", _chances); }
  std::unique_ptr<SpinWheelSet> Get() override;
  void ApplyDefaultModifiers(SpinWheelSet& set) override;
  std::vector<DefaultSpinWheelChancesModel> _chances;
};

}  // namespace bw
