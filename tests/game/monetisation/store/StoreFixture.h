// The in-app purchases module over the sandbox store, with gems in an economy, products made in code and a
// restart on the same data folder.
#pragma once
#include <memory>
#include <vector>

#include "game/primitives/EconomyFixture.h"
#include "monetisation/store/InAppPurchasePrice.h"
#include "monetisation/store/InAppPurchasesModule.h"
#include "monetisation/store/StoreInAppPurchasesProvider.h"

namespace bw::test {

// One run of the game's store: its own engine's sandbox over the shared data folder.
struct StoreFixture : EconomyFixture {
  InAppPurchasesModule purchases;
  InAppPurchasesSettings purchasesSettings;
  StoreInAppPurchasesProvider provider;
  std::vector<std::unique_ptr<InAppPurchaseProduct>> products;
  CurrencyController& gems = AddCurrency("Gems");
  SandboxStore* sandbox = nullptr;

  StoreFixture() {
    reach.reach = Reach::ViaLocalArea;
    auto store = std::make_unique<SandboxStore>(files);
    sandbox = store.get();
    engine->AddService<StoreServiceHost>(*engine, std::move(store));
    purchases.SetKey("InAppPurchases");
    purchases.SetSettings(&purchasesSettings);
    UseJsonSaves(purchasesSettings);
    purchasesSettings.SetProvider(&provider);
    sandbox->SetAutoAnswer(SandboxStore::Answer::Pay);
  }
  ~StoreFixture() override { purchases.Clear(); }

  // A product at 4.99, with a discount product at 2.49 when asked for.
  InAppPurchaseProduct& Product(const std::string& key, bool discount = false,
                                EProductType type = EProductType::Consumable) {
    auto& p = *products.emplace_back(std::make_unique<InAppPurchaseProduct>());
    p.SetKey(key);
    p.MainProductData().SetId("com.brasswick." + key);
    p.MainProductData().SetPlaceholderLocalizedPrice(4.99f);
    p.SetType(type);
    sandbox->SetPrice(p.MainProductData().Id(), 4.99, "USD");
    if (discount) {
      p.SetHasDiscountProduct(true);
      p.DiscountProductData().SetId("com.brasswick." + key + ".sale");
      sandbox->SetPrice(p.DiscountProductData().Id(), 2.49, "USD");
    }
    purchasesSettings.AddProduct(&p);
    return p;
  }
  void Start() {
    manager.AddModule(economy);
    manager.AddModule(purchases);
    Load(manager);
  }
  // Runs frames for about this many seconds, the writes asked for landing before the next frame, as they do in
  // play: the store hears that a granted payment is finished from its write, not from the virtual clock.
  void Run(double seconds) {
    for (int i = static_cast<int>(seconds * 60 + 0.5); i > 0; --i) {
      saves.WaitAll();
      Frames(1);
    }
  }
  // Lets the sandbox connect (it answers half a second after the request).
  void Connect() {
    Run(0.6);
    ASSERT_TRUE(provider.IsConnected());
  }
  // Buys through the product data and runs until the store has answered; the result, or none for a refusal.
  struct Outcome {
    bool answered = false;
    bool refused = false;
    std::optional<InAppPurchaseFailureReason> reason;
  };
  Outcome Buy(ProductData& data, double wait = 1.2) {
    auto outcome = std::make_shared<Outcome>();
    data.Purchase(purchases, [outcome](const InAppPurchaseResult* r) {
      outcome->answered = true;
      outcome->refused = !r;
      if (r) outcome->reason = r->FailureReason();
    });
    Run(wait);
    return *outcome;
  }
};

}  // namespace bw::test
