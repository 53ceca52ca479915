// The set of a restaurant's buildings: built from the settings and the save, ticked on real time, and saved
// together with the economy after every paid change.
#include "production/buildings/BuildingsController.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "production/buildings/BuildingModel.h"
#include "production/buildings/BuildingsModule.h"

namespace bw {

BuildingsController::BuildingsController(BuildingsModule& context) : _context(&context) {}

BuildingsController::~BuildingsController() { Dispose(); }

std::string BuildingsController::Name() const {
  auto* module = _context.Get();
  return (module ? module->Key() : std::string()) + ".BuildingsController";
}

const BuildingData* BuildingsController::GetBuildingSaveData(const BuildingModel& model) const {
  auto* module = _context.Get();
  auto* persistence = module ? module->Persistence() : nullptr;
  if (!persistence) return nullptr;
  for (const auto& record : persistence->Data()._buildings)
    if (record._key == model.Key()) return &record;
  return nullptr;
}

void BuildingsController::Setup() {
  auto* module = _context.Get();
  auto* settings = module ? module->Settings() : nullptr;
  auto* persistence = module ? module->Persistence() : nullptr;
  if (!settings) return;
  bool saved = persistence && persistence->Data()._hasBuildings;
  // Every save holds each building of its restaurant: a record that names none holds another's (or nothing).
  if (saved) {
    const auto& buildings = settings->Buildings();
    const bool namesOne = std::any_of(buildings.begin(), buildings.end(),
                                      [&](auto& model) { return model && GetBuildingSaveData(*model.Get()); });
    const bool hasOne =
        std::any_of(buildings.begin(), buildings.end(), [](auto& model) { return static_cast<bool>(model); });
    if (hasOne && !namesOne) {
      persistence->RejectRecord("the record names none of the buildings of " + module->Key());
      saved = false;
    }
  }
  _buildings.clear();
  for (const auto& model : settings->Buildings())
    if (model) _buildings.push_back(&model->Controller());
  std::string mended;
  for (const auto& model : settings->Buildings()) {
    if (!model) continue;
    model->Controller().Setup(*this, saved ? GetBuildingSaveData(*model.Get()) : nullptr, &mended);
  }
  // Records of no authored building (or a second one of the same) are left out of the next save.
  if (saved) {
    std::set<std::string> known, seen;
    for (const auto& model : settings->Buildings())
      if (model) known.insert(model->Key());
    for (const auto& record : persistence->Data()._buildings)
      if (!known.count(record._key) || !seen.insert(record._key).second)
        mended += (known.count(record._key) ? " second record of " : " unknown building ") + record._key + ";";
  }
  if (!mended.empty())
    Log::Warn("BuildingsController", persistence->FileName() + ": buildings were damaged, mended:" + mended);
}

void BuildingsController::Init() {
  auto* module = _context.Get();
  Engine* engine = module ? module->GetEngine() : nullptr;
  if (!engine || UpdateNode()) return;
  UpdateManager::Join(*engine, *this);
}

void BuildingsController::OnUpdate() {
  auto* module = _context.Get();
  Engine* engine = module ? module->GetEngine() : nullptr;
  auto* frame = engine ? UpdateManager::Instance(*engine) : nullptr;
  if (!frame) return;
  const float elapsed = frame->RealDeltaTime();
  // A copy, since an upgrade that ends may change the list; its buffer stays from frame to frame.
  _updating.assign(_buildings.begin(), _buildings.end());
  for (auto* building : _updating) {
    if (_disposed) return;
    if (!Survives([&] { building->ReduceRemainingUpgradeTime(elapsed); })) return;
  }
}

void BuildingsController::SaveBuildings() {
  auto* module = _context.Get();
  if (auto* persistence = module ? module->Persistence() : nullptr) persistence->Save();
}

void BuildingsController::SaveEconomy() {
  auto* module = _context.Get();
  auto* economy = module ? module->Economy() : nullptr;
  if (auto* persistence = economy ? economy->Persistence() : nullptr) persistence->Save();
}

void BuildingsController::Dispose() {
  if (_disposed) return;
  _disposed = true;
  auto* module = _context.Get();
  LeaveList();
  _buildings.clear();
  OnSpend.Clear();
  auto* settings = module ? module->Settings() : nullptr;
  // The next set-up, in this scene or another, builds fresh controllers.
  if (settings)
    for (const auto& model : settings->Buildings())
      if (model) model->Dispose();
}

}  // namespace bw
