// The config JSON of every registered block, pinned: remote documents name these types and members, so a block
// written as its {type, data} holder, rebuilt through the modules and written again must read exactly as here.
#include <functional>
#include <set>

#include "framework/gamestate/GameStateModule.h"
#include "framework/modules/TutorialModule.h"
#include "game/production/ProductionFixture.h"
#include "managers/ManagerContentPacksModule.h"
#include "managers/ManagerTokensReward.h"
#include "managers/TokenPackReward.h"
#include "monetisation/ads/AdsModule.h"
#include "monetisation/ads/CompleteRewardedAdsCondition.h"
#include "monetisation/deals/DealPurchasedCondition.h"
#include "monetisation/store/InAppPurchasePrice.h"
#include "monetisation/store/PurchaseCondition.h"
#include "primitives/actions/MultipleActions.h"
#include "primitives/conditions/ModuleInitializedCondition.h"
#include "primitives/conditions/MultipleConditions.h"
#include "primitives/conditions/PlayerStateConditions.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/improvements/SpecialImprovementsModule.h"
#include "primitives/rewards/MultipleRewards.h"
#include "primitives/timerrewards/TimerActionRewardedModule.h"
#include "production/actions/GeneratorLineAction.h"
#include "production/actions/MergeableGeneratorMultipleActions.h"
#include "production/actions/ProductionRewards.h"
#include "production/actions/RestaurantActions.h"
#include "production/boost/ActivateTemporaryBoostsCondition.h"
#include "production/boost/TemporaryBoostPowerIncrementAction.h"
#include "production/boost/TemporaryBoostReward.h"
#include "seasons/domain/EventGameEnabledCondition.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "shop/ImproveTimeJumpPriceAction.h"
#include "shop/PurchaseTimeJumpCondition.h"

using namespace bw;
using namespace bw::test;

namespace {

// Checks config JSON against a table that pairs a config type name with a function building one
// sample block and with the exact text the block must write. The first test runs the table's
// functions through Pin, which writes, rebuilds and writes again, and then compares the table's
// names with the registries, so neither can gain or lose a type alone. Rows without a function are
// blocks that refuse to be read from a config, which the second test covers. The third reads
// incomplete documents and ones that name unknown modules. The fixture supplies the modules that
// blocks refer to by key.
struct Written {
  std::string type;
  std::string data;
};

// Blocks point at these modules and models, while their JSON holds only keys, so the keys set in
// the constructor are the very strings that the table expects. Changing one here means changing
// the rows that mention it. The manager, the production module and the economy come from the base
// fixture.
struct BlockConfigsTest : ProductionFixture {
  TutorialModule tutorial;
  GameStateModule gameState;
  AdsModule ads;
  AdsSettings adsSettings;
  TimerActionRewardedModule videos;
  TimerActionRewardedSettings videosSettings;
  TemporaryBoostModule boost;
  SpecialImprovementsModule special;
  SpecialImprovementsSettings specialSettings;
  SpecialImprovementModel speed;
  GeneratorManagersModule managers;
  GeneratorManagersSettings managersSettings;
  // Gets no key in the constructor, which is why the row for RandomManagerFromRarityRewardConfig
  // expects an empty rarity.
  GeneratorManagerRarity common;
  ManagerTokenPackModel chest;
  InAppPurchasesModule store;
  InAppPurchasesSettings storeSettings;
  InAppPurchaseProduct gemsPack;
  DealsModule deals;
  ShopModule shop;
  ShopSettings shopSettings;
  TimeJump hour;
  // Member initialisers run before the constructor's body, so the currency exists by the time
  // LoadEconomy is called there. Rows take its address for the blocks that pay, price or check
  // Gems.
  CurrencyController& gems = AddCurrency("Gems");

