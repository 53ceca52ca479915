// A season of six tiers paying coins on both tracks, over the sandbox store's pass and gems for skips, with a
// small event game, a settable clock and restarts on the same data folder.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/Object.h"
#include "game/monetisation/store/StoreFixture.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/equations/Equations.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "seasons/view/EventGameEnterView.h"

namespace bw::test {

// Builds seasons as plain models in code and runs a SeasonEventsModule over them, with time under
// the test's control. AddSeason stores each model and registers it in seasonSettings, which
// MakeModule hands to the module by pointer. StartSeasons then loads economy, purchases and
// seasons in that order, so a test adds its seasons first. The clock holds a pointer to the
// fixture's date, so assigning now moves time for the module at once. RestartAt keeps the economy,
// the purchases and the models, but replaces the seasons module and its manager.
struct SeasonClock : ITimeProvider {
  DateTicks* now;
  explicit SeasonClock(DateTicks* date) : now(date) {}
  DateTicks GetCurrentDate() override { return *now; }
};

// The enter popup with the two parts its code needs, on an object that wakes with them as a template's instance does.
class BuiltEnterScreen : public EventGameEnterScreen {
 public:
  static BuiltEnterScreen& On(Object& object) {
    // Inactive during assembly, so the screen wakes at the last SetActive, when its image and
    // panel are already set.
    object.SetActive(false);
    auto& screen = object.AddComponent<BuiltEnterScreen>();
    screen._overlayImage.Set(&object.CreateChild("Overlay", true)->AddComponent<Image>());
    screen._panel.Set(object.CreateChild("Panel", true));
    object.SetActive(true);
    return screen;
  }
};

// An event game whose in-game state is a level the test sets.
class TestEventGame : public EventGame {
 public:
  using EventGame::EventGame;
  std::string TypeKey() const override { return "Test"; }
  std::unique_ptr<EndlessRunnerGameStateData> CreateInGameStateData() override {
    auto data = std::make_unique<EndlessRunnerGameStateData>();
    // Copied when the data is created, so a test sets level before that; a later change leaves
    // existing data as it was.
    data->level = level;
    return data;
  }
  int level = 0;
};

class TestEventGameModel : public EventGameModel {
 public:
  std::unique_ptr<EventGame> Create(std::unique_ptr<IGenerator> generator, GaugeDouble energy, DateRange window,
                                    const EventGameStateData& state) const override {
    return std::make_unique<TestEventGame>(std::move(generator), energy, window, SceneInfo{"Runner"}, Key(), state);
  }
};

inline DateTicks Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateTicks::FromFields(year, month, day, hour, minute, second);
}

// The currencies, pass and purchases are linked by address, not owned, so they must outlive the
// season.
inline std::unique_ptr<ScriptableSeasonEventModel> MakeSeason(const std::string& key, int beginMonth, int beginDay,
                                                              int endMonth, int endDay, CurrencyController& coins,
                                                              CurrencyController& gems, InAppPurchaseProduct& pass,
                                                              InAppPurchasesModule& purchases, int tiers = 6) {
  auto season = std::make_unique<ScriptableSeasonEventModel>();
  season->SetKey(key);
  for (int i = 0; i < tiers; ++i) {
    auto& tier = season->_tiers.emplace_back();
    // Tier 1 pays 100 free and 1000 premium, tier 6 pays 600 and 6000. Both tracks pay into the
    // same currency, so the size of a gain tells which one paid: all six give 2100 free and 21000
    // premium.
    tier._freeReward = std::make_unique<CurrencyReward>(&coins, 100.0 * (i + 1));
    tier._premiumReward = std::make_unique<CurrencyReward>(&coins, 1000.0 * (i + 1));
  }
  auto calendar = std::make_unique<WeekDaySeasonCalendarModel>();
  for (const char* day : WeekDaySeasonCalendarModel::kWeekdays) calendar->_tiersUnlockedPerDayOfWeek[day] = 1;
  season->_seasonCalendar = std::move(calendar);
  season->_levelsEquation = std::make_unique<SimpleValueEquation>(10);
  season->_skipTierCostEquation = std::make_unique<SimpleValueEquation>(20);
  // Both ends are at midnight and carry no year, so the same season comes round annually.
  season->_annualDateRange._beginDate = AnnualDateTimeModel(beginMonth, beginDay, 0, 0, 0);
  season->_annualDateRange._endDate = AnnualDateTimeModel(endMonth, endDay, 0, 0, 0);
  season->_seasonPassProduct.Set(&pass);
  season->_inAppPurchasesModule.Set(&purchases);
  season->_skipTierPurchaseCurrency.Set(&gems);
  return season;
}

