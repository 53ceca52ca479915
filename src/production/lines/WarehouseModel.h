// Warehouses: the stock between two production lines, kept within a capacity fixed when the warehouse is made.
#pragma once
#include <limits>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "primitives/holders/Blocks.h"

namespace bw {

class WarehouseController;

class WarehouseModel : public Asset {
 public:
  void Describe(Fields& f) override { f("_maxAmountEquation", _maxAmountEquation); }
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  IEquation* MaxAmountEquation() const { return _maxAmountEquation.get(); }
  WarehouseController* Controller() const { return _controller.get(); }
  WarehouseController& GetController();
  // The next request makes a new, empty warehouse.
  void Dispose();

  std::unique_ptr<IEquation> _maxAmountEquation;

 private:
  std::unique_ptr<WarehouseController> _controller;
  std::string _key;
};

// One warehouse's entry in the production save record.
struct WarehouseData : Describable {
  double _currentAmount = 0;
  std::string _key;
  WarehouseData() = default;
  explicit WarehouseData(const WarehouseController& warehouse);
  double CurrentAmount() const { return _currentAmount; }
  const std::string& Key() const { return _key; }
  void Describe(Fields& f) override {
    f("_currentAmount", _currentAmount);
    f("_key", _key);
  }
};

class WarehouseController : public Owner {
 public:
  explicit WarehouseController(WarehouseModel& model);
  WarehouseModel& Model() const { return *_model; }
  double CurrentAmount() const { return _currentAmount; }
  double MaxAmount() const { return _maxAmount; }
  // The warehouse and the change (new minus old).
  Event<WarehouseController&, double> OnAmountChange;

  void AddAmount(double amount) { SetAmount(_currentAmount + amount); }
  void RemoveAmount(double amount) { SetAmount(_currentAmount - amount); }
  void SetData(const WarehouseData& data);
  void Dispose() { OnAmountChange.Clear(); }

 private:
  void SetAmount(double amount);
  WarehouseModel* _model;
  double _maxAmount = std::numeric_limits<double>::max();
  double _currentAmount = 0;
};

}  // namespace bw
