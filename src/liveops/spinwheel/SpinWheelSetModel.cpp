// Building a set from its authored entries, each reward a fresh controller so a modifier never alters the asset.
#include "liveops/spinwheel/SpinWheelSetModel.h"

namespace bw {

// Turns authored entries into a live set: Get builds each sector with its chances, and
// ApplyDefaultModifiers is a separate, later step over the same entries.
BW_REGISTER_TYPE(Asset, ScriptableSpinWheelRarity, "ScriptableSpinWheelRarity");
BW_REGISTER_TYPE(Asset, ScriptableDefaultSpinWheelSectorModel, "ScriptableDefaultSpinWheelSectorModel");
BW_REGISTER_TYPE(Asset, ScriptableSpinWheelSetModel, "ScriptableSpinWheelSetModel");

// An entry without a reward still gives a sector, with a null reward.
std::unique_ptr<SpinWheelSector> ScriptableDefaultSpinWheelSectorModel::Get(int id) const {
  std::shared_ptr<IRewardController> reward = _reward ? _reward->GetController() : nullptr;
  return std::make_unique<SpinWheelSector>(std::move(reward), _rarity.Get(), id);
}

std::unique_ptr<SpinWheelSectorChances> DefaultSpinWheelChancesModel::Get(int sectorId) const {
  return std::make_unique<SpinWheelSectorChances>(_sector->Get(sectorId), _chances, _firstTimeChances);
}

std::unique_ptr<SpinWheelSet> ScriptableSpinWheelSetModel::Get() {
  std::vector<std::unique_ptr<SpinWheelSectorChances>> sectors;
  // The index becomes the sector's id, which the wheel's final angle and the modifier records rely
  // on.
  for (size_t i = 0; i < _chances.size(); ++i) sectors.push_back(_chances[i].Get(static_cast<int>(i)));
  return std::make_unique<SpinWheelSet>(std::move(sectors));
}

void ScriptableSpinWheelSetModel::ApplyDefaultModifiers(SpinWheelSet& set) {
  // Entry i belongs to sector i, so the set should come from this model; the shorter list sets the
  // limit.
  for (size_t i = 0; i < _chances.size() && i < set.Sectors().size(); ++i) {
    auto* sector = _chances[i].Sector();
    if (!sector) continue;
    for (auto& model : sector->DefaultModifiers()) {
      if (!model) continue;
      auto modifier = model->Get();
      // Empty flags ask for a new roll.
      if (modifier) set.AddModifier(*modifier, *set.Sectors()[i]->Pick(), {});
    }
  }
}

}  // namespace bw
