// What a manager is, as authored: its skill over one line, its timings by level, its rarity and the line group
// it serves; and what a rarity is: the token and coin costs of its levels and its look. Neither holds state.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "framework/assets/AssetsHelper.h"
#include "primitives/holders/Blocks.h"
#include "production/actions/MergeableGeneratorMultipleActions.h"
#include "production/lines/MergeableGeneratorGroup.h"

namespace bw {

class Component;
class Engine;
class Image;

class GeneratorManagerRarity : public Asset {
 public:
  void Describe(Fields& f) override {
    f("_levelUpCurrencyCostEquation", _levelUpCurrencyCostEquation);
    f("_levelUpTokensCostEquation", _levelUpTokensCostEquation);
    f("_maxLevel", _maxLevel);
    f("_color", _color);
    f("_ribbonKey", _ribbonKey);
  }
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  IEquation* LevelUpCurrencyCostEquation() const { return _levelUpCurrencyCostEquation.get(); }
  IEquation* LevelUpTokensCostEquation() const { return _levelUpTokensCostEquation.get(); }
  int MaxLevel() const { return _maxLevel; }
  const Color& GetColor() const { return _color; }
  const std::string& RibbonKey() const { return _ribbonKey; }
  std::string NameTerm() const { return "Rarity_" + Key() + "_Name"; }
  // The templates code makes for a manager of this rarity: the small card and the large card's backdrop.
  std::string SmallCardAddress() const { return "ManagerPanel_Small_" + Key(); }
  std::string BackdropAddress() const { return "ManagerPanelBackground_" + Key(); }
  // The mystery card a random manager of this rarity shows before the draw.
  std::string MysteryCardAddress() const { return "CardIconLarge_" + Key(); }
  std::string Name(Engine& engine) const;

  std::unique_ptr<IEquation> _levelUpCurrencyCostEquation;
  std::unique_ptr<IEquation> _levelUpTokensCostEquation;
  int _maxLevel = 1;
  Color _color;
  std::string _ribbonKey;

 private:
  std::string _key;
};

class GeneratorManagerModel : public Asset {
 public:
  void Describe(Fields& f) override {
    f("_mechanic", _mechanic);
    f("_passive", _passive);
    f("_cooldownTimeEquation", _cooldownTimeEquation);
    f("_effectDurationEquation", _effectDurationEquation);
    f("_exclusive", _exclusive);
    f.Required("_rarity", _rarity);
    f.Required("_mergeableGeneratorGroup", _mergeableGeneratorGroup);
  }
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  MergeableGeneratorMultipleActions& Mechanic() { return _mechanic; }
  bool Passive() const { return _passive; }
  IEquation* CooldownTimeEquation() const { return _cooldownTimeEquation.get(); }
  IEquation* EffectDurationEquation() const { return _effectDurationEquation.get(); }
  bool Exclusive() const { return _exclusive; }
  GeneratorManagerRarity* Rarity() const { return _rarity.Get(); }
  MergeableGeneratorGroup* Group() const { return _mergeableGeneratorGroup.Get(); }

  std::string NameTerm() const { return "Manager_" + Key() + "_Name"; }
  std::string SentenceTerm() const { return "Manager_" + Key() + "_Sentence"; }
  std::string Name(Engine& engine) const;
  std::string Sentence(Engine& engine) const;
  std::string LargeIconKey() const { return Key() + "Icon_Large"; }
  std::string PortraitIconKey() const { return Key() + "Icon_Portrait"; }
  // Load the large picture or the portrait into an image on behalf of a component, hidden until it arrives.
  OperationPtr SetLargeIcon(const Component& requester, Image* image) const;
  OperationPtr SetPortraitIcon(const Component& requester, Image* image,
                               SetSpriteDisableMode mode = SetSpriteDisableMode::Renderer) const;

  MergeableGeneratorMultipleActions _mechanic;
  bool _passive = false;
  std::unique_ptr<IEquation> _cooldownTimeEquation;
  std::unique_ptr<IEquation> _effectDurationEquation;
  bool _exclusive = false;
  AssetRef<GeneratorManagerRarity> _rarity;
  AssetRef<MergeableGeneratorGroup> _mergeableGeneratorGroup;

 private:
  std::string _key;
};

}  // namespace bw
