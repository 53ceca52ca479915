// The boost's save record: the running boost's end, filled from the controller.
#include "production/boost/TemporaryBoostModule.h"

#include "framework/time/TimeHelper.h"
#include "production/boost/TemporaryBoostController.h"

namespace bw {

BW_REGISTER_TYPE(Asset, TemporaryBoostModule, "TemporaryBoostModule");
BW_REGISTER_TYPE(Asset, TemporaryBoostsSettings, "TemporaryBoostsSettings");

void TemporaryBoostSaveData::Fill(TemporaryBoostModule& context) {
  _activeBoostEndTimestamp = 0;
  auto* controller = context.Controller();
  Engine* engine = context.GetEngine();
  if (!controller || !engine || !controller->IsBoostActive()) return;
  _activeBoostEndTimestamp = engine->Service<TimeHelper>().GetTimestamp() + controller->RemainingTime();
}

TemporaryBoostModule::TemporaryBoostModule() = default;
TemporaryBoostModule::~TemporaryBoostModule() = default;

void TemporaryBoostModule::SetupParts(TemporaryBoostsSettings&) {
  SetupEachPart();
  // The file stays; every later save fills a fresh record.
  Persistence()->Clear();
}

}  // namespace bw
