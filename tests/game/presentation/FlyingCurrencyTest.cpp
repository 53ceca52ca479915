// Flying currency: a burst credits its counter once, when the last coin lands, or at once when no coin can fly;
// a catch-up to the balance leaves the coins in flight to their landing.
#include "PresentationFixture.h"
#include "presentation/counters/CurrencyView.h"
#include "presentation/flying/CurrencyExplossionEffect.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/CurrencyModel.h"

using namespace bw;

namespace {

struct FlyingTest : test::PresentationFixture {
  test::ShippedContent content{*engine};
  CurrencyExplossionEffectPool* pool = nullptr;
  CurrencyView* counter = nullptr;
  CurrencyController coins;
  FlyingTest() {
    content.UseShipped(*provider, {"FlyingCoin"});
    pool = &scene.CreateObject("Pool")->AddComponent<CurrencyExplossionEffectPool>();
    pool->SetDestiny(hud->CreateChild("Icon", true));
    counter = &hud->CreateChild("Counter", true)->AddComponent<CurrencyView>();
    counter->SetExplossionEffectPool(pool);
    counter->SetCurrency(&coins);
    counter->Init();
  }
  int Active() {
    int active = 0;
    scene.Visit([&](Object& o) {
      if (o.GetComponent<CurrencyExplossionEffect>() && o.ActiveInHierarchy()) ++active;
    });
    return active;
  }
};

}  // namespace

TEST_F(FlyingTest, TheCounterGainsTheWholeAmountOnceWhenTheLastCoinLands) {
  struct Case {
    double amount;
    int size, growth, coins;
    bool creditedAtOnce;
  };
  for (const Case& c :
       {Case{5, 40, 0, 5, false}, Case{500, 40, 0, 30, false}, Case{0.5, 40, 0, 0, true}, Case{10, 3, 0, 3, true}}) {
    pool->Configure("FlyingCoin", c.size, c.growth);
    pool->Initialize();
    Frames(1);
    double credited = 0;
    int calls = 0;
    counter->CurrencyExplossion(c.amount, {0, 0, 0}, [&] { ++calls; });
    const double before = counter->CurrencyValue();
    Frames(2);
    EXPECT_EQ(Active(), c.coins) << c.amount;
    EXPECT_EQ(calls, c.creditedAtOnce ? 1 : 0) << c.amount;
    RunFor(1.2);
    credited = counter->CurrencyValue() - before;
    EXPECT_DOUBLE_EQ(credited, c.amount);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Active(), 0);  // every coin went back to its pool
    pool->Clear();
    Frames(1);
  }
}

TEST_F(FlyingTest, ADestroyedCounterIsNoLongerFoundForItsCurrency) {
  CurrencyModel model;
  coins.SetModel(&model);
  counter->Setup();
  EXPECT_EQ(CurrencyView::Of(*engine, &model), counter);
  engine->Destroy(counter->GetObject());
  Frames(1);
  EXPECT_EQ(CurrencyView::Of(*engine, &model), nullptr);
}

// A catch-up to the balance keeps what this frame paid and showed before the balance committed it, and leaves out
// what is still on its way: coins in flight and earnings a popup holds back.
TEST_F(FlyingTest, ACatchUpCountsThisFramesChangesAndLeavesOutWhatIsStillOnItsWay) {
  pool->Configure("FlyingCoin", 40, 0);
  pool->Initialize();
  Frames(1);
  coins.Add(500);
  coins.Sync();
  counter->CurrencyExplossion(500, {0, 0, 0}, nullptr);
  Frames(2);
  CurrencyViewHold held;
  coins.Add(200);
  coins.Sync();
  held.Add(counter, 200);
  coins.Add(40);  // collected this frame: shown at once, committed in the late frame
  counter->Add(40);
  counter->CatchUp();
  Frames(1);
  EXPECT_DOUBLE_EQ(counter->CurrencyValue(), 40);
  RunFor(1.2);
  EXPECT_DOUBLE_EQ(counter->CurrencyValue(), 540);
  held.Release();
  counter->CurrencyExplossion(200, {0, 0, 0}, nullptr);
  counter->CatchUp();
  RunFor(1.2);
  EXPECT_DOUBLE_EQ(counter->CurrencyValue(), coins.FrameCurrencyValue());
  EXPECT_EQ(counter->Expected(), 0);
}
