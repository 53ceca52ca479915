// Flying currency: a burst credits its counter once, when the last coin lands, or at once when no coin can fly.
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
