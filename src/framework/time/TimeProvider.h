// The injectable clocks of the calendar features: the game's network time, or a frozen date for trying a
// calendar out. Settings hold one as an authored block.
#pragma once
#include "engine/core/Fields.h"
#include "framework/time/DateRange.h"

namespace bw {

class Engine;

class ITimeProvider : public Describable {
 public:
  void Describe(Fields&) override {}
  virtual DateTicks GetCurrentDate() = 0;
  // The engine whose clock a provider reads; the owning module binds it before the first read.
  virtual void Attach(Engine&) {}
};

// The network time as UTC; the device's UTC clock until an answer came.
class TimeHelperTimeProvider : public ITimeProvider {
 public:
  DateTicks GetCurrentDate() override;
  void Attach(Engine& engine) override { _engine = &engine; }

 private:
  Engine* _engine = nullptr;
};

class DummyTimeProvider : public ITimeProvider {
 public:
  void Describe(Fields& f) override {
    f("_year", _year);
    f("_month", _month);
    f("_day", _day);
    f("_hour", _hour);
    f("_minute", _minute);
    f("_second", _second);
  }
  DateTicks GetCurrentDate() override { return DateTicks::FromFields(_year, _month, _day, _hour, _minute, _second); }
  int _year = 2026, _month = 1, _day = 1, _hour = 0, _minute = 0, _second = 0;
};

}  // namespace bw
