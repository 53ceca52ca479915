// The shipped restaurants: each runs from content, a player earns what the income shown promises over ten minutes
// of attentive play, at the authored pace, and a reload finds the same lines.
#include <set>

#include "engine/assets/Assets.h"
#include "engine/text/Localization.h"
#include "framework/frameloop/UpdateManager.h"
#include "framework/pause/PauseManager.h"
#include "game/primitives/EconomyFixture.h"
#include "production/board/RestaurantsStylesheet.h"
#include "production/lines/MergeableGeneratorGroup.h"
#include "production/module/MergeableGeneratorsModule.h"

using namespace bw;
using namespace bw::test;

namespace {

// One run of the game over a data folder, with the economy and one restaurant's production from content.
struct GameRun : FrameworkWorld {
  Assets& assets = engine->AddService<Assets>(*engine);
  EconomyModule* economy = nullptr;
  MergeableGeneratorsModule* production = nullptr;
  ModulesManager list;

  GameRun(const std::filesystem::path& root, int restaurant, int64_t utcMillis = 1772452800000)
      : FrameworkWorld(root, utcMillis) {
    TimerClock::Bind(engine.get());
    assets.AddRoot(BRASSWICK_CONTENT_DIR);
    PauseManager::Instance(*engine);
    UpdateManager::Instance(*engine);
    economy = assets.LoadNow<EconomyModule>("Economy");
    production = assets.LoadNow<MergeableGeneratorsModule>("Restaurant" + std::to_string(restaurant) + "Generators");
    if (!economy || !production) return;
    list.AddModule(*economy);
    list.AddModule(*production);
    list.Load(*engine);
    for (int i = 0; i < 30 && !list.IsLoaded(); ++i) Frames(1);
  }
  ~GameRun() {
    if (production) production->Clear();
    if (economy) economy->Clear();
    saves.WaitAll();
    TimerClock::Bind(nullptr);
  }
  MergeableGeneratorsController& Restaurant() { return *production->Controller(); }
  CurrencyController& Coins() { return *production->Settings()->CollectCurrency(); }
  MergeableGeneratorController& Line(size_t i) { return *Restaurant().Generators().at(i); }
  std::vector<std::vector<int>> Boards() {
    std::vector<std::vector<int>> boards;
    for (auto* line : Restaurant().Generators()) {
      auto& b = boards.emplace_back();
      for (auto& item : line->Items()) b.push_back(item->Level() * (item->Active() ? 1 : -1));
    }
    return boards;
  }

  // An attentive player, twice a second: opens and taps what can be, merges equal pairs, then spends on the
  // slowest line.
  void Play() {
    for (auto* line : Restaurant().Generators()) {
      if (!line->Unlocked()) line->PurchaseUnlock();
      for (auto& item : line->Items())
        if (item->Level() > 0) item->SetActive(true);
      if (line->CanUnlockSlot()) line->TryUnlockSlot();
      for (bool merged = true; merged;) {
        merged = false;
        auto& items = line->Items();
        for (size_t a = 0; a < items.size() && !merged; ++a)
          for (size_t b = a + 1; b < items.size() && !merged; ++b)
            if (line->CanMerge(items[a].get(), items[b].get())) {
              line->TryMove(static_cast<int>(a), static_cast<int>(b));
              merged = true;
            }
      }
    }
    // One purchase a frame, as taps come: purchases in one frame all see the balance of its start.
    MergeableGeneratorController* slowest = nullptr;
    for (auto* line : Restaurant().Generators())
      if (!slowest || line->GetTimeGeneration(1, false, false) < slowest->GetTimeGeneration(1, false, false))
        slowest = line;
    if (slowest->CanBuyItem()) {
      slowest->TryBuyItem();
      return;
    }
    for (auto* line : Restaurant().Generators())
      if (line->CanPurchaseBaseLevel() && line->UpgradeBaseLevelCost() < 4 * line->BuyItemCost()) {
        line->TryPurchaseBaseLevel();
        return;
      }
    const bool full =
        std::none_of(slowest->Items().begin(), slowest->Items().end(), [](auto& i) { return i->Level() == 0; });
    if (full && slowest->CanBuySlot()) slowest->BuySlot();
  }
};

struct ShippedContentTest : testing::Test {
  TempFolder folder;
};

}  // namespace