  BlockConfigsTest() {
    store.SetKey("InAppPurchases");
    store.SetSettings(&storeSettings);
    gemsPack.SetKey("GemsPack");
    // Products, time jumps, improvements and token packs are entered in their module's settings as
    // well as given keys: a block read back knows only the key and has to find the object again to
    // write the same text.
    storeSettings.AddProduct(&gemsPack);
    deals.SetKey("Deals");
    shop.SetKey("Shop");
    shop.SetSettings(&shopSettings);
    hour.SetKey("OneHour");
    shopSettings.AddTimeJump(&hour);
    tutorial.SetKey("BasicTutorial");
    gameState.SetKey("GameState");
    ads.SetKey("Ads");
    ads.SetSettings(&adsSettings);
    videos.SetKey("Videos");
    videos.SetSettings(&videosSettings);
    boost.SetKey("TemporaryBoost");
    special.SetKey("SpecialImprovements");
    special.SetSettings(&specialSettings);
    speed.SetKey("Speed");
    specialSettings.AddModel(speed);
    managers.SetKey("Managers");
    managers.SetSettings(&managersSettings);
    chest.SetKey("Chest");
    managersSettings._managerTokenPackModels.emplace_back().Set(&chest);
    LoadEconomy();
    // The list's type is spelled out because the pointers are to different classes and would not
    // deduce to one. Blocks are rebuilt by looking modules up by key in this manager, so a module
    // that a row names has to be added here; the season events module is the exception and is
    // added by its own row.
    for (Module* m : std::initializer_list<Module*>{&production, &tutorial, &gameState, &ads, &videos, &boost, &special,
                                                    &managers, &store, &deals, &shop})
      manager.AddModule(*m);
  }
  // Writes the block, rebuilds it through the modules and writes the rebuilt one: both writings must agree.
  template <class Holder, class Block>
  Written Pin(Block&& block) {
    // The parameter has a name, so its address can be taken even when the row passes a temporary.
    // That temporary lives until the row's whole return expression is done, which is longer than
    // either holder here.
    Holder first(&block);
    auto rebuilt = [&] {
      // Holders for blocks that refer to modules take the manager in Get, while others, such as
      // TimerConfig, take nothing. Because Holder is a template parameter, the requires test
      // simply comes out false for the second kind and the unused branch is never instantiated.
      // The lambda lets one variable receive whichever pointer type the chosen Get returns.
      if constexpr (requires { first.Get(&manager); }) {
        return first.Get(&manager);
      } else {
        return first.Get();
      }
    }();
    Holder second(rebuilt.get());
    // Only the text is compared. A member that the config does not write, such as LinearEquation's
    // _firstLevel, can differ between the block and its rebuilt copy without being noticed here.
    // These are EXPECT checks because the ASSERT ones cannot be used in a function that returns a
    // value.
    EXPECT_EQ(second.type, first.type);
    EXPECT_EQ(second.data, first.data) << first.type << " changes when rebuilt";
    // The first writing is enough for the caller: when the checks above hold, comparing it with
    // the table covers the rebuilt block too.
    return {first.type, first.data};
  }
};

// A constant equation, the smallest one to nest inside another block. In the parent's JSON it
// becomes a holder whose data is itself JSON kept as a string, so Value(2) shows up with escaped
// quotes as {\"value\":2.0}.
std::unique_ptr<IEquation> Value(double value) { return std::make_unique<SimpleValueEquation>(value); }

// Builds the list from separate arguments because unique_ptr cannot be copied, and a braced vector
// initialiser would have to copy its elements. The comma fold pushes from left to right, so the
// rewards stand in the JSON in the order in which they were passed.
template <class... T>
std::vector<std::unique_ptr<IReward>> Rewards(std::unique_ptr<T>... rewards) {
  std::vector<std::unique_ptr<IReward>> list;
  (list.push_back(std::move(rewards)), ...);
  return list;
}

// The type is the full config name, compared character by character with what the holder writes.
// The strings are plain pointers, which is fine as long as rows are made from literals: they last
// as long as the program.
struct Row {
  const char* type;
  // Null for a type that exists only as authored: its config builds nothing and no block of it writes one.
  std::function<Written(BlockConfigsTest&)> pin;
  // The default lets a row without a function stop after its nullptr.
  const char* data = "";
};

// Macros rather than constants, because the compiler joins neighbouring string literals and the
// rows rely on that to put prefix and name together. The prefix is part of the stored name, so
// moving a block from one group to another is a change of format.
// ReduceGeneratorItemsCostActionConfig has no prefix in its row, and its name is compared just
// like that.
#define FW "com.TessalyStudios.VantrelFramework."
#define GAME "com.TessalyStudios.Brasswick."
#define ECONOMY "com.TessalyStudios.VantrelFramework.Economy."

// The table is built at the first call and shared by the tests that walk it, while each test gets
// a fixture of its own. The functions therefore capture nothing and receive the fixture as an
// argument; a captured reference would dangle in the next test.
const std::vector<Row>& Rows() {
  using T = BlockConfigsTest;
  // Floating-point members are written with a decimal point even when whole (60.0) and integers
  // without one (60), so the text also pins the kind of number. The fractions used, such as 0.25
  // and 2.5, are exact in binary and print the same from a float as from a double. A type may have
  // several rows, as TimeJumpRewardConfig does, because names are gathered in a set.
  static const std::
      vector<Row>
          rows =
              {
                  // Equations
                  {FW "SimpleValueEquationConfig", [](T& t) { return t.Pin<EquationConfig>(SimpleValueEquation(2.5)); },
                   R"({"value":2.5})"},
                  {FW "LinearEquationConfig",
                   [](T& t) {
                     // Four members are set but two are expected: the first level and the
                     // ignore-floor flag are not part of this config. Setting them shows that they
                     // stay out of the text even when they hold a value.
                     LinearEquation e;
                     e._baseValue = 3.5;
                     e._levelMultiplier = 1.25f;
                     e._firstLevel = 2;
                     e._ignoreFloor = true;
                     return t.Pin<EquationConfig>(e);
                   },
                   R"({"baseValue":3.5,"levelMultiplier":1.25})"},
                  {FW "ExponentialEquationConfig",
                   [](T& t) {
                     ExponentialEquation e;
                     // The starting level is not written either; only the cost and its factor are.
                     e._startingLevel = 1;
                     e._startingCost = 10.5;
                     e._factorMultCost = 1.5f;
                     return t.Pin<EquationConfig>(e);
                   },
                   R"({"startingCost":10.5,"factorMultCost":1.5})"},
                  {FW "PolynomialEquationConfig",
                   [](T& t) {
                     PolynomialEquation e;
                     e._startingCost = 2.5;
                     e._baseValue = 0.75f;
                     e._exponentialValue = 1.5f;
                     return t.Pin<EquationConfig>(e);
                   },
                   R"({"startingCost":2.5,"baseValue":0.75,"exponentialValue":1.5})"},
                  {FW "ItemCostEquationConfig",
                   [](T& t) {
                     ItemCostEquation e;
                     e._startingValue = 1.5;
                     e._baseValue = 2.5;
                     e._exponentialValue = 0.5f;
                     // Assigned last but written before the exponential value. Member order in the
                     // text is the config's own and is pinned with the rest, since whole strings
                     // are compared.
                     e._highestLevelUnlockedMultiplier = 0.25;
                     return t.Pin<EquationConfig>(e);
                   },
                   R"({"startingValue":1.5,"baseValue":2.5,"highestLevelUnlockedMultiplier":0.25,"exponentialValue":0.5})"},
                  {FW "ListEquationConfig",
                   [](T& t) {
                     ListEquation e;
                     e._list = {1, 2.5, 4};
                     // Left out of the text, which holds nothing but the list.
                     e._firstIndex = 1;
                     return t.Pin<EquationConfig>(e);
                   },
                   R"({"list":[1.0,2.5,4.0]})"},
                  {FW "MultipleEquationConfig",
                   [](T& t) {
                     MultipleEquation e;
                     // Added in the order 5, 1 but written as 1, 5: this equation keeps its
                     // entries sorted by key. The values move along with their keys, so the
                     // constant 1 comes first.
                     e.Add(5, Value(2));
                     e.Add(1, Value(1));
                     return t.Pin<EquationConfig>(e);
                   },
                   R"({"keys":[1,5],"values":[{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":1.0}"},{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":2.0}"}]})"},
                  {FW "DoubleMultipleEquationConfig",
                   [](T& t) {
                     DoubleMultipleEquation e;
                     e.Add(0.5, Value(3));
                     return t.Pin<EquationConfig>(e);
                   },
                   R"({"keys":[0.5],"values":[{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":3.0}"}]})"},
                  {FW "IntFloatDictionaryEquationConfig",
                   [](T& t) {
                     // Unlike MultipleEquation, this one keeps the authored order: 3 goes in
                     // before 1 and the keys are written as [3,1]. The descending keys are there
                     // to show that. The flag for using the last value found is not written.
                     IntFloatDictionaryEquation e;
                     e._intFloatDictionary.push_back({});
                     e._intFloatDictionary.back().key = 3;
                     e._intFloatDictionary.back().value = 1.5f;
                     e._intFloatDictionary.push_back({});
                     e._intFloatDictionary.back().key = 1;
                     e._intFloatDictionary.back().value = 0.5f;
                     e._useLastValueFound = true;
                     return t.Pin<EquationConfig>(e);
                   },
                   R"({"keys":[3,1],"values":[1.5,0.5]})"},
                  {FW "DoubleIntDictionaryEquationConfig",
                   [](T& t) {
                     // The mirror image of the dictionary above: keys are floating-point and
                     // values are integers, so the values appear as 2 and 4 without a decimal
                     // point.
                     DoubleIntDictionaryEquation e;
                     e._doubleIntDictionary.push_back({});
                     e._doubleIntDictionary.back().key = 0.5;
                     e._doubleIntDictionary.back().value = 2;
                     e._doubleIntDictionary.push_back({});
                     e._doubleIntDictionary.back().key = 1.5;
                     e._doubleIntDictionary.back().value = 4;
                     return t.Pin<EquationConfig>(e);
                   },
                   R"({"keys":[0.5,1.5],"values":[2,4]})"},
                  {FW "EasingEquationConfig",
                   [](T& t) {
                     EasingEquation e;
                     // Enumerators are written as their numbers, here 2. Inserting or reordering
                     // curves in the enumeration would give existing documents another curve, and
                     // this row would fail.
                     e._easingCurve = EasingCurves::Curve::ExpoEaseIn;
                     e._from = 1;
                     e._change = 2;
                     e._duration = 3;
                     return t.Pin<EquationConfig>(e);
                   },
                   R"({"easingCurve":2,"from":1.0,"change":2.0,"duration":3.0})"},
                  // Timers
                  {FW "CountdownTimerConfig",
                   [](T& t) {
                     CountdownTimer timer;
                     timer._useRealTime = false;
                     // The two durations differ on purpose of the check: with equal numbers, a
                     // mix-up of the normal and the first-time duration would go unseen. The once
                     // flag further down is set but is not part of the JSON.
                     timer._countdownDuration = 60;
                     timer._distinctFirstTimeDuration = true;
                     timer._firstTimeCountdownDuration = 30;
                     timer._onceTimer = true;
                     return t.Pin<TimerConfig>(timer);
                   },
                   R"({"useRealTime":false,"countdownDuration":60,"distinctFirstTimeDuration":true,"firstTimeCountdownDuration":30})"},
                  {FW "DailyTimerConfig", [](T& t) { return t.Pin<TimerConfig>(DailyTimer(300)); },
                   R"({"dailyEndTime":300})"},
                  {FW "FixedDateTimeTimerConfig", [](T& t) { return t.Pin<TimerConfig>(FixedDateTimeTimer(12345.5)); },
                   R"({"endTimestamp":12345.5})"},
                  // Prices
                  {FW "CurrencyPriceConfig", [](T& t) { return t.Pin<PriceConfig>(CurrencyPrice(&t.gems, 25, 0.5f)); },
                   R"({"baseAmount":25.0,"currency":"Gems"})"},
                  {GAME "MultiplePriceConfig",
                   [](T& t) {
                     std::vector<std::unique_ptr<IPrice>> parts;
                     // The price sits in the list as a complete holder with its own type, and its
                     // data is escaped once because it is a string inside the outer JSON. The
                     // third argument is not written, neither here nor in the row for
                     // CurrencyPriceConfig, which passes 0.5 for it.
                     parts.push_back(std::make_unique<CurrencyPrice>(&t.gems, 5, 0.f));
                     return t.Pin<PriceConfig>(MultiplePrice(std::move(parts)));
                   },
                   R"({"prices":[{"type":"com.TessalyStudios.VantrelFramework.CurrencyPriceConfig","data":"{\"baseAmount\":5.0,\"currency\":\"Gems\"}"}]})"},
                  {FW "InAppPurchases.InAppPurchasePriceConfig",
                   [](T& t) { return t.Pin<PriceConfig>(InAppPurchasePrice(&t.store, &t.gemsPack)); },
                   R"({"productKey":"GemsPack"})"},
                  // Conditions
                  {FW "InAppPurchases.PurchaseConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(PurchaseCondition(&t.store)); },
                   R"({"inAppPurchasesModule":"InAppPurchases"})"},
                  {FW "Deals.DealPurchasedConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(DealPurchasedCondition(&t.deals, Value(2))); },
                   R"({"dealsModule":"Deals","timesPurchasedEquation":{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":2.0}"}})"},
                  {GAME "PurchaseTimeJumpConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(PurchaseTimeJumpCondition(&t.shop, &t.hour, Value(3))); },
                   R"({"shopModule":"Shop","timeJump":"OneHour","timeJumpsNeededEquation":{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":3.0}"}})"},
                  {FW "Ads.CompleteRewardedAdsConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(CompleteRewardedAdsCondition(&t.ads, Value(2))); },
                   R"({"adsModule":"Ads","adsNeededEquation":{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":2.0}"}})"},
                  {FW "ModuleInitializedConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(ModuleInitializedCondition(&t.tutorial)); },
                   R"({"module":"BasicTutorial"})"},
                  {GAME "DaysPlayedConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(DaysPlayedCondition(&t.gameState, 3)); },
                   R"({"gameStateModule":"GameState","days":3})"},
                  {GAME "ExactDaysPlayedConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(ExactDaysPlayedCondition(&t.gameState, 4)); },
                   R"({"gameStateModule":"GameState","days":4})"},
                  {GAME "IsAPayerConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(IsAPayerCondition(&t.gameState, true)); },
                   R"({"gameStateModule":"GameState"})"},
                  {GAME "EventGameEnabledConditionConfig",
                   [](T& t) {
                     // Static so that the module outlives this lambda: the manager belongs to the
                     // fixture and goes on knowing the module after the row has returned.
                     static SeasonEventsModule seasons;
                     seasons.SetKey("SeasonEvents");
                     // Asks first, so running the row twice on one fixture does not add the module
                     // twice.
                     if (!t.manager.template GetModule<SeasonEventsModule>()) t.manager.AddModule(seasons);
                     return t.Pin<ConditionConfig>(EventGameEnabledCondition(&seasons));
                   },
                   R"({"seasonEventsModule":"SeasonEvents"})"},
                  {GAME "SessionsCountConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(SessionsCountCondition(5)); }, R"({"sessionsNeeded":5})"},
                  {GAME "SessionsIntervalConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(SessionsIntervalCondition(3)); },
                   R"({"sessionsInterval":3})"},
                  {FW "MultipleConditionsConfig",
                   [](T& t) {
                     // Two children of which one is required: the differing numbers show that
                     // conditionsRequired is the argument and not the length of the list. Monday
                     // is written as 1, and the second child's useUtc appears as false although it
                     // was not passed, so defaults are written out too.
                     std::vector<std::unique_ptr<ICondition>> children;
                     children.push_back(std::make_unique<SessionsCountCondition>(2));
                     children.push_back(std::make_unique<DayOfWeekCondition>(EDayOfWeek::Monday));
                     return t.Pin<ConditionConfig>(MultipleConditions(std::move(children), 1));
                   },
                   R"({"conditions":[{"type":"com.TessalyStudios.Brasswick.SessionsCountConditionConfig","data":"{\"sessionsNeeded\":2}"},{"type":"com.TessalyStudios.VantrelFramework.DayOfWeekConditionConfig","data":"{\"dayOfWeek\":1,\"useUtc\":false}"}],"conditionsRequired":1})"},
                  {FW "DateRangeConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(DateRangeCondition(100.5, 200.5)); },
                   R"({"beginDate":{"endTimestamp":100.5},"endDate":{"endTimestamp":200.5}})"},
                  {FW "DayOfWeekConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(DayOfWeekCondition(EDayOfWeek::Tuesday, true)); },
                   R"({"dayOfWeek":2,"useUtc":true})"},
                  {FW "TutorialCompletedConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(TutorialCompletedCondition(&t.tutorial, false)); },
                   R"({"tutorialModule":"BasicTutorial","completed":false})"},
                  {ECONOMY "CurrencyValueConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(CurrencyValueCondition(&t.economy, Value(50), "Gems")); },
                   R"({"economyModule":"Economy","currency":"Gems","valueEquation":{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":50.0}"}})"},
                  {ECONOMY "ChangeCurrencyValueConditionConfig",
                   [](T& t) {
                     // A negative amount keeps its sign through the nested equation. The
                     // unidirectional flag is not passed here, yet its default is written as
                     // false.
                     return t.Pin<ConditionConfig>(ChangeCurrencyValueCondition(&t.economy, Value(-20), "Gems"));
                   },
                   R"({"economyModule":"Economy","currency":"Gems","unidirectional":false,"valueEquation":{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":-20.0}"}})"},
                  {FW "TimerActionRewarded.TakeTimerActionRewardConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(TakeTimerActionRewardCondition(&t.videos, Value(2))); },
                   R"({"timerActionRewardedModule":"Videos","rewardsNeededEquation":{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":2.0}"}})"},
                  {GAME "Generators.TemporaryBoost.ActivateTemporaryBoostsConditionConfig",
                   [](T& t) { return t.Pin<ConditionConfig>(ActivateTemporaryBoostsCondition(&t.boost, Value(3))); },
                   R"({"temporaryBoostModule":"TemporaryBoost","temporaryBoostsNeededEquation":{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":3.0}"}})"},
                  // Actions
                  {FW "MultipleActionsConfig",
                   [](T& t) {
                     std::vector<std::unique_ptr<IAction>> children;
                     children.push_back(std::make_unique<IncrementTimerActionsAction>(&t.videos, 1));
                     return t.Pin<ActionConfig>(MultipleActions(std::move(children)));
                   },
                   R"({"actions":[{"type":"com.TessalyStudios.VantrelFramework.TimerActionRewarded.IncrementTimerActionsActionConfig","data":"{\"timerActionRewardedModule\":\"Videos\",\"increment\":1}"}]})"},
                  {ECONOMY "SetCurrencyValueActionConfig",
                   [](T& t) { return t.Pin<ActionConfig>(SetCurrencyValueAction(&t.gems, 7, true, false, true)); },
                   R"({"economyModule":"Economy","currency":"Gems","currencyValue":7.0,"silent":true,"save":false,"saveAsync":true})"},
                  {FW "SpecialImprovements.ImproveSpecialImprovementUpgradeCostActionConfig",
                   [](T& t) {
                     // The index is written as given, 2, although the fixture enters a single
                     // improvement: neither writing nor rebuilding checks it against the models.
                     return t.Pin<ActionConfig>(ImproveSpecialImprovementUpgradeCostAction(&t.special, Value(0.5), 2));
                   },
                   R"({"specialImprovementsModule":"SpecialImprovements","improveFactorEquation":{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":0.5}"},"improveIndex":2})"},
                  {ECONOMY "ImproveCurrencyPriceActionConfig", nullptr},
                  {FW "TimerActionRewarded.IncrementTimerActionsActionConfig",
                   [](T& t) { return t.Pin<ActionConfig>(IncrementTimerActionsAction(&t.videos, 2)); },
                   R"({"timerActionRewardedModule":"Videos","increment":2})"},
                  {GAME "Generators.ImproveGeneratorsIncomeActionConfig",
                   [](T& t) {
                     // The equation's member is called multiplierEquation here but
                     // multiplierEquationConfig in the offline-time row that follows. The two
                     // blocks do not share a layout, so their names cannot be unified without
                     // changing the format.
                     return t.Pin<ActionConfig>(ImproveGeneratorsIncomeAction(&t.production, Value(2), true));
                   },
                   R"({"generatorsModule":"Restaurant0Generators","multiplierEquation":{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":2.0}"},"isTemporary":true})"},
                  {GAME "Generators.OfflineTimeMultiplyActionConfig",
                   [](T& t) { return t.Pin<ActionConfig>(OfflineTimeMultiplyAction(&t.production, Value(3))); },
                   R"({"generatorsModule":"Restaurant0Generators","multiplierEquationConfig":{"type":"com.TessalyStudios.VantrelFramework.SimpleValueEquationConfig","data":"{\"value\":3.0}"}})"},
                  {GAME "Generators.MergeableGeneratorMultipleActionsConfig",
                   [](T& t) {
                     std::vector<std::unique_ptr<IAction>> members;
                     // A null action is written as a holder with empty type and data instead of
                     // being skipped, so the second action stays second. Reading keeps the slot as
                     // well; otherwise the second writing in Pin would be one entry shorter.
                     members.push_back(nullptr);
                     members.push_back(std::make_unique<IncrementTimerActionsAction>(&t.videos, 3));
                     return t.Pin<ActionConfig>(MergeableGeneratorMultipleActions(std::move(members)));
                   },
                   R"({"actions":[{"type":"","data":""},{"type":"com.TessalyStudios.VantrelFramework.TimerActionRewarded.IncrementTimerActionsActionConfig","data":"{\"timerActionRewardedModule\":\"Videos\",\"increment\":3}"}]})"},
                  {GAME "Generators.ImproveGeneratorItemsPowerActionConfig", nullptr},
                  {GAME "Generators.ImproveGeneratorItemsLoadTimeActionConfig", nullptr},
                  {GAME "Generators.ImproveGeneratorItemsMovementTimeActionConfig", nullptr},
                  {"ReduceGeneratorItemsCostActionConfig", nullptr},
                  {GAME "Generators.TemporaryBoost.TemporaryBoostPowerIncrementActionConfig",
                   [](T& t) { return t.Pin<ActionConfig>(TemporaryBoostPowerIncrementAction(&t.boost, 0.5f)); },
                   R"({"temporaryBoostModule":"TemporaryBoost","increment":0.5})"},
                  // Rewards
                  {FW "MultipleRewardsConfig",
                   [](T& t) {
                     // Two different kinds of reward, so that each has to be rebuilt from its own
                     // type name and a change of order would show. The boost's duration is passed
                     // as 60 and written as 60.0 because it is a floating-point member.
                     return t.Pin<RewardConfig>(
                         MultipleRewards(Rewards(std::make_unique<CurrencyReward>(&t.gems, 40),
                                                 std::make_unique<TemporaryBoostReward>(&t.boost, 60))));
                   },
                   R"({"rewards":[{"type":"com.TessalyStudios.VantrelFramework.Economy.CurrencyRewardConfig","data":"{\"economyModule\":\"Economy\",\"currency\":\"Gems\",\"currencyValue\":40.0}"},{"type":"com.TessalyStudios.Brasswick.Generators.TemporaryBoost.TemporaryBoostRewardConfig","data":"{\"temporaryBoostModule\":\"TemporaryBoost\",\"duration\":60.0}"}]})"},
                  {FW "RandomRewardConfig",
                   [](T& t) {
                     std::vector<RandomRewardChances> entries;
                     entries.emplace_back(std::make_unique<CurrencyReward>(&t.gems, 10), 2.5f, true);
                     // An entry may have no reward. It keeps its place and its chance of 1.0, and
                     // its reward is written as an empty holder. The chances are written as given,
                     // 2.5 and 1.0, and are not scaled to a total.
                     entries.emplace_back(nullptr, 1.f, false);
                     return t.Pin<RewardConfig>(RandomReward(std::move(entries)));
                   },
                   R"({"rewardsChances":[{"rewardConfig":{"type":"com.TessalyStudios.VantrelFramework.Economy.CurrencyRewardConfig","data":"{\"economyModule\":\"Economy\",\"currency\":\"Gems\",\"currencyValue\":10.0}"},"chances":2.5,"cacheController":true},{"rewardConfig":{"type":"","data":""},"chances":1.0,"cacheController":false}]})"},
                  {FW "SelectiveRewardConfig",
                   [](T& t) {
                     // The arguments are the condition, the reward when it is met and the reward
                     // when it is not. The two rewards are of different kinds, so swapping them
                     // anywhere between writing and reading would change the text.
                     return t.Pin<RewardConfig>(SelectiveReward(std::make_unique<SessionsCountCondition>(1),
                                                                std::make_unique<CurrencyReward>(&t.gems, 2),
                                                                std::make_unique<TemporaryBoostReward>(&t.boost, 30)));
                   },
                   R"({"selectCondition":{"type":"com.TessalyStudios.Brasswick.SessionsCountConditionConfig","data":"{\"sessionsNeeded\":1}"},"completedReward":{"type":"com.TessalyStudios.VantrelFramework.Economy.CurrencyRewardConfig","data":"{\"economyModule\":\"Economy\",\"currency\":\"Gems\",\"currencyValue\":2.0}"},"uncompletedReward":{"type":"com.TessalyStudios.Brasswick.Generators.TemporaryBoost.TemporaryBoostRewardConfig","data":"{\"temporaryBoostModule\":\"TemporaryBoost\",\"duration\":30.0}"}})"},
                  {ECONOMY "CurrencyRewardConfig",
                   [](T& t) {
                     CurrencyReward reward(&t.gems, 40);
                     // The view key is set but does not appear in the text, so a reward rebuilt
                     // from its config does not get it from there.
                     reward._viewKey = "GemsView";
                     return t.Pin<RewardConfig>(reward);
                   },
                   R"({"economyModule":"Economy","currency":"Gems","currencyValue":40.0})"},
                  {FW "SpecialImprovements.SpecialImprovementLevelRewardConfig",
                   [](T& t) { return t.Pin<RewardConfig>(SpecialImprovementLevelReward(&t.speed, 3, &t.special)); },
                   R"({"specialImprovementsModule":"SpecialImprovements","specialImprovement":"Speed","levelAmount":3})"},
                  {GAME "Generators.TimeJumpRewardConfig",
                   [](T& t) {
                     // With the current-module flag off, the reward names its own generators
                     // module. The empty currency list is written as [] and not left out. The
                     // economy is passed too but has no member in the JSON.
                     TimeJumpReward reward(&t.production, &t.economy, {}, 3600, false);
                     reward._viewKey = "TimeJumpView";
                     return t.Pin<RewardConfig>(reward);
                   },
                   R"({"generatorsModule":"Restaurant0Generators","time":3600,"useCurrentGeneratorsModule":false,"availableRewardCurrencies":[]})"},
                  {GAME "Generators.TimeJumpRewardConfig",
                   [](T& t) {
                     // The same type with the flag on: the module's key is then written as an
                     // empty string even though a module was passed in. The currencies are plain
                     // names and keep the order given.
                     return t.Pin<RewardConfig>(
                         TimeJumpReward(&t.production, &t.economy, {"Restaurant0SoftCurrency", "Gems"}, 600, true));
                   },
                   R"({"generatorsModule":"","time":600,"useCurrentGeneratorsModule":true,"availableRewardCurrencies":["Restaurant0SoftCurrency","Gems"]})"},
                  {GAME "ImproveTimeJumpPriceActionConfig",
                   [](T& t) { return t.Pin<ActionConfig>(ImproveTimeJumpPriceAction(&t.shop, &t.hour, 0.25f)); },
                   R"({"shopModule":"Shop","timeJump":"OneHour","improveFactorSubstract":0.25})"},
                  {GAME "Generators.TemporaryBoost.TemporaryBoostRewardConfig",
                   [](T& t) { return t.Pin<RewardConfig>(TemporaryBoostReward(&t.boost, 600)); },
                   R"({"temporaryBoostModule":"TemporaryBoost","duration":600.0})"},
                  {GAME "Managers.ManagerTokensRewardConfig",
                   [](T& t) {
                     // A null manager is written as an empty key and its amount of 3 is kept. The
                     // members inside the list keep their leading underscores, unlike those of the
                     // other blocks in this table, and documents have to spell them that way.
                     return t.Pin<RewardConfig>(ManagerTokensReward(&t.managers, {{nullptr, 3}}));
                   },
                   R"({"managersModule":"Managers","rewardAmounts":[{"_manager":"","_amount":3}]})"},
                  {GAME "Managers.RandomManagerFromRarityRewardConfig",
                   [](T& t) { return t.Pin<RewardConfig>(RandomManagerFromRarityReward(&t.managers, &t.common, 4)); },
                   R"({"managersModule":"Managers","rarity":"","amount":4})"},
                  {GAME "Managers.ContentPacks.ManagerContentPackRewardConfig", nullptr},
                  {GAME "SeasonEvents.RestaurantRewardConfig", nullptr},
                  {GAME "Managers.TokenPackRewardConfig",
                   [](T& t) { return t.Pin<RewardConfig>(TokenPackReward(&t.managers, &t.chest)); },
                   R"({"managersModule":"Managers","managerTokenPackModel":"Chest"})"},
              };
  return rows;
}

