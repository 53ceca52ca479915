// The boost module's one-frame set-up, its initialisation in the same frame, its stop, and the save record.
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

TemporaryBoostModule::~TemporaryBoostModule() { Dispose(); }

void TemporaryBoostModule::RunSetup(Callback callback) {
  if (auto* settings = Settings()) {
    _persistence = std::make_unique<TemporaryBoostPersistenceManager>(*this, *settings);
    _controller = std::make_unique<TemporaryBoostController>(*this);
    // The file stays; every later save fills a fresh record.
    _persistence->Clear();
  }
  CallNextFrame(std::move(callback));
}

void TemporaryBoostModule::RunInit(Callback callback) {
  if (_controller) _controller->Init();
  callback();
}

void TemporaryBoostModule::Dispose() {
  if (_persistence) _persistence->Dispose();
  if (_controller) _controller->Dispose();
}

void TemporaryBoostModule::Stop() {
  Module::Stop();
  Dispose();
  _controller.reset();
  _persistence.reset();
}

}  // namespace bw
