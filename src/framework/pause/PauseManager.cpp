// Pause, resume and quit in their fixed order, and the session test on start and on return.
#include "framework/pause/PauseManager.h"

#include <fmt/format.h>

#include <charconv>

#include "framework/context/FrameworkContext.h"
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
  StoreLeaveTime();
  OnPauseChange.Raise(true);
  OnPause.Raise();
  GlobalSingleton<PauseManager>::OnApplicationQuit();
}

}  // namespace bw