// The config names that remote documents may carry, for every kind of block.
std::set<std::string> RegisteredConfigNames() {
  std::set<std::string> names;
  // Merges into one set, so a name registered for two kinds of block counts once.
  auto add = [&](std::vector<std::string> list) { names.insert(list.begin(), list.end()); };
  add(ConfigNames<IEquation>::Instance().Names());
  add(ConfigNames<Timer>::Instance().Names());
  add(ConfigNames<IPrice>::Instance().Names());
  add(ConfigNames<ICondition>::Instance().Names());
  add(ConfigNames<IAction>::Instance().Names());
  add(ConfigNames<IReward>::Instance().Names());
  // Dynamic values are asked for as well, so registering one calls for a row in the table just as
  // any other block does.
  add(ConfigNames<IDynamicValue>::Instance().Names());
  // Names that begin with "test." are taken out, so blocks registered under that prefix need no
  // row.
  std::erase_if(names, [](const std::string& name) { return name.starts_with("test."); });
  return names;
}

}  // namespace

TEST_F(BlockConfigsTest, EveryRegisteredBlockKeepsItsConfigJson) {
  std::set<std::string> pinned;
  for (auto& row : Rows()) {
    // Recorded before the row can be skipped: types without a function are registered too and have
    // to be counted in the comparison at the end.
    pinned.insert(row.type);
    if (!row.pin) continue;
    // The rows run one after another on the same fixture, so what one row leaves behind is there
    // for the next, such as the season events module in the manager.
    Written written = row.pin(*this);
    EXPECT_EQ(written.type, row.type);
    EXPECT_EQ(written.data, row.data) << row.type;
  }
  // Set equality works in both directions: it fails for a registered type without a row and
  // equally for a row whose type is no longer registered or has been renamed.
  EXPECT_EQ(pinned, RegisteredConfigNames()) << "a registered block needs its row here";
}

