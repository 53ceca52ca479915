// Composite, date-range, day-of-week and tutorial conditions, including controllers disposed inside their events.
#include "PrimitivesFixture.h"
#include "TestBlocks.h"
#include "primitives/conditions/MultipleConditions.h"

using namespace bw;
using namespace bw::test;

namespace {
struct ConditionsTest : PrimitivesFixture {
  std::vector<ManualCondition*> manual;
  // The returned composite owns the children, and manual keeps raw pointers to them so that a test
  // can complete or undo each one. Every call clears manual, so it speaks only for the latest
  // composite, and its pointers are good only while that composite lives. The first metAtStart
  // children begin as met.
  std::unique_ptr<MultipleConditions> Composite(int count, int required, int metAtStart) {
    std::vector<std::unique_ptr<ICondition>> children;
    manual.clear();
    for (int i = 0; i < count; ++i) {
      auto c = std::make_unique<ManualCondition>();
      c->met = i < metAtStart;
      manual.push_back(c.get());
      children.push_back(std::move(c));
    }
    return std::make_unique<MultipleConditions>(std::move(children), required);
  }
};
// Counts the events of one controller. The handlers capture this, so the counter has to be alive
// whenever that controller raises an event.
struct Counter {
  int progress = 0, complete = 0;
  void Attach(IConditionController& c) {
    c.OnProgress.Subscribe([this](IConditionController&) { ++progress; });
    c.OnComplete.Subscribe([this](IConditionController&) { ++complete; });
  }
};
}  // namespace

TEST_F(ConditionsTest, CompositeCountsChildrenUpAndDown) {
  auto met = Composite(3, 2, 2);
  EXPECT_TRUE(met->GetController()->Start());
  // When none are required, the composite is met at the start even though its one child is not.
  auto zero = Composite(1, 0, 0);
  EXPECT_TRUE(zero->GetController()->Start());

  auto composite = Composite(3, 2, 0);
  auto controller = composite->GetController();
  Counter events;
  events.Attach(*controller);
  EXPECT_FALSE(controller->Start());
  manual[0]->Complete();
  EXPECT_EQ(events.complete, 0);
  manual[1]->Complete();
  EXPECT_EQ(events.complete, 1);
  manual[2]->Complete();  // at or above two: complete again
  EXPECT_EQ(events.complete, 2);
  EXPECT_EQ(controller->Progress(), 3);
  manual[2]->Undo();  // a regression lowers the progress by one
  EXPECT_EQ(controller->Progress(), 2);
  // Three completions and one undo make four progress events; the undo raises no completion,
  // although the progress of 2 still meets the requirement.
  EXPECT_EQ(events.progress, 4);
  manual[2]->Complete();
  EXPECT_EQ(controller->Progress(), 3);
}

TEST_F(ConditionsTest, CompositeDisposedOrDestroyedInsideItsOwnCompletion) {
  auto composite = Composite(2, 1, 0);
  auto controller = composite->GetController();
  // Disposing inside the event must also cut the link to the children: the second child's
  // completion leaves the progress at 1.
  controller->OnComplete.Subscribe([&](IConditionController& c) { c.Dispose(); });
  controller->Start();
  manual[0]->Complete();
  manual[1]->Complete();  // a disposed controller hears nothing and touches nothing
  EXPECT_EQ(controller->Progress(), 1);

  auto second = Composite(2, 1, 0);
  auto dying = second->GetController();
  // Resetting the pointer destroys the controller in the middle of its own event. The children
  // belong to the composite and live on, so completing the second one afterwards must find no
  // listener left behind.
  dying->OnComplete.Subscribe([&](IConditionController&) { dying.reset(); });
  dying->Start();
  manual[0]->Complete();
  EXPECT_EQ(dying, nullptr);
  manual[1]->Complete();
}

TEST_F(ConditionsTest, CompositeConfigLeavesOutInvalidHolders) {
  DateRangeCondition range(1, 2);
  // Stands in the shape of the stored config and can wrap itself: Holder writes its own fields as
  // JSON into a holder that carries the registered type name.
  struct Document : Describable {
    std::vector<ConditionConfig> conditions;
    int32_t conditionsRequired = 1;
    void Describe(Fields& f) override {
      f("conditions", conditions);
      f("conditionsRequired", conditionsRequired);
    }
    ConditionConfig Holder() {
      ConditionConfig holder;
      holder.type = "com.TessalyStudios.VantrelFramework.MultipleConditionsConfig";
      holder.data = WriteConfigJson(*this);
      return holder;
    }
  } config, empty;
  config.conditions.emplace_back(&range);
  config.conditions.emplace_back();
  config.conditions.emplace_back(&range);
  // A double round trip: the document is read into a condition, that condition is written to a new
  // holder, and the holder is read again. The empty holder in the middle is dropped, which leaves
  // 2 of 3.
  auto rebuilt = ConditionConfig(config.Holder().Get(nullptr).get()).Get(nullptr);
  EXPECT_EQ(dynamic_cast<MultipleConditions&>(*rebuilt).Conditions().size(), 2u);
  empty.conditions.emplace_back();
  // Leaving out the only holder gives a composite with no children but still one required, so it
  // cannot be met.
  EXPECT_FALSE(empty.Holder().Get(nullptr)->GetController()->Start());
  EXPECT_THROW(range.GetController(1, 0), NotImplemented);
}

