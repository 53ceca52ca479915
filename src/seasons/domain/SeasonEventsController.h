// Which season runs: the first authored season whose yearly window holds the date starts, is ticked every
// frame and ends when its window closes; the nearest begin still to come is the next season, started on its
// date while the game runs.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "framework/time/DateRange.h"
#include "seasons/domain/SeasonEventModel.h"

namespace bw {

class SeasonEvent;

class SeasonEventsController : public Owner {
 public:
  explicit SeasonEventsController(std::vector<ISeasonEventModel*> seasonEventModels);
  ~SeasonEventsController() override;

  Event<SeasonEvent&> OnStartEvent;
  Event<SeasonEvent&> OnEndEvent;

  SeasonEvent* CurrentEvent() const { return _currentEvent.get(); }
  // For holders that must keep an ended season readable (popups open over it).
  const std::shared_ptr<SeasonEvent>& SharedCurrentEvent() const { return _currentEvent; }
  ISeasonEventModel* NextEvent() const;
  const std::vector<ISeasonEventModel*>& SeasonEventModels() const { return _seasonEventModels; }

  void Initialize(DateTicks now);
  void Initialize(const SeasonEventStateData& currentEventStateData, DateTicks now);
  int FindIndexOfCurrentSeasonEventModel(DateTicks now) const;
  ISeasonEventModel* FindCurrentSeasonEventModel(DateTicks now) const;
  void Tick(DateTicks now);
  void EndCurrentEvent();
  void UpdateNextEvent(DateTicks now);
  void Dispose();

 private:
  void StartEvent(std::shared_ptr<SeasonEvent> seasonEvent, DateTicks now);
  void SetCurrentEvent(std::shared_ptr<SeasonEvent> newEvent, DateTicks now);

  std::shared_ptr<SeasonEvent> _currentEvent;
  std::vector<ISeasonEventModel*> _seasonEventModels;
  int _nextEventIndex = -1;
  AnnualDateRange _nextEventAnnualDateRange;
};

}  // namespace bw
