// One wheel: eight weighted sectors with their rewards and rarities, the modifiers each sector went through (so a
// set rebuilt from the save grants the same), and the interfaces of the authored models a set is built from.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "primitives/holders/ConfigHolder.h"
#include "primitives/random/RandomHelper.h"

namespace bw {

class SpinWheelSet;
class SpinWheelSector;

class ISpinWheelRarity {
 public:
  virtual ~ISpinWheelRarity() = default;
  virtual std::string Key() const = 0;
  virtual int Priority() const = 0;
};

class SpinWheelSector {
 public:
  SpinWheelSector(std::shared_ptr<IRewardController> reward, ISpinWheelRarity* rarity, int id)
      : _id(id), _reward(std::move(reward)), _rarity(rarity) {}
  int Id() const { return _id; }
  IRewardController* Reward() const { return _reward.get(); }
  // Shared, so the reward popup may present it after the set has gone.
  const std::shared_ptr<IRewardController>& SharedReward() const { return _reward; }
  ISpinWheelRarity* Rarity() const { return _rarity; }

 private:
  int _id;
  std::shared_ptr<IRewardController> _reward;
  ISpinWheelRarity* _rarity;
};

class SpinWheelSectorChances : public IPickChances<SpinWheelSector*> {
 public:
  SpinWheelSectorChances(std::unique_ptr<SpinWheelSector> pick, float chances, float firstTimesChances)
      : _firstTimesChances(firstTimesChances), _chances(chances), _pick(std::move(pick)) {}
  SpinWheelSector* Pick() override { return _pick.get(); }
  float Chances() const override { return _firstTimes ? _firstTimesChances : _chances; }
  void SetFirstTimes(bool value) { _firstTimes = value; }
  bool FirstTimes() const { return _firstTimes; }

 private:
  float _firstTimesChances;
  float _chances;
  std::unique_ptr<SpinWheelSector> _pick;
  bool _firstTimes = true;
};

struct SpinWheelModifierInfo {
  std::string _key;
  std::vector<std::string> _flags;
  const std::string& Key() const { return _key; }
  const std::vector<std::string>& Flags() const { return _flags; }
};

struct SpinWheelSectorModifyResult {
  bool _success = false;
  std::vector<std::string> _flags;
  bool Success() const { return _success; }
  const std::vector<std::string>& Flags() const { return _flags; }
};

class ISpinWheelSectorModifier {
 public:
  virtual ~ISpinWheelSectorModifier() = default;
  virtual std::string Key() const = 0;
  // Empty flags roll a new outcome; recorded flags reproduce theirs.
  virtual SpinWheelSectorModifyResult Modify(SpinWheelSector& sector, const std::vector<std::string>& flags) = 0;
};

class ISpinWheelSectorModifierModel : public Describable {
 public:
  void Describe(Fields&) override {}
  virtual std::unique_ptr<ISpinWheelSectorModifier> Get() = 0;
};

class ISpinWheelSetModel {
 public:
  virtual ~ISpinWheelSetModel() = default;
  virtual std::unique_ptr<SpinWheelSet> Get() = 0;
  virtual void ApplyDefaultModifiers(SpinWheelSet& set) = 0;
};

class SpinWheelSet {
 public:
  explicit SpinWheelSet(std::vector<std::unique_ptr<SpinWheelSectorChances>> sectors);
  const std::vector<std::unique_ptr<SpinWheelSectorChances>>& Sectors() const { return _sectors; }
  const std::vector<std::vector<SpinWheelModifierInfo>>& Modifiers() const { return _modifiers; }
  void AddModifier(ISpinWheelSectorModifier& modifier, SpinWheelSector& sector, const std::vector<std::string>& flags);
  bool AddModifierInfo(const SpinWheelSector& sector, SpinWheelModifierInfo info);
  // Picks by the sectors' current weights; grants nothing.
  SpinWheelSectorChances* Spin() const;

 private:
  std::vector<std::unique_ptr<SpinWheelSectorChances>> _sectors;
  std::vector<std::vector<SpinWheelModifierInfo>> _modifiers;
};

}  // namespace bw