TEST_F(ConditionsTest, DateRangeCompletesAtBeginAndEndsAtEnd) {
  const double now = TimerClock::Timestamp();
  // The beginning belongs to the range and the end does not: a range that starts now is met, and
  // one that ends now is over.
  EXPECT_TRUE(DateRangeCondition(now, now + 10).GetController()->Start());
  EXPECT_FALSE(DateRangeCondition(now - 10, now).GetController()->Start());

  DateRangeCondition range(now + 2, now + 4);
  auto a = range.GetController();
  auto b = range.GetController();
  Counter events;
  events.Attach(*b);
  EXPECT_FALSE(b->Start());
  a->Stop();  // leaving one watcher keeps the shared timers running for the other
  a.reset();
  // At 2.3 seconds the beginning at 2 has passed, which gives progress and completion. The later
  // run reaches 4.5, past the end at 4, and that gives progress only.
  Run(2.3);
  EXPECT_TRUE(b->Check());
  EXPECT_EQ(events.progress, 1);
  EXPECT_EQ(events.complete, 1);
  Run(2.2);
  EXPECT_FALSE(b->Check());
  EXPECT_EQ(events.progress, 2);
  EXPECT_EQ(events.complete, 1);
}

TEST_F(ConditionsTest, DateRangeWhoseBothEndsPassDuringASuspensionStaysIncomplete) {
  const double now = TimerClock::Timestamp();
  DateRangeCondition range(now + 2, now + 4);
  auto c = range.GetController();
  Counter events;
  events.Attach(*c);
  c->Start();
  // The clock jumps over both ends at once. When the timers next run, the range is already over,
  // so its beginning must not be reported as a completion.
  Away(100);
  Run(0.5);
  EXPECT_FALSE(c->Check());
  EXPECT_EQ(events.complete, 0);
}

TEST_F(ConditionsTest, DayOfWeekMetTodayAndAtTheNextMidnight) {
  // The clock starts on Monday 2026-03-02 at 12:00 UTC.
  DayOfWeekCondition monday(EDayOfWeek::Monday, true);
  auto today = monday.GetController();
  Counter todayEvents;
  todayEvents.Attach(*today);
  EXPECT_TRUE(today->Start());
  // Being met at the start is both returned by Start and raised as an event, so listeners have to
  // be attached before it.
  EXPECT_EQ(todayEvents.complete, 1);

  DayOfWeekCondition tuesday(EDayOfWeek::Tuesday, true);
  auto tomorrow = tuesday.GetController();
  Counter events;
  events.Attach(*tomorrow);
  EXPECT_FALSE(tomorrow->Start());
  // From 12:00 this leads to 23:59:50. The first run stops at 23:59:55, still Monday, and the
  // second reaches 00:00:01 on Tuesday.
  Away(12 * 3600 - 10);
  Run(5);
  EXPECT_EQ(events.complete, 0);
  Run(6);
  EXPECT_EQ(events.complete, 1);
  EXPECT_EQ(tomorrow->Progress(), 1);
}

TEST_F(ConditionsTest, DayOfWeekUsesTheLocalDayUnlessUtc) {
  // The base value is Monday 12:00 UTC in milliseconds. Thirteen hours earlier is Sunday 23:00
  // UTC, and an offset of 14 hours, given in seconds, makes it Monday 13:00 local time.
  clock = ManualClock(1772452800000 - 13 * 3600 * 1000, 14 * 3600);  // 23:00 UTC on Sunday, Monday locally
  DayOfWeekCondition local(EDayOfWeek::Monday, false);
  DayOfWeekCondition utc(EDayOfWeek::Monday, true);
  EXPECT_TRUE(local.GetController()->Start());
  EXPECT_FALSE(utc.GetController()->Start());
  // The holder has to carry the UTC flag as well: if it came back as true, the day would be Sunday
  // and Start would answer false.
  auto config = ConditionConfig(&local).Get(nullptr);
  EXPECT_TRUE(config->GetController()->Start());
}

TEST_F(ConditionsTest, TutorialCompletion) {
  // Finish gives the test a way to call the inherited Complete from outside.
  struct Tutorial : TutorialModule {
    void Finish() { Complete(); }
  } tutorial;
  tutorial.SetKey("BasicTutorial");
  TutorialCompletedCondition condition(&tutorial, true);
  auto controller = condition.GetController();
  Counter events;
  events.Attach(*controller);
  EXPECT_FALSE(controller->Start());
  tutorial.Finish();
  EXPECT_EQ(events.complete, 1);
  // A controller made after the tutorial has finished is met from its start, with no event to wait
  // for.
  EXPECT_TRUE(condition.GetController()->Start());
  // The module is written by its key and not by its contents, so reading it back means finding the
  // module by that key.
  EXPECT_EQ(ConditionConfig(&condition).data, R"({"tutorialModule":"BasicTutorial","completed":true})");
}