TEST_F(ShippedContentTest, TenMinutesOfPlayEarnWhatTheIncomeShownPromises) {
  for (int restaurant : {1, 2, 3}) {
    GameRun run(folder.Path() / std::to_string(restaurant), restaurant);
    ASSERT_TRUE(run.list.IsLoaded()) << restaurant;
    ASSERT_EQ(run.Restaurant().Generators().size(), 3u);
    const double start = run.Coins().Value();
    double earned = 0, spent = 0, promised = 0, firstMerge = -1, levelFive = -1, now = 0;
    run.Restaurant().OnCollect.Subscribe([&](CurrencyController&, double amount) { earned += amount; });
    run.Restaurant().OnSpend.Subscribe([&](CurrencyController&, double amount) { spent += amount; });
    for (auto* line : run.Restaurant().Generators())
      line->OnItemMerge.Subscribe([&](auto&, auto& target) {
        if (firstMerge < 0) firstMerge = now;
        if (levelFive < 0 && target.Level() >= 5) levelFive = now;
      });
    const double step = 1.0 / 60;
    for (int frame = 0; frame < 600 * 60; ++frame) {
      if (frame % 30 == 0) run.Play();
      promised += run.Restaurant().CachedIncomePerSecond() * step;
      run.Frames(1, step);
      now += step;
    }
    // The pace: a merge within the first minute, level 5 within a few.
    EXPECT_GT(firstMerge, 0) << restaurant;
    EXPECT_LT(firstMerge, 60) << restaurant;
    EXPECT_GT(levelFive, 0) << restaurant;
    EXPECT_LT(levelFive, 300) << restaurant;
    // Earnings trail the income shown by the cycle that a new item needs before its first drop and by the goods
    // waiting in the warehouses; they lead it while a base level has raised the items but not the cached figure.
    EXPECT_NEAR(earned / promised, 1, 0.1) << restaurant << ": " << earned << " of " << promised;
    // Every coin is accounted for: the till holds what it started with, plus drops, minus payments.
    EXPECT_NEAR(run.Coins().Value(), start + earned - spent, 1e-9 * (start + earned + spent)) << restaurant;
    // Left alone, the restaurant settles to the rate it shows, short only of the frame that ends each state
    // (its excess is not carried over) and of a vehicle's drop still on the road when the count stops.
    for (int frame = 0; frame < 30 * 60; ++frame) run.Frames(1, step);
    const double settled = earned, rate = run.Restaurant().GetIncomePerSecond();
    for (int frame = 0; frame < 480 * 60; ++frame) run.Frames(1, step);
    EXPECT_NEAR((earned - settled) / (480 * rate), 0.99, 0.02) << restaurant;
  }
}

TEST_F(ShippedContentTest, AQuitAndRestartFindsTheSameLines) {
  std::vector<std::vector<int>> boards;
  std::vector<double> stock;
  std::vector<int> bases;
  {
    GameRun run(folder.Path(), 2);
    ASSERT_TRUE(run.list.IsLoaded());
    for (int frame = 0; frame < 180 * 60; ++frame) {
      if (frame % 30 == 0) run.Play();
      run.Frames(1);
    }
    run.Line(0).AddItem(true, false, 1, false);  // one waiting, untapped
    boards = run.Boards();
    for (auto* w : run.Restaurant().Warehouses()) stock.push_back(w->CurrentAmount());
    for (auto* line : run.Restaurant().Generators()) bases.push_back(line->BaseItemLevel());
    run.engine->Quit();
  }
  GameRun again(folder.Path(), 2, 1772452800000 + 200 * 1000);
  ASSERT_TRUE(again.list.IsLoaded());
  EXPECT_EQ(again.Boards(), boards);
  for (size_t i = 0; i < stock.size(); ++i)
    EXPECT_DOUBLE_EQ(again.Restaurant().Warehouses()[i]->CurrentAmount(), stock[i]);
  for (size_t i = 0; i < bases.size(); ++i) EXPECT_EQ(again.Line(i).BaseItemLevel(), bases[i]);
}

TEST_F(ShippedContentTest, EveryLineHasAKeyOfItsOwnAndTwelveNamedLooksInBothLanguages) {
  FrameworkWorld world;
  Assets& assets = world.engine->AddService<Assets>(*world.engine);
  assets.AddRoot(BRASSWICK_CONTENT_DIR);
  auto& terms = world.engine->AddService<Localization>();
  terms.LoadFolder(BRASSWICK_CONTENT_DIR);
  std::set<std::string> keys;
  for (int restaurant : {1, 2, 3}) {
    auto* module = assets.LoadNow<MergeableGeneratorsModule>("Restaurant" + std::to_string(restaurant) + "Generators");
    ASSERT_NE(module, nullptr);
    auto* style = assets.LoadNow<RestaurantStyle>("Restaurant" + std::to_string(restaurant) + "Style");
    ASSERT_NE(style, nullptr);
    auto& settings = *module->Settings();
    ASSERT_EQ(settings.Generators().size(), 3u);
    for (auto& model : settings.Generators()) {
      EXPECT_TRUE(keys.insert(model->Key()).second) << model->Key();
      EXPECT_EQ(settings.GetByKey(model->Key()), model.Get());
      EXPECT_EQ(model->MinSlots(), 4u);
      EXPECT_GE(model->MaxSlots(), 9u);
      EXPECT_LE(model->MaxSlots(), 12u);
      EXPECT_EQ(model->UnlockCost(), 0);  // locked, and free to open
      // The names shown are those of the looks the board draws, so a picture and its name cannot disagree.
      const MergeableGeneratorStyle* look = style->GeneratorStyles().Find(model->Group()->Key());
      ASSERT_NE(look, nullptr) << model->Key();
      ASSERT_EQ(look->ItemViewKeys().size(), 12u) << model->Key();
      for (std::string language : {"English", "Spanish"}) {
        ASSERT_TRUE(terms.SetLanguage(language));
        EXPECT_TRUE(terms.Find(model->Group()->NameTerm()).has_value()) << model->Key();
        for (const char* suffix : {"_GeneratorName", "_GeneratorNameLevel", "_ItemName"})
          EXPECT_TRUE(terms.Find(look->ViewKey() + suffix).has_value()) << look->ViewKey() << suffix << " " << language;
        std::set<std::string> names;
        for (const std::string& item : look->ItemViewKeys()) {
          auto name = terms.Find(item + "_Name");
          ASSERT_TRUE(name.has_value()) << item << " " << language;
          EXPECT_TRUE(names.insert(*name).second) << item << " " << language;
        }
      }
    }
  }
}
