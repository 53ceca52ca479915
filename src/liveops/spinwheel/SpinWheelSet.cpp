// A set's weighted spin and its record of the modifiers applied to each sector.
#include "liveops/spinwheel/SpinWheelSet.h"

#include "engine/core/Log.h"

namespace bw {

// Holds the sectors and, at the same index, the list of modifiers applied to each; AddModifier
// changes a sector and records the outcome, and Spin only picks. _modifiers is sized from
// _sectors, so _sectors must stay declared first.
SpinWheelSet::SpinWheelSet(std::vector<std::unique_ptr<SpinWheelSectorChances>> sectors)
    : _sectors(std::move(sectors)), _modifiers(_sectors.size()) {}

void SpinWheelSet::AddModifier(ISpinWheelSectorModifier& modifier, SpinWheelSector& sector,
                               const std::vector<std::string>& flags) {
  auto result = modifier.Modify(sector, flags);
  if (!result.Success()) return;
  // Records the flags the modifier returned, not those passed in, so a fresh roll can be
  // reproduced.
  AddModifierInfo(sector, {modifier.Key(), result.Flags()});
}

// Finds the index by sector id, so ids must be unique within a set.
bool SpinWheelSet::AddModifierInfo(const SpinWheelSector& sector, SpinWheelModifierInfo info) {
  for (size_t i = 0; i < _sectors.size(); ++i) {
    if (_sectors[i]->Pick()->Id() != sector.Id()) continue;
    if (_modifiers.size() <= i) _modifiers.resize(i + 1);
    _modifiers[i].push_back(std::move(info));
    return true;
  }
  Log::Error("SpinWheelSet", "Tried to modify sector not contained in this array");
  return false;
}

SpinWheelSectorChances* SpinWheelSet::Spin() const {
  std::vector<SpinWheelSectorChances*> entries;
  for (auto& sector : _sectors) entries.push_back(sector.get());
  return RandomHelper::PickWithChances(entries);
}

}  // namespace bw
