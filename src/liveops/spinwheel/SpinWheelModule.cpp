// The wheel's set-up and restore, its per-frame calendar check and the record filled from the controller.
#include "liveops/spinwheel/SpinWheelModule.h"

#include "engine/core/Log.h"

namespace bw {

// Ties the controller to the clock, the save record and the frame loop. SetupParts attaches the
// clock and builds the controller, then InitParts subscribes the saving handlers and restores or
// starts the wheel. DisposeParts removes handlers and updates but keeps the controller, so a later
// start carries on from its state. Fill writes the record that InitParts reads on the next load.
BW_REGISTER_TYPE(Asset, SpinWheelModule, "SpinWheelModule");
BW_REGISTER_TYPE(Asset, SpinWheelSettings, "SpinWheelSettings");

void SpinWheelSaveData::Fill(SpinWheelModule& context) {
  auto* controller = context.Controller();
  // Without an active set there is nothing to record, so the existing record is left as it was.
  if (!controller || !controller->Initialized()) return;
  _initialized = true;
  SpinWheelSetData set;
  for (const auto& modifiers : controller->ActiveSet()->Modifiers()) {
    // A sector without modifiers still gets an entry, because LoadModifiers pairs entries with
    // sectors by position.
    auto& sector = set.sectors.emplace_back();
    for (const auto& info : modifiers) sector.modifiers.emplace_back(info.Flags(), info.Key());
  }
  // The device's local clock as the engine reads it, so a virtual clock stamps the save too.
  int64_t local = 0;
  if (Engine* engine = context.GetEngine()) {
    Clock& clock = engine->GetClock();
    local = clock.UtcMillis() + int64_t{clock.LocalOffsetSeconds()} * 1000;
  }
  _spinWheelData.currentFreeSpins = controller->FreeSpins().CurrentValue();
  _spinWheelData.set = std::move(set);
  _spinWheelData.previousCalendarChangeCheck = controller->PreviousCalendarChangeCheck().ticks;
  _spinWheelData.saveTime = DateTicks::FromUnixMilliseconds(local).ticks;
  _spinWheelData.timesSpinnedCurrentSet = controller->TimesSpinnedCurrentSet();
  _spinWheelData.totalSpins = controller->TotalSpins();
}

SpinWheelModule::SpinWheelModule() = default;
SpinWheelModule::~SpinWheelModule() {
  // The update manager holds a plain pointer to this module, which must not stay there after
  // destruction.
  if (auto* updates = _updates.Get()) updates->Remove(this);
}

DateTicks SpinWheelModule::CurrentDate() const {
  auto* clock = TimeProvider();
  return clock ? clock->GetCurrentDate() : DateTicks{};
}

bool SpinWheelModule::Save() { return Persistence() && Persistence()->Save(); }

void SpinWheelModule::SetupParts(SpinWheelSettings& settings) {
  // Comes before the early return, so the clock is attached on each setup, even when the
  // controller already exists.
  if (auto* clock = settings.TimeProvider(); clock && GetEngine()) clock->Attach(*GetEngine());
  if (_controller) return;
  auto& model = settings.GetSpinWheelModel();
  // A problem is only logged; the controller is still built from the same data.
  if (model.calendar)
    if (auto problem = model.calendar->Problem(); !problem.empty())
      Log::Error("SpinWheelModule", Key() + ": " + problem);
  _controller = std::make_unique<SpinWheelController>(model);
}

void SpinWheelModule::InitParts() {
  if (!_controller) return;
  // Without an update node the module adds itself to the update manager, which DisposeParts
  // undoes.
  if (!UpdateNode() && GetEngine()) {
    _updates.Reset(UpdateManager::Instance(*GetEngine()));
    if (auto* updates = _updates.Get()) updates->Add(this);
  }
  // A stop removed every handler; these come back first, once.
  _controller->OnSpin.Subscribe(*this, [this](SpinWheelSector&) { Save(); });
  // Subscribed before Initialize below, so the first set, or one changed during the restore, is
  // saved as well.
  _controller->OnActiveSetChange.Subscribe(*this, [this](SpinWheelSet&) {
    if (_controller && _controller->Initialized()) Save();
  });
  // On a restart the controller still has its set; initializing again would reseed the stream and
  // replace live state with the record.
  if (_controller->Initialized()) return;
  auto& record = Persistence()->Data();
  if (record.Initialized()) {
    _controller->Initialize(record.GetSpinWheelData(), CurrentDate());
  } else {
    _controller->Initialize(CurrentDate());
  }
}

void SpinWheelModule::OnUpdate() {
  // Called on each update, but CalendarCheck itself returns early until its wait has passed.
  if (_controller) _controller->CalendarCheck(_controller->PreviousCalendarChangeCheck(), CurrentDate());
}

void SpinWheelModule::DisposeParts() {
  if (auto* updates = _updates.Get()) updates->Remove(this);
  _updates.Reset();
  if (_controller) _controller->Dispose();
}

}  // namespace bw
