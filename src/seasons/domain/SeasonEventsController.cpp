// Starting, ticking and ending seasons, and choosing the next one.
#include "seasons/domain/SeasonEventsController.h"

#include <limits>

#include "seasons/domain/SeasonEvent.h"

namespace bw {

// Keeps at most one running season and the index of the one to follow. Initialize starts or
// restores a season, or only works out the next; Tick then updates the running season and ends it
// at its end date, or starts the next once its window holds the date. Setting a running season
// recomputes the next, whose window is stored beside its index, so the two must change together.
// The models are plain pointers and must outlive the controller.
SeasonEventsController::SeasonEventsController(std::vector<ISeasonEventModel*> seasonEventModels)
    : _seasonEventModels(std::move(seasonEventModels)) {}

SeasonEventsController::~SeasonEventsController() { Dispose(); }

ISeasonEventModel* SeasonEventsController::NextEvent() const {
  if (_nextEventIndex < 0 || static_cast<size_t>(_nextEventIndex) >= _seasonEventModels.size()) return nullptr;
  return _seasonEventModels[static_cast<size_t>(_nextEventIndex)];
}

void SeasonEventsController::Initialize(DateTicks now) {
  auto* model = FindCurrentSeasonEventModel(now);
  if (!model) {
    UpdateNextEvent(now);
    return;
  }
  StartEvent(model->Create(now), now);
}

// Restoring raises no OnStartEvent, so the caller attaches its own handlers afterwards. The date
// is not checked against the window here; a key that matches no model leaves no season running.
void SeasonEventsController::Initialize(const SeasonEventStateData& currentEventStateData, DateTicks now) {
  for (auto* model : _seasonEventModels) {
    if (model->Key() != currentEventStateData.currentEventKey) continue;
    SetCurrentEvent(model->Create(now, currentEventStateData), now);
    return;
  }
  UpdateNextEvent(now);
}

int SeasonEventsController::FindIndexOfCurrentSeasonEventModel(DateTicks now) const {
  for (size_t i = 0; i < _seasonEventModels.size(); ++i)
    if (_seasonEventModels[i]->GetAnnualDateRange().InsideRange(now)) return static_cast<int>(i);
  return -1;
}

ISeasonEventModel* SeasonEventsController::FindCurrentSeasonEventModel(DateTicks now) const {
  const int index = FindIndexOfCurrentSeasonEventModel(now);
  return index < 0 ? nullptr : _seasonEventModels[static_cast<size_t>(index)];
}

void SeasonEventsController::StartEvent(std::shared_ptr<SeasonEvent> seasonEvent, DateTicks now) {
  SetCurrentEvent(std::move(seasonEvent), now);
  if (_currentEvent) OnStartEvent.Raise(*_currentEvent);
}

void SeasonEventsController::SetCurrentEvent(std::shared_ptr<SeasonEvent> newEvent, DateTicks now) {
  _currentEvent = std::move(newEvent);
  _currentEvent->Initialize(now);
  UpdateNextEvent(now);
}

void SeasonEventsController::Tick(DateTicks now) {
  if (_currentEvent) {
    // A handler may end the season during UpdateDate. This holder keeps it alive until the call
    // returns, and the comparison below keeps a season that took its place from being ended
    // instead.
    auto keep = _currentEvent;
    keep->UpdateDate(now);
    if (_currentEvent == keep && now >= keep->GetDateRange().EndDate()) EndCurrentEvent();
    return;
  }
  auto* next = NextEvent();
  if (next && _nextEventAnnualDateRange.InsideRange(now)) StartEvent(next->Create(now), now);
}

void SeasonEventsController::EndCurrentEvent() {
  // Moved out first, so CurrentEvent is already null while the end handlers run and a nested call
  // finds nothing to end.
  auto season = std::move(_currentEvent);
  if (!season) return;
  season->End();
  OnEndEvent.Raise(*season);
  // Whoever still holds the season (an open popup) reads it ended; it goes with its last holder.
}

void SeasonEventsController::UpdateNextEvent(DateTicks now) {
  const std::string* currentKey = _currentEvent ? &_currentEvent->Key() : nullptr;
  _nextEventIndex = -1;
  _nextEventAnnualDateRange = {};
  // The running season's own model is the fallback: when the list holds no other, it follows
  // itself next year.
  if (currentKey)
    for (size_t i = 0; i < _seasonEventModels.size(); ++i)
      if (_seasonEventModels[i]->Key() == *currentKey) {
        _nextEventIndex = static_cast<int>(i);
        _nextEventAnnualDateRange = _seasonEventModels[i]->GetAnnualDateRange();
        break;
      }
  int64_t best = std::numeric_limits<int64_t>::max();
  for (size_t i = 0; i < _seasonEventModels.size(); ++i) {
    auto* model = _seasonEventModels[i];
    if (currentKey && model->Key() == *currentKey) continue;
    const auto window = model->GetAnnualDateRange();
    // On 15 June a season beginning 1 October is 108 days off, while one beginning 1 March gives a
    // negative count and is measured to next March, about 259 days off, so October is next.
    int64_t ticks = window.TicksToBeginDate(now);
    // A begin already passed this year comes next year.
    if (ticks < 0) ticks = window.BeginDate().GetYearDateTime(now.Year() + 1).ticks - now.ticks;
    // Strictly less, so of two seasons that begin together the earlier in the list stays.
    if (ticks < best) {
      best = ticks;
      _nextEventIndex = static_cast<int>(i);
      _nextEventAnnualDateRange = window;
    }
  }
}

void SeasonEventsController::Dispose() {
  _nextEventIndex = -1;
  _nextEventAnnualDateRange = {};
  // The season is disposed without being ended here, and OnEndEvent is not raised.
  if (auto season = std::move(_currentEvent)) season->Dispose();
  OnStartEvent.Clear();
  OnEndEvent.Clear();
}

}  // namespace bw
