// Building a season from its authored model: fresh at its start, or from the saved state after a restart, with
// the calendar always recounted from the dates and the level from the saved experience.
#include "seasons/domain/SeasonEventModel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "monetisation/store/InAppPurchaseProduct.h"
#include "monetisation/store/InAppPurchasesModule.h"
#include "primitives/economy/CurrencyController.h"
#include "seasons/domain/SeasonEvent.h"

namespace bw {

// Builds a season from authored data in two ways: fresh, or from a saved record. Both make the
// pass and the calendar, count the open tiers, create reward tiers and event games, and hand
// everything to Assemble, which adds the progress and the skip tier and passes ownership to the
// SeasonEvent. The pass is made before the calendar's count, the premium rewards and the skip
// tier, since all of them take it. Problem returns the first fault found in the authored data as
// text, or an empty string.
BW_REGISTER_TYPE(Asset, ScriptableSeasonEventModel, "ScriptableSeasonEventModel");

void ScriptableSeasonEventModel::Describe(Fields& f) {
  f.Required("_tiers", _tiers);
  f("_eventGames", _eventGames);
  f.Required("_seasonCalendar", _seasonCalendar);
  f.Required("_levelsEquation", _levelsEquation);
  f("_annualDateRange", _annualDateRange);
  f.Required("_seasonPassProduct", _seasonPassProduct);
  f.Required("_inAppPurchasesModule", _inAppPurchasesModule);
  f.Required("_skipTierCostEquation", _skipTierCostEquation);
  f.Required("_skipTierPurchaseCurrency", _skipTierPurchaseCurrency);
  f("_seasonNumber", _seasonNumber);
}

InAppPurchaseProduct* ScriptableSeasonEventModel::SeasonPassProduct() const { return _seasonPassProduct.Get(); }
CurrencyController* ScriptableSeasonEventModel::SkipTierPurchaseCurrency() const {
  return _skipTierPurchaseCurrency.Get();
}

// Lists the cost of each step from one tier to the next, so there is one entry fewer than there
// are tiers: five tiers give the equation's values at 0, 1, 2 and 3, and a single tier gives an
// empty table. Without an equation each step costs 0. Levels and skip-tier prices both use this
// shape.
std::vector<double> ScriptableSeasonEventModel::CostTable(const IEquation* equation) const {
  std::vector<double> table;
  for (int i = 0; i + 1 < TierCount(); ++i) table.push_back(equation ? equation->Calc({static_cast<double>(i)}) : 0);
  return table;
}

std::unique_ptr<SeasonPass> ScriptableSeasonEventModel::CreateSeasonEventPass(bool purchased) const {
  return std::make_unique<SeasonPass>(purchased, _seasonPassProduct.Get(), _inAppPurchasesModule.Get());
}

std::vector<std::unique_ptr<SeasonRewardTier>> ScriptableSeasonEventModel::CreateDefaultRewardTiers(
    SeasonPass& pass) const {
  // With no saved states nothing is claimed, and the two ones leave just the first tier
  // highlighted.
  return LoadRewardTiers({}, 1, 1, pass);
}

std::vector<std::unique_ptr<SeasonRewardTier>> ScriptableSeasonEventModel::LoadRewardTiers(
    const std::vector<SeasonRewardTierStateData>& saved, int unlockedTiers, int seasonLevel, SeasonPass& pass) const {
  std::vector<std::unique_ptr<SeasonRewardTier>> tiers;
  for (int id = 0; id < TierCount(); ++id) {
    const auto& model = _tiers[static_cast<size_t>(id)];
    // A tier must be both reached by level and opened by the calendar: at level 3 with two tiers
    // open, ids 0 and 1 are highlighted.
    const bool highlighted = id < seasonLevel && id < unlockedTiers;
    // A tier the save does not reach is unclaimed on both tracks.
    const auto* state = static_cast<size_t>(id) < saved.size() ? &saved[static_cast<size_t>(id)] : nullptr;
    const bool freeClaimed = state && state->freeRewardState.claimed;
    const bool premiumClaimed = state && state->premiumRewardState.claimed;
    // A claimed reward loses its highlight while the tier keeps its own. A track with no authored
    // reward gets a null controller.
    auto free = std::make_unique<SeasonReward>(model._freeReward ? model._freeReward->GetController() : nullptr,
                                               freeClaimed, highlighted && !freeClaimed);
    auto premium =
        std::make_unique<PremiumSeasonReward>(model._premiumReward ? model._premiumReward->GetController() : nullptr,
                                              premiumClaimed, highlighted && !premiumClaimed, pass);
    tiers.push_back(std::make_unique<SeasonRewardTier>(std::move(premium), std::move(free), highlighted, id));
  }
  return tiers;
}

std::unique_ptr<EventGame> ScriptableSeasonEventModel::CreateEventGame(DateTicks now, const EventGameModel& model,
                                                                       const EventGameStateData* stateData) const {
  // A game without a record starts with full energy and carries the model's own key, because
  // EventGame's constructor rejects the state of another game.
  const EventGameStateData fresh(now.ticks, model.MaxEnergy(), model.Key(), nullptr);
  const EventGameStateData& state = stateData ? *stateData : fresh;
  GaugeDouble energy(0, model.MaxEnergy(), state.currentEnergy);
  // The yearly window is placed in the year of now, which is why a game's begin and end must fall
  // in the same year, as Problem checks.
  const DateRange window = model.GetDateRange().GetCurrentYearRange(now.Year());
  auto generator = model.Generator() ? model.Generator()->Get() : nullptr;
  return model.Create(std::move(generator), energy, window, state);
}

std::shared_ptr<SeasonEvent> ScriptableSeasonEventModel::Assemble(DateRange window,
                                                                  std::unique_ptr<ISeasonCalendar> calendar,
                                                                  std::unique_ptr<SeasonPass> pass, double experience,
                                                                  int lastLevelFeedback,
                                                                  std::vector<std::unique_ptr<SeasonRewardTier>> tiers,
                                                                  std::vector<std::unique_ptr<EventGame>> games) const {
  // Progress gets plain pointers to the tiers; moving the vector of owners into the season below
  // leaves the tiers themselves where they are, so these pointers stay valid.
  std::vector<SeasonRewardTier*> track;
  for (auto& tier : tiers) track.push_back(tier.get());
  auto progress = std::make_unique<SeasonProgress>(ExperienceLevel(experience, CostTable(_levelsEquation.get())),
                                                   *calendar, std::move(track), lastLevelFeedback);
  // Pass, progress and calendar are referred to here and only then moved into the season; after
  // the moves the local pointers are null.
  auto skip = std::make_unique<SkipTier>(CostTable(_skipTierCostEquation.get()), _skipTierPurchaseCurrency.Get(), *pass,
                                         *progress, *calendar);
  return std::make_shared<SeasonEvent>(Key(), _seasonNumber, std::move(tiers), std::move(games), std::move(calendar),
                                       std::move(progress), window, std::move(pass), std::move(skip));
}

std::shared_ptr<SeasonEvent> ScriptableSeasonEventModel::Create(DateTicks now) {
  const DateRange window = GetDateRange(now);
  auto pass = CreateSeasonEventPass(false);
  auto calendar = _seasonCalendar->Create();
  // The count is set before the season exists; otherwise the first CheckCalendar would start from
  // 0 and announce tiers already open as new.
  calendar->UpdateUnlockedTiers(window.BeginDate(), now, TierCount(), *pass);
  auto tiers = CreateDefaultRewardTiers(*pass);
  std::vector<std::unique_ptr<EventGame>> games;
  for (auto& model : _eventGames)
    if (model) games.push_back(CreateEventGame(now, *model, nullptr));
  return Assemble(window, std::move(calendar), std::move(pass), 0, 0, std::move(tiers), std::move(games));
}

std::shared_ptr<SeasonEvent> ScriptableSeasonEventModel::Create(DateTicks now, const SeasonEventStateData& stateData) {
  const DateRange window = GetDateRange(now);
  auto calendar = _seasonCalendar->Create();
  auto pass = CreateSeasonEventPass(stateData.seasonEventPassOwned);
  const int unlocked = calendar->UpdateUnlockedTiers(window.BeginDate(), now, TierCount(), *pass);
  // Experience below zero or not a number, or a level feedback off the track, no game wrote: they are read as the
  // nearest state one could have, so the bar shows no negative amount and level-ups are still celebrated.
  const double experience = stateData.seasonProgress > 0 ? stateData.seasonProgress : 0;
  const int feedback = std::clamp(stateData.lastLevelFeedback, 0, TierCount());
  // A value that is not a number differs from everything, so it is logged too.
  if (experience != stateData.seasonProgress || feedback != stateData.lastLevelFeedback)
    Log::Warn("SeasonEventModel",
              fmt::format("{}'s record holds experience {} and level feedback {}; read as {} and {}", Key(),
                          stateData.seasonProgress, stateData.lastLevelFeedback, experience, feedback));
  // Assemble computes the level again from the same experience and costs, so highlights and
  // progress agree.
  const ExperienceLevel level(experience, CostTable(_levelsEquation.get()));
  auto tiers = LoadRewardTiers(stateData.rewardTiers, unlocked, level.Level(), *pass);
  std::vector<std::unique_ptr<EventGame>> games;
  for (auto& model : _eventGames) {
    if (!model) continue;
    const EventGameStateData* saved = nullptr;
    // Games are matched by key, so they may be reordered; a record whose key no model has is
    // dropped, and a model without a record starts fresh.
    for (auto& state : stateData.eventGames)
      if (state.key == model->Key()) {
        saved = &state;
        break;
      }
    games.push_back(CreateEventGame(now, *model, saved));
  }
  return Assemble(window, std::move(calendar), std::move(pass), experience, feedback, std::move(tiers),
                  std::move(games));
}

std::string ScriptableSeasonEventModel::Problem() const {
  if (_tiers.empty()) return "a season needs at least one tier";
  if (_seasonCalendar)
    if (auto problem = _seasonCalendar->Problem(); !problem.empty()) return problem;
  const auto& begin = _annualDateRange._beginDate;
  const auto& end = _annualDateRange._endDate;
  if (!AnnualDateTime::IsValid(begin.Month(), begin.Day(), begin.Hour(), begin.Minute(), begin.Second()) ||
      !AnnualDateTime::IsValid(end.Month(), end.Day(), end.Hour(), end.Minute(), end.Second()))
    return "the season's window is not a real date";
  // The window recurs each year, and this day exists in leap years only.
  if (begin.Month() == 2 && begin.Day() == 29) return "a season may not begin on 29 February";
  if (end.Month() == 2 && end.Day() == 29) return "a season may not end on 29 February";
  // The calendar counts days from the begin while its countdown runs to midnight; a midnight begin
  // makes the two agree.
  if (begin.Hour() != 0 || begin.Minute() != 0 || begin.Second() != 0) return "a season begins at midnight";
  if (!GetAnnualDateRange().SameYear()) return "a season's window lies within one calendar year";
  for (auto& game : _eventGames) {
    if (!game) continue;
    const auto range = game->GetDateRange();
    // Sharing a bound with the season is allowed.
    if (!range.SameYear() || range.BeginDate() < GetAnnualDateRange().BeginDate() ||
        GetAnnualDateRange().EndDate() < range.EndDate())
      return "the event game " + game->Key() + " lies outside its season's window";
  }
  return {};
}

}  // namespace bw
