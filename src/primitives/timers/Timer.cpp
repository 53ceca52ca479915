// Timer start, end checks and the end time of each kind.
#include "primitives/timers/Timer.h"

#include <cmath>

#include "primitives/timers/TimerClock.h"

namespace bw {

double Timer::Now() const { return TimerClock::RealNow(); }

bool Timer::Start() {
  Stop();
  SetEndTime();
  if (Now() > _endTime) return false;
  StartTimer();
  return true;
}

bool Timer::Start(float endTime) {
  Stop();
  SetEndTime(endTime);
  if (Now() > _endTime) return false;
  StartTimer();
  return true;
}

void Timer::Stop() {
  _isRunning = false;
  _check.Stop();
}

void Timer::StartTimer() {
  // Game-time calls pause with every routine while an ad shows; an end passed meanwhile is noticed afterwards.
  _check = TimerClock::GetEngine().Service<Routines>().Every(*this, 0.1, [this] { CheckRealEndTime(); });
  _isRunning = true;
}

void Timer::Check(double now) {
  if (!(now > _endTime)) return;
  Stop();
  OnTimeEnd.Raise();
}
void Timer::CheckEndTime() { Check(TimerClock::GameNow()); }
void Timer::CheckRealEndTime() { Check(TimerClock::RealNow()); }

double CountdownTimer::Now() const { return _useRealTime ? TimerClock::RealNow() : TimerClock::GameNow(); }

void CountdownTimer::StartTimer() {
  _check = TimerClock::GetEngine().Service<Routines>().Every(*this, 0.1, [this] {
    if (_useRealTime) {
      CheckRealEndTime();
    } else {
      CheckEndTime();
    }
  });
  _isRunning = true;
}

void CountdownTimer::SetEndTime() {
  _endTime = static_cast<float>(Now() + CurrentCountdownDuration());
  _isNotFirstTime = true;
}

void CountdownTimer::SetEndTime(float endTime) {
  _isNotFirstTime = true;
  _endTime = endTime;
  if (_onceTimer || _countdownDuration <= 0) return;  // a cycle of no length cannot catch up: left in the past
  const double now = Now();
  if (_endTime < now) {
    // Resumes the cycle: the number of whole periods missed, then one step past now.
    const double periods = std::floor((now - _endTime) / _countdownDuration);
    double end = _endTime + periods * _countdownDuration;
    while (end < now) end += _countdownDuration;
    _endTime = static_cast<float>(end);
  }
}

void DailyTimer::SetEndTime() {
  constexpr double kDay = 86400;
  const double now = TimerClock::Timestamp();
  const double midnight = std::floor(now / kDay) * kDay;
  const double sinceMidnight = now - midnight;
  double target = sinceMidnight < _dailyEndTime ? midnight : midnight + kDay;
  target += _dailyEndTime;
  _endTime = static_cast<float>(TimerClock::RealNow() + (target - now));
}
void FixedDateTimeTimer::SetEndTime() { _endTime = static_cast<float>(TimerClock::TimestampToRealTime(_endTimestamp)); }
BW_REGISTER_BLOCK(Timer, CountdownTimer, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(Timer, DailyTimer, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(Timer, FixedDateTimeTimer, BW_FRAMEWORK_NS);

}  // namespace bw