TEST_F(BlockConfigsTest, AuthoredOnlyBlocksNeitherWriteNorReadAConfig) {
  // These are owned by the raw pointers in the list. The loop deletes each one after its check,
  // which is always reached because EXPECT_THROW catches whatever is thrown and carries on.
  std::vector<IAction*> lineActions = {new ImproveGeneratorItemsPowerAction, new ImproveGeneratorItemsLoadTimeAction,
                                       new ImproveGeneratorItemsMovementTimeAction, new ReduceGeneratorItemsCostAction};
  for (IAction* action : lineActions) {
    // The braces matter. With parentheses the macro's statement would read as the declaration of a
    // new variable called action, and nothing would be written. The same goes for the address of
    // the pack below. The exception comes from the holder's constructor, which is where a block is
    // turned into JSON.
    EXPECT_THROW(ActionConfig{action}, NotImplemented);
    delete action;
  }
  ManagerContentPackReward pack;
  EXPECT_THROW(RewardConfig{&pack}, NotImplemented);
  for (auto& row : Rows()) {
    if (row.pin) continue;
    // A row does not say which kind of block it names, so the action registry is asked first and
    // anything it cannot create is taken for a reward. A condition, price, timer or equation
    // without a function would end up in the wrong branch and need one of its own.
    if (ConfigNames<IAction>::Instance().Create(row.type)) {
      ActionConfig holder;
      holder.type = row.type;
      // An empty but valid object, so that the refusal comes from the type and not from text that
      // cannot be parsed.
      holder.data = "{}";
      EXPECT_THROW(holder.Get(&manager), NotImplemented) << row.type;
    } else {
      RewardConfig holder;
      holder.type = row.type;
      holder.data = "{}";
      EXPECT_THROW(holder.Get(&manager), NotImplemented) << row.type;
    }
  }
  // The improve-price action writes its discount but cannot name its priceable when read back.
  ImproveCurrencyPriceAction price;
  // This is why the block has no function in the table although it can be written: Pin would have
  // to rebuild it, and the loop above has just shown that reading it throws.
  price._improveFactorSubstract = 0.25f;
  EXPECT_EQ(ActionConfig(&price).data, R"({"improveFactorSubstract":0.25})");
}

