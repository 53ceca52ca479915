// The stat icons of every line of a restaurant, loaded once when the sheet first becomes active and handed
// out by line and stat type to the stat rows of the popups and the item bubble.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Component.h"

namespace bw {

class Sprite;
class MergeableGeneratorController;
class MergeableGeneratorModel;
class MergeableGeneratorsModule;

class MergeableGeneratorStatIconsSheet : public Component {
 public:
  // The stat names in the order of the stat row's EStatType.
  static constexpr const char* StatNames[] = {"IncomePerSecond", "EarningsPerCycle", "LoadTime",
                                              "MovementSpeed",   "GeneratorIncome",  "LoadSpeed"};
  static std::string IconAddress(const MergeableGeneratorModel& model, int statType);
  // Whether a line of this kind has the stat at all: load time for lines without a source, speeds with one.
  static bool HasStat(const MergeableGeneratorModel& model, int statType);

  void Describe(Fields& f) override;
  void Initialize();
  // None for an icon that has not arrived or was never loaded: the row then shows without one.
  Sprite* GetIcon(const MergeableGeneratorController& line, int statType) const;
  bool Initialized() const { return _initialized; }
  void SetModule(MergeableGeneratorsModule* module);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  std::map<std::string, Sprite*> _icons;
  std::vector<AssetRequest> _operations;
  bool _initialized = false;
};

}  // namespace bw
