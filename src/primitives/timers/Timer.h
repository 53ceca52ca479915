// Timers that raise OnTimeEnd once their end on the real-time clock has passed, checked every 0.1 s.
#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Owner.h"
#include "engine/routines/Routine.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

struct TimerConfig;

class Timer : public Describable, public Owner {
 public:
  using BlockBase = Timer;
  Event<> OnTimeEnd;  // raised after the timer has stopped; handlers may start it again

  float EndTime() const { return _endTime; }
  bool IsRunning() const { return _isRunning; }
  // False, with nothing raised, when the end has already passed on the timer's own clock.
  virtual bool Start();
  virtual bool Start(float endTime);
  virtual void Stop();
  // This timer as its {type, data} holder.
  std::unique_ptr<TimerConfig> GetConfig() const;

 protected:
  virtual void StartTimer();
  virtual void SetEndTime() = 0;
  virtual void SetEndTime(float endTime) = 0;
  // The clock the end is measured on.
  virtual double Now() const;
  void CheckEndTime();
  void CheckRealEndTime();
  void Check(double now);

  float _endTime = 0;
  bool _isRunning = false;
  RoutineHandle _check;
};

struct TimerConfig : ConfigHolder<Timer> {
  using ConfigHolder::ConfigHolder;
};

class CountdownTimer : public Timer {
 public:
  bool UseRealTime() const { return _useRealTime; }
  int CountdownDuration() const { return _countdownDuration; }
  bool DistinctFirstTimeDuration() const { return _distinctFirstTimeDuration; }
  int FirstTimeCountdownDuration() const { return _firstTimeCountdownDuration; }
  int CurrentCountdownDuration() const {
    return _distinctFirstTimeDuration && !_isNotFirstTime ? _firstTimeCountdownDuration : _countdownDuration;
  }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_useRealTime", "useRealTime", _useRealTime);
    f("_countdownDuration", "countdownDuration", _countdownDuration);
    f("_distinctFirstTimeDuration", "distinctFirstTimeDuration", _distinctFirstTimeDuration);
    f("_firstTimeCountdownDuration", "firstTimeCountdownDuration", _firstTimeCountdownDuration);
    f("_onceTimer", _onceTimer);
  }

  bool _useRealTime = true;
  int32_t _countdownDuration = 0;
  bool _distinctFirstTimeDuration = false;
  int32_t _firstTimeCountdownDuration = 0;
  bool _onceTimer = false;

 protected:
  void StartTimer() override;
  void SetEndTime() override;
  void SetEndTime(float endTime) override;
  double Now() const override;

 private:
  bool _isNotFirstTime = false;
};
// Ends at a fixed second of the UTC day; set exactly at that second it ends on the next day.
class DailyTimer : public Timer {
 public:
  DailyTimer() = default;
  explicit DailyTimer(int dailyEndTime) : _dailyEndTime(dailyEndTime) {}
  int DailyEndTime() const { return _dailyEndTime; }
  void Describe(Fields& fields) override { BlockFields{fields}("_dailyEndTime", "dailyEndTime", _dailyEndTime); }
  int32_t _dailyEndTime = 0;

 protected:
  void SetEndTime() override;
  void SetEndTime(float) override { SetEndTime(); }
};
// Ends at a network timestamp (seconds since 1900 UTC).
class FixedDateTimeTimer : public Timer {
 public:
  FixedDateTimeTimer() = default;
  explicit FixedDateTimeTimer(double endTimestamp) : _endTimestamp(endTimestamp) {}
  double EndTimestamp() const { return _endTimestamp; }
  void Describe(Fields& fields) override { BlockFields{fields}("_endTimestamp", "endTimestamp", _endTimestamp); }
  double _endTimestamp = 0;

 protected:
  void SetEndTime() override;
  void SetEndTime(float) override { SetEndTime(); }
};
}  // namespace bw
