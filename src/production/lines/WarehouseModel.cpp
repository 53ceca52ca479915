// Warehouse amounts: every change clamped to the capacity and announced with its real size.
#include "production/lines/WarehouseModel.h"

#include <algorithm>

namespace bw {

// Creates warehouses on demand and keeps their stock between 0 and the capacity. Adding, removing
// and restoring clamp first and then raise OnAmountChange, even when nothing changed.
BW_REGISTER_TYPE(Asset, WarehouseModel, "WarehouseModel");

WarehouseController& WarehouseModel::GetController() {
  if (!_controller) _controller = std::make_unique<WarehouseController>(*this);
  return *_controller;
}

void WarehouseModel::Dispose() { _controller.reset(); }

WarehouseData::WarehouseData(const WarehouseController& warehouse)
    : _currentAmount(warehouse.CurrentAmount()), _key(warehouse.Model().Key()) {}

WarehouseController::WarehouseController(WarehouseModel& model) : _model(&model) {
  // Calculated once, without variables; with no equation the capacity stays the largest double.
  if (auto* equation = model.MaxAmountEquation()) _maxAmount = equation->Calc({});
}

void WarehouseController::SetAmount(double amount) {
  const double previous = _currentAmount;
  _currentAmount = std::max(0.0, std::min(amount, _maxAmount));
  // With 90 in stock and a capacity of 100, adding 30 stores 100 and announces 10.
  OnAmountChange.Raise(*this, _currentAmount - previous);
}

void WarehouseController::SetData(const WarehouseData& data) {
  _currentAmount = std::max(0.0, std::min(data._currentAmount, _maxAmount));
  OnAmountChange.Raise(*this, _currentAmount);
}

}  // namespace bw