// Members are destroyed in reverse order, so the managers go before the module they refer to, and
// the module before its settings and models.
struct SeasonsFixture : StoreFixture {
  CurrencyController& coins = AddCurrency("Coins");
  InAppPurchaseProduct& passProduct = Product("SeasonPass", false, EProductType::NonConsumable);
  std::vector<std::unique_ptr<ScriptableSeasonEventModel>> seasonModels;
  SeasonEventsSettings seasonSettings;
  std::unique_ptr<SeasonEventsModule> seasons;
  std::vector<std::unique_ptr<ModulesManager>> lists;
  // Inside Spring but eight days before its event game opens.
  DateTicks now = Date(2026, 3, 2, 9);  // a Monday morning

  SeasonsFixture() {
    seasonSettings._timeProvider = std::make_unique<SeasonClock>(&now);
    seasonSettings._economyModule.Set(&economy);
    UseJsonSaves(seasonSettings);
    MakeModule();
  }
  ~SeasonsFixture() override {
    // Pending writes finish and the module is cleared while the economy and purchases in the base
    // still exist.
    saves.WaitAll();
    if (seasons) seasons->Clear();
  }

  // Spring (1 March to 1 April) with an event game open from 10 March, and Summer (1 June to 1 July).
  void AddSpringAndSummer(double energyRate = 0.5) {
    auto& spring = AddSeason("Spring", 3, 1, 4, 1);
    auto game = std::make_unique<TestEventGameModel>();
    game->key = "Runner";
    game->maxEnergy = 10;
    auto generator = std::make_unique<SimpleGeneratorModel>();
    generator->_rate = energyRate;
    generator->_offlineMultiplier = 1;
    game->generator = std::move(generator);
    // The window lies inside Spring and its end date falls one day before the season's.
    game->dateRange._beginDate = AnnualDateTimeModel(3, 10, 0, 0, 0);
    game->dateRange._endDate = AnnualDateTimeModel(3, 31, 0, 0, 0);
    spring._eventGames.push_back(std::move(game));
    AddSeason("Summer", 6, 1, 7, 1);
  }
  ScriptableSeasonEventModel& AddSeason(const std::string& key, int bm, int bd, int em, int ed, int tiers = 6) {
    // Each model sits on the heap, so this reference and the pointer in the settings stay valid
    // when the vector grows.
    auto& model =
        *seasonModels.emplace_back(MakeSeason(key, bm, bd, em, ed, coins, gems, passProduct, purchases, tiers));
    seasonSettings._seasonEvents.emplace_back().Set(&model);
    return model;
  }
  void MakeModule() {
    seasons = std::make_unique<SeasonEventsModule>();
    // The same key on every run, so a restarted module finds the earlier save; SeasonFile's name
    // begins with it too.
    seasons->SetKey("SeasonEvents");
    seasons->SetSettings(&seasonSettings);
  }
  void StartSeasons() {
    manager.AddModule(economy);
    manager.AddModule(purchases);
    manager.AddModule(*seasons);
    Load(manager);
  }
  // Quits and starts again on the same files, as a new run does.
  void RestartAt(DateTicks date) {
    // Writes must land before anything is cleared, or the new run could read older files. Clearing
    // then goes in the reverse of the loading order.
    saves.WaitAll();
    seasons->Clear();
    purchases.Clear();
    economy.Clear();
    // Moved before the new module loads, so its first look at the clock gives the new date.
    now = date;
    MakeModule();
    auto& next = *lists.emplace_back(std::make_unique<ModulesManager>());
    next.AddModule(economy);
    next.AddModule(purchases);
    next.AddModule(*seasons);
    Load(next);
  }
  // The event belongs to the present module, so fetch it again after RestartAt.
  SeasonEvent* Season() { return seasons->CurrentEvent(); }
  std::string SeasonFile() {
    saves.WaitAll();
    return ReadText(Path("SeasonEvents_CurrentEvent_1.gd"));
  }
  void Give(CurrencyController& currency, double amount) {
    currency.Add(amount);
    currency.Sync();
  }
};

}  // namespace bw::test
