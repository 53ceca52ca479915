// A merge gift as authored: the lines that may receive it with their weights, the level of its items between a
// line's base level and its highest level reached, how many, how long it stays on offer, and its view key;
// with the weighted entries that pick a gift and a line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "primitives/random/RandomHelper.h"
#include "production/lines/MergeableGeneratorModel.h"

namespace bw {

class RandomMergeableGeneratorsChances : public Describable, public IPickChances<MergeableGeneratorModel*> {
 public:
  void Describe(Fields& f) override {
    f.Required("_mergeableGeneratorModel", _mergeableGeneratorModel);
    f("_chances", _chances);
  }
  MergeableGeneratorModel* Pick() override { return _mergeableGeneratorModel.Get(); }
  float Chances() const override { return _chances; }

  AssetRef<MergeableGeneratorModel> _mergeableGeneratorModel;
  float _chances = 1;
};

class MergeableGeneratorItemsGift : public Asset {
 public:
  void Describe(Fields& f) override {
    f("_randomMergeableGeneratorsChances", _randomMergeableGeneratorsChances);
    f("_itemsLevel", _itemsLevel);
    f("_itemAmount", _itemAmount);
    f("_activeTime", _activeTime);
    f("_viewKey", _viewKey);
  }
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  std::vector<RandomMergeableGeneratorsChances>& RandomMergeableGeneratorsChancesList() {
    return _randomMergeableGeneratorsChances;
  }
  float ItemsLevel() const { return _itemsLevel; }
  int ItemAmount() const { return _itemAmount; }
  float ActiveTime() const { return _activeTime; }
  const std::string& ViewKey() const { return _viewKey; }

  std::vector<RandomMergeableGeneratorsChances> _randomMergeableGeneratorsChances;
  float _itemsLevel = 0;
  int32_t _itemAmount = 1;
  float _activeTime = 30;
  std::string _viewKey;

 private:
  std::string _key;
};

class RandomMergeableGeneratorsGiftChances : public Describable, public IPickChances<MergeableGeneratorItemsGift*> {
 public:
  void Describe(Fields& f) override {
    f.Required("_mergeableGeneratorItemsGift", _mergeableGeneratorItemsGift);
    f("_chances", _chances);
  }
  MergeableGeneratorItemsGift* Pick() override { return _mergeableGeneratorItemsGift.Get(); }
  float Chances() const override { return _chances; }

  AssetRef<MergeableGeneratorItemsGift> _mergeableGeneratorItemsGift;
  float _chances = 1;
};

}  // namespace bw