TEST_F(BlockConfigsTest, AbsentMembersReadAsZeroAndUnknownModulesFail) {
  // A document may leave members out: they read as zero, whatever the block's own default.
  TimerConfig timer;
  timer.type = FW "CountdownTimerConfig";
  // The object is empty, so the flag can only come from the reading rule. The cast to a reference
  // also checks the type: it throws if the name built some other timer.
  timer.data = "{}";
  EXPECT_FALSE(dynamic_cast<CountdownTimer&>(*timer.Get()).UseRealTime());
  ConditionConfig tutorialCondition;
  tutorialCondition.type = FW "TutorialCompletedConditionConfig";
  // The module is named and found; only the completed member is missing, and it reads as false.
  tutorialCondition.data = R"({"tutorialModule":"BasicTutorial"})";
  EXPECT_FALSE(dynamic_cast<TutorialCompletedCondition&>(*tutorialCondition.Get(&manager)).Completed());
  // A module that is not in the list: some blocks refuse, others keep an empty reference.
  tutorialCondition.data = R"({"tutorialModule":"Elsewhere","completed":true})";
  EXPECT_THROW(tutorialCondition.Get(&manager), std::runtime_error);
  RewardConfig boostReward;
  boostReward.type = GAME "Generators.TemporaryBoost.TemporaryBoostRewardConfig";
  // Same unknown key as above, but here Get succeeds and the reward is left with a null module, so
  // code that uses a boost reward read from a document has to expect that. The duration is given
  // as a whole number, which is accepted although the block writes it with a decimal point.
  boostReward.data = R"({"temporaryBoostModule":"Elsewhere","duration":5})";
  EXPECT_EQ(dynamic_cast<TemporaryBoostReward&>(*boostReward.Get(&manager)).GetTemporaryBoostModule(), nullptr);
  // An empty holder inside a composite: dropped by the plain lists, kept in place by a line's list, refused
  // where one block is needed.
  ActionConfig members;
  members.type = GAME "Generators.MergeableGeneratorMultipleActionsConfig";
  members.data = R"({"actions":[{"type":"","data":""}]})";
  // One empty holder in, one slot out. This is the reading side of the null action in the table.
  EXPECT_EQ(dynamic_cast<MergeableGeneratorMultipleActions&>(*members.Get(&manager)).Actions().size(), 1u);
  ActionConfig plain;
  plain.type = FW "MultipleActionsConfig";
  // The same text as before; only the type differs, and with it the rule for empty holders. The
  // positions in a plain list can therefore shift when a document is read.
  plain.data = R"({"actions":[{"type":"","data":""}]})";
  EXPECT_TRUE(dynamic_cast<MultipleActions&>(*plain.Get(&manager)).Actions().empty());
  RewardConfig selective;
  selective.type = FW "SelectiveRewardConfig";
  selective.data = R"({"selectCondition":{"type":"","data":""}})";
  // The refusal happens while the reward is being built, so the caller gets an exception and never
  // a reward without a condition.
  EXPECT_THROW(selective.Get(&manager), std::runtime_error);
}
