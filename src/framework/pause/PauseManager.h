// PauseManager: where the application's pause, resume and quit notices enter the game; stores the time of
// leaving and decides whether a return opens a new session.
#pragma once
#include "engine/core/Event.h"
#include "framework/behaviours/Singleton.h"

namespace bw {

class PauseManager : public GlobalSingleton<PauseManager> {
 public:
  static constexpr const char* kTypeName = "PauseManager";
  static constexpr const char* kLastSessionTimestamp = "LastSessionTimestamp";

  bool IsNewSession() const { return _isNewSession; }
  float AwayTimeBeforeChangeSession() const { return _awayTimeBeforeChangeSession; }

  Event<bool> OnPauseChange;
  Event<> OnSessionChange;
  Event<> OnPause;
  Event<> OnResume;

  // The engine's notices; public so the application can drive them in order.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 protected:
  void Start() override;

 private:
  void StoreLeaveTime();

  float _awayTimeBeforeChangeSession = 1800;
  bool _isNewSession = false;
  bool _isPaused = false;
  double _pauseTime = 0;
};

}  // namespace bw
