// The save paths of a module: refusal, debounce, pause flush and the flush on stop.
#include "framework/persistence/PersistenceManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/modules/ModulesManager.h"
#include "framework/pause/PauseManager.h"
#include "framework/persistence/SaveFiles.h"
#include "framework/persistence/SavedTogether.h"

namespace bw {

// Decides when a module's record reaches its file. The three save calls first offer themselves to
// an open SavedTogether; otherwise Save and SaveAsync pass StartSave, which checks for refusal and
// refills the record, and then hand it to the provider. _isDirty means that a delayed save is
// waiting, which a pause or Dispose writes early.
void PersistenceSettings::Describe(Fields& fields) {
  ModuleSettings::Describe(fields);
  fields("_persistenceProvider", _persistenceProvider);
  fields("_versionName", _versionName);
}

PersistenceManagerBase::PersistenceManagerBase(Module& context, PersistenceSettings& settings)
    : _context(&context), _settings(&settings), _engine(context.GetEngine()) {
  if (!_engine) throw std::logic_error("the persistence manager of " + context.Key() + " needs a set-up module");
  _filename = (_engine->Service<SaveFiles>().Folder() / settings.FileNameOf(context)).string();
  if (auto* pause = PauseManager::Instance(*_engine))
    _pauseSubscription = pause->OnPause.Subscribe(*this, [this] { OnPause(); });
}

// A save still pending is dropped here, not written: the derived part that holds the record is
// already gone. Dispose has to come first.
PersistenceManagerBase::~PersistenceManagerBase() {
  _pauseSubscription.Remove();
  CancelTimer();
}

IPersistenceProvider& PersistenceManagerBase::Provider() const {
  if (auto* provider = _settings->PersistenceProvider()) return *provider;
  throw std::logic_error("no save writer in the settings of " + (Context() ? Context()->Key() : std::string("?")));
}

SaveFiles& PersistenceManagerBase::Files() const { return _engine->Service<SaveFiles>(); }

bool PersistenceManagerBase::Refused() const {
  if (_saveDisabled || _disposed) return true;
  Module* module = Context();
  ModulesManager* manager = module ? module->GetModulesManager() : nullptr;
  return manager && manager->LockSaveGame();
}

void PersistenceManagerBase::CancelTimer() { _waitForSaveRoutine.Stop(); }

bool PersistenceManagerBase::StartSave() {
  if (Refused()) return false;
  // Called for its effect: it creates the record if there is none, which FillRecord relies on.
  Record();
  // This write covers the delayed save as well, so its timer is no longer needed.
  if (_isDirty) {
    _isDirty = false;
    CancelTimer();
  }
  FillRecord();
  return true;
}

bool PersistenceManagerBase::JoinOpenChange(Callback onEnd, bool now) {
  if (_disposed) return false;
  SavedTogether* change = SavedTogether::Open(*_engine);
  if (!change) return false;
  change->Join(*this, std::move(onEnd), now);
  return true;
}

bool PersistenceManagerBase::Save() {
  // True here means that the change has taken the save over, not that the file is written.
  if (JoinOpenChange({}, true)) return true;
  if (!StartSave()) return false;
  return Provider().SaveData(Files(), Record(), _filename);
}

void PersistenceManagerBase::SaveAsync(Callback onEnd) {
  if (JoinOpenChange(onEnd)) return;
  // A refused save ends here without calling onEnd.
  if (!StartSave()) return;
  Provider().SaveDataAsync(Files(), Record(), _filename, std::move(onEnd));
}

// Each call starts the wait afresh and replaces the callback: calls at 0 and 0.6 seconds give one
// save at 1.6, with the second onEnd.
void PersistenceManagerBase::WaitAndSaveAsync(Callback onEnd) {
  if (_disposed || JoinOpenChange(onEnd)) return;
  if (_isDirty) {
    CancelTimer();
  } else {
    _isDirty = true;
  }
  // Real time, so that a paused routine scheduler (an ad showing) does not hold the save back.
  _waitForSaveRoutine = _engine->Service<Routines>().Delay(
      *this, WAIT_FOR_SAVE,
      [this, onEnd] {
        if (!_isDirty || _disposed) return;
        // Cleared first, so that StartSave does not stop the routine this runs in.
        _isDirty = false;
        SaveAsync(onEnd);
      },
      TimeKind::Real);
}

void PersistenceManagerBase::OnPause() {
  Module* module = Context();
  if (!module || !module->IsInitialized() || !_isDirty) return;
  // The timer may still run on; it finds the flag cleared and does nothing.
  _isDirty = false;
  Save();
}

void PersistenceManagerBase::Dispose() {
  if (_disposed) return;
  if (_isDirty) {
    _isDirty = false;
    CancelTimer();
    // A refused save stays refused here too: the lock is the scene's decision.
    if (StartSave()) Provider().SaveData(Files(), Record(), _filename);
  }
  // Set only after the write above, because Refused turns down everything once it is true.
  _disposed = true;
  CancelTimer();
  _pauseSubscription.Remove();
}

void PersistenceManagerBase::SetAside(const std::string& why) {
  const std::string path = Provider().FilePath(Files(), _filename);
  Log::Error("PersistenceManager", path + ": " + why + "; set aside as " + path + ".unreadable");
  SetAsideUnreadable(Files(), path);
}

void PersistenceManagerBase::CreateBackup(const std::string& fileName) {
  Provider().SaveData(Files(), Record(), fileName);
}

}  // namespace bw
