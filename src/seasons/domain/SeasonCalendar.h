// The tier calendar of a season: one tier at the begin, then each weekday's share as the days pass, every tier
// for a pass holder. The stored count only grows; a recount below it means the clock went backwards.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "framework/time/DateRange.h"

namespace bw {

class SeasonPass;

inline constexpr const char* kCalendarWentBack =
    "Cached Unlocked tiers are lower than new unlocked tiers. This can only be done by traveling to the past.";

class ISeasonCalendar : public Owner {
 public:
  Event<int> OnUnlockNewTiers;
  virtual int GetUnlockedTiers(DateTicks beginDate, DateTicks now, int maxTiers,
                               const SeasonPass& seasonPass) const = 0;
  // Throws std::logic_error (kCalendarWentBack) and keeps the stored count when the recount is lower.
  virtual int UpdateUnlockedTiers(DateTicks beginDate, DateTicks now, int maxTiers, const SeasonPass& seasonPass) = 0;
  virtual int UnlockedTiers() const = 0;
  virtual float GetTimeToNextUnlock(DateTicks now) const = 0;
};

class ISeasonCalendarModel : public Describable {
 public:
  void Describe(Fields&) override {}
  virtual std::unique_ptr<ISeasonCalendar> Create() const = 0;
  // What in the authored data breaks the calendar; empty when nothing does.
  virtual std::string Problem() const { return {}; }
};

// Tiers added on each weekday, Sunday 0 .. Saturday 6.
using TiersPerWeekday = std::array<int, 7>;

class WeekDaySeasonCalendar : public ISeasonCalendar {
 public:
  explicit WeekDaySeasonCalendar(std::shared_ptr<const TiersPerWeekday> tiersUnlockedPerDayOfWeek)
      : _tiersUnlockedPerDayOfWeek(std::move(tiersUnlockedPerDayOfWeek)) {}
  int GetUnlockedTiers(DateTicks beginDate, DateTicks now, int maxTiers, const SeasonPass& seasonPass) const override;
  int UpdateUnlockedTiers(DateTicks beginDate, DateTicks now, int maxTiers, const SeasonPass& seasonPass) override;
  int UnlockedTiers() const override { return _unlockedTiers; }
  float GetTimeToNextUnlock(DateTicks now) const override;

 private:
  std::shared_ptr<const TiersPerWeekday> _tiersUnlockedPerDayOfWeek;
  int _unlockedTiers = 0;
};

class WeekDaySeasonCalendarModel : public ISeasonCalendarModel {
 public:
  static constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};
  void Describe(Fields& f) override { f("_tiersUnlockedPerDayOfWeek", _tiersUnlockedPerDayOfWeek); }
  std::unique_ptr<ISeasonCalendar> Create() const override;
  std::string Problem() const override;

  // Keyed by weekday name; all seven are required.
  OrderedMap<int> _tiersUnlockedPerDayOfWeek;
};

}  // namespace bw
