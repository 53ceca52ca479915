// What a token pack holds, as authored: its card slots, its tokens and one row of chances per rarity.
#pragma once
#include <string>
#include <vector>

#include "managers/GeneratorManagerModel.h"

namespace bw {

// Carries the authored settings of a token pack from content to the code that reads them, and
// draws nothing itself. Describe ties each field to a name, and the getters pass the values on
// unchanged. A pack holds its rows by value, while each row refers to its rarity through an asset
// reference.
class ManagerTokenPackRarityChances : public Describable {
 public:
  void Describe(Fields& f) override {
    f.Required("_rarity", _rarity);
    f("_minSlotAmount", _minSlotAmount);
    f("_minTokenAmount", _minTokenAmount);
    f("_chances", _chances);
    f("_allowExclusiveManagers", _allowExclusiveManagers);
  }
  GeneratorManagerRarity* Rarity() const { return _rarity.Get(); }
  int MinSlotAmount() const { return _minSlotAmount; }
  int MinTokenAmount() const { return _minTokenAmount; }
  float Chances() const { return _chances; }
  bool AllowExclusiveManagersManagers() const { return _allowExclusiveManagers; }

  AssetRef<GeneratorManagerRarity> _rarity;
  int _minSlotAmount = 0;
  int _minTokenAmount = 0;
  float _chances = 0;
  bool _allowExclusiveManagers = false;
};

class ManagerTokenPackModel : public Asset {
 public:
  void Describe(Fields& f) override {
    f("_totalSlots", _totalSlots);
    f("_totalTokens", _totalTokens);
    f("_chances", _chances);
    f("_alreadyOwnedManagerChanceMultiplier", _alreadyOwnedManagerChanceMultiplier);
  }
  // A key given through SetKey wins; until then, or after an empty one, the asset's address serves
  // as the key.
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  int TotalSlots() const { return _totalSlots; }
  int TotalTokens() const { return _totalTokens; }
  const std::vector<ManagerTokenPackRarityChances>& Chances() const { return _chances; }
  float AlreadyOwnedManagerChanceMultiplier() const { return _alreadyOwnedManagerChanceMultiplier; }

  int _totalSlots = 0;
  int _totalTokens = 0;
  std::vector<ManagerTokenPackRarityChances> _chances;
  // Starts at 2, unlike the other numbers here, which start at 0.
  float _alreadyOwnedManagerChanceMultiplier = 2;

 private:
  std::string _key;
};

}  // namespace bw
