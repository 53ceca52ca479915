// Looking a weekday's skin up by its name.
#include "liveops/spinwheel/SpinWheelStylesheet.h"

#include "liveops/spinwheel/DayOfWeekHourCalendar.h"

namespace bw {

// Maps a weekday number to its name and that name to a skin, handing out a pointer into the
// stylesheet's own map.
BW_REGISTER_TYPE(Asset, SpinWheelStylesheet, "SpinWheelStylesheet");

SpinWheelStyle* SpinWheelStylesheet::GetStyle(int dayOfWeek) {
  const auto& names = DefaultDayOfWeekHourCalendarModel::kWeekdays;
  // The range test comes first, so 7 or -1 never indexes the names and gets the first skin
  // instead.
  if (dayOfWeek >= 0 && dayOfWeek < 7 && _styles.contains(names[static_cast<size_t>(dayOfWeek)]))
    return &_styles[names[static_cast<size_t>(dayOfWeek)]];
  return _styles.size() > 0 ? &_styles.ValueAt(0) : nullptr;
}

}  // namespace bw
