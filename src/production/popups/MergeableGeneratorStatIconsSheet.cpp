// The restaurant's stat icons: one load per line kind and stat, released with the sheet.
#include "production/popups/MergeableGeneratorStatIconsSheet.h"

#include "engine/render/Sprite.h"
#include "production/lines/MergeableGeneratorController.h"
#include "production/lines/MergeableGeneratorGroup.h"
#include "production/lines/MergeableGeneratorModel.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

// Builds an address for each icon from a line's group key and a stat name, requests a sprite for
// each address when first enabled, and files the results in a map under that address. Sprites
// arrive through callbacks, so the map holds null until then. Lookups rebuild the address with the
// same function that keyed the loads, so the two always agree.
BW_COMPONENT(MergeableGeneratorStatIconsSheet, "MergeableGeneratorStatIconsSheet");

namespace {
constexpr int kStatCount = static_cast<int>(std::size(MergeableGeneratorStatIconsSheet::StatNames));
}

void MergeableGeneratorStatIconsSheet::Describe(Fields& f) {
  f.Required("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
}

void MergeableGeneratorStatIconsSheet::SetModule(MergeableGeneratorsModule* module) {
  _mergeableGeneratorsModule.Set(module);
}

// A group key of "Pizza" with stat 2 gives "Pizza_LoadTime_Icon". A model without a group, or a
// stat outside the name table, gives an empty address, which is never loaded.
std::string MergeableGeneratorStatIconsSheet::IconAddress(const MergeableGeneratorModel& model, int statType) {
  if (!model.Group() || statType < 0 || statType >= kStatCount) return {};
  return model.Group()->Key() + "_" + StatNames[statType] + "_Icon";
}

// Stats 0, 1 and 4 hold for either kind of line. With a source warehouse, 2 is false while 3 and 5
// are true; without one it is the reverse. Out-of-range values such as -1 or 6 give false.
bool MergeableGeneratorStatIconsSheet::HasStat(const MergeableGeneratorModel& model, int statType) {
  const bool source = model.SourceWarehouse() != nullptr;
  if (statType == 2) return !source;
  if (statType == 3 || statType == 5) return source;
  return statType >= 0 && statType < kStatCount;
}

void MergeableGeneratorStatIconsSheet::OnEnable() {
  if (!_initialized) Initialize();
}

void MergeableGeneratorStatIconsSheet::Initialize() {
  _initialized = true;
  _icons.clear();
  _operations.clear();
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  const MergeableGeneratorsSettings* settings = module ? module->Settings() : nullptr;
  if (!settings) return;
  Assets& assets = GetEngine().Service<Assets>();
  for (int stat = 0; stat < kStatCount; ++stat) {
    for (const auto& ref : settings->Generators()) {
      const MergeableGeneratorModel* model = ref.Get();
      if (!model || !HasStat(*model, stat)) continue;
      const std::string address = IconAddress(*model, stat);
      // Lines of one kind share their icons: one load per address.
      if (address.empty() || _icons.count(address)) continue;
      // The null entry goes in before the load starts: it marks the address as taken for later
      // lines of the group, and a callback that ran at once would not be overwritten.
      _icons[address] = nullptr;
      _operations.push_back(
          assets.Load<Sprite>(*this, address, [this, address](Sprite* sprite) { _icons[address] = sprite; }));
    }
  }
}

// Uses find, so asking for an unknown icon adds no entry that a later load would take as already
// requested.
Sprite* MergeableGeneratorStatIconsSheet::GetIcon(const MergeableGeneratorController& line, int statType) const {
  if (!line.HasModel()) return nullptr;
  auto it = _icons.find(IconAddress(line.Model(), statType));
  return it == _icons.end() ? nullptr : it->second;
}

void MergeableGeneratorStatIconsSheet::OnDestroy() {
  Assets& assets = GetEngine().Service<Assets>();
  for (AssetRequest request : _operations) assets.Cancel(request);
  _operations.clear();
  for (auto& [address, sprite] : _icons)
    if (sprite) assets.Release(sprite);
  _icons.clear();
}

}  // namespace bw
