// Pause, resume and quit in their fixed order, and the session test on start and on return.
#include "framework/pause/PauseManager.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

#include "framework/context/FrameworkContext.h"
#include "framework/persistence/SaveFiles.h"
#include "framework/time/TimeHelper.h"

namespace bw {

BW_COMPONENT(PauseManager, "PauseManager");

void PauseManager::Start() {
  _isPaused = false;
  OnResume.Raise();
  auto& prefs = GetEngine().Service<FrameworkContext>().Prefs();
  if (!prefs.HasKey(kLastSessionTimestamp)) return;
  const std::string text = prefs.GetString(kLastSessionTimestamp);
  double stored = 0;
  // from_chars ignores the locale, so a decimal point reads the same on every device.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stored);
  if (error != std::errc() || end != text.data() + text.size()) return;
  if (GetEngine().Service<TimeHelper>().GetTimestamp() - stored > _awayTimeBeforeChangeSession) {
    _isNewSession = true;
    OnSessionChange.Raise();
  }
}

void PauseManager::StoreLeaveTime() {
  auto& prefs = GetEngine().Service<FrameworkContext>().Prefs();
  // Shortest text that reads back as the same double, without the locale.
  prefs.SetString(kLastSessionTimestamp, fmt::format("{}", GetEngine().Service<TimeHelper>().GetTimestamp()));
  prefs.Save();
}

void PauseManager::OnApplicationPause(bool paused) {
  // The records are encoded here and written by the worker, so the game lets go of the screen without waiting on
  // the disk; each file is replaced whole, so a kill meanwhile leaves it as it was or as it became.
  std::optional<SaveFiles::InBackground> writes;
  if (paused) writes.emplace(GetEngine());
  OnPauseChange.Raise(paused);
  auto& time = GetEngine().Service<TimeHelper>();
  if (paused) {
    if (_isPaused) return;
    _isPaused = true;
    _pauseTime = time.RealTimeSinceStartup();
    StoreLeaveTime();
    OnPause.Raise();
  } else {
    if (!_isPaused) return;
    _isPaused = false;
    OnResume.Raise();
    if (time.RealTimeSinceStartup() - _pauseTime > _awayTimeBeforeChangeSession) {
      _isNewSession = true;
      OnSessionChange.Raise();
    }
  }
}

void PauseManager::OnApplicationQuit() {
  // The quit's saves go to the worker too; the game waits for them before it ends (SaveFiles::Flush).
  const SaveFiles::InBackground writes(GetEngine());
  StoreLeaveTime();
  OnPauseChange.Raise(true);
  OnPause.Raise();
  GlobalSingleton<PauseManager>::OnApplicationQuit();
}

}  // namespace bw
