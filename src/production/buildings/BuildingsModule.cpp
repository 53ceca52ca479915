// The buildings' save record, which keeps the time of each save so the next load can subtract the time away.
#include "production/buildings/BuildingsModule.h"

#include "framework/modules/ModulesManager.h"
#include "framework/time/TimeHelper.h"
#include "production/buildings/BuildingsController.h"

namespace bw {

BW_REGISTER_TYPE(Asset, BuildingsModule, "BuildingsModule");
BW_REGISTER_TYPE(Asset, BuildingsSettings, "BuildingsSettings");

// --- save record

BuildingData::BuildingData(const BuildingController& controller)
    : _key(controller.Model().Key()),
      _level(controller.Level()),
      _upgrading(controller.Upgrading()),
      _remainingUpgradeTime(controller.RemainingUpgradeTime()),
      _timesWatchedVideo(controller.TimesWatchedVideo()) {}

void BuildingsSaveData::Fill(BuildingsModule& context) {
  if (Engine* engine = context.GetEngine()) _saveTimestamp = engine->Service<TimeHelper>().GetTimestamp();
  _buildings.clear();
  if (auto* controller = context.Controller())
    for (auto* building : controller->Buildings()) _buildings.emplace_back(*building);
  _hasBuildings = true;
}

// --- module

BuildingsModule::BuildingsModule() = default;
BuildingsModule::~BuildingsModule() = default;

void BuildingsModule::InitParts() {
  InitEachPart();
  Persistence()->Clear();
}

}  // namespace bw
