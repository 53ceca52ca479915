// The purchase flow over the sandbox store: refusals, one flow at a time, deliveries outside a flow, finishing at
// the store once the grant is written, and the connection's retries.
#include <gtest/gtest.h>

#include "game/monetisation/store/StoreFixture.h"

using namespace bw;
using namespace bw::test;
using Answer = SandboxStore::Answer;

namespace {

// Follows purchases from the request through the sandbox store's answer to the grant, the saved
// record and the finish at the store. Requests go through a product's data, while some tests hand
// a payment straight to the provider as a delivery the store makes by itself. A callback that
// receives null means the request was refused; a result carries a reason, which is also set for
// cancelled and declined payments. Answers and finishes need frames, and a finish also needs the
// write of the grant, so the tests run time before checking them.
struct StoreProviderTest : StoreFixture {
  InAppPurchaseProduct& gemsPack = Product("GemsPack");
  InAppPurchaseProduct& noAds = Product("NoAds", false, EProductType::NonConsumable);
};

TEST_F(StoreProviderTest, BeforeTheConnectionAPurchaseIsRefusedAtOnceWithoutAskingTheStore) {
  // Loads without running the half second the store needs to connect, so the request below meets a
  // provider that is not ready.
  Start();
  bool answered = false, refused = false;
  gemsPack.MainProductData().Purchase(purchases, [&](const InAppPurchaseResult* r) {
    answered = true;
    refused = !r;
  });
  // No frame has run since the request, so the refusal came from within the call.
  EXPECT_TRUE(answered && refused);
  EXPECT_EQ(gemsPack.MainProductData().LocalizedPriceString(), "$4.99");  // the placeholder until the store answers
  Connect();
  // Checked after connecting, to show that the refused request was not kept and sent later.
  EXPECT_EQ(sandbox->Charges(), 0);
  EXPECT_EQ(ReadFile(SandboxStore::kLogFile).find("purchase "), std::string::npos);
}

TEST_F(StoreProviderTest, EachAnswerOfTheStoreEndsTheFlowWithItsReason) {
  Start();
  Connect();
  const struct {
    Answer answer;
    InAppPurchaseFailureReason reason;
  } cases[] = {{Answer::Pay, InAppPurchaseFailureReason::None},
               {Answer::Cancel, InAppPurchaseFailureReason::UserCancelled},
               {Answer::Decline, InAppPurchaseFailureReason::Other}};
  // The same consumable is bought three times in a row, which works only if each answer, good or
  // bad, closes its flow before the next request.
  for (const auto& c : cases) {
    sandbox->SetAutoAnswer(c.answer);
    const auto outcome = Buy(gemsPack.MainProductData());
    // A refusal would leave the reason empty, so this has to hold before it is dereferenced.
    ASSERT_TRUE(outcome.answered && outcome.reason);
    EXPECT_EQ(*outcome.reason, c.reason);
    EXPECT_FALSE(provider.InAppPurchasing());
  }
  EXPECT_EQ(sandbox->Charges(), 1);
  EXPECT_TRUE(sandbox->OpenTransactions().empty());  // finished once granted, as the settings ask
}

TEST_F(StoreProviderTest, APaymentIsFinishedOnlyOnceItsGrantIsWrittenAndADeliveryAgainIsNotGrantedTwice) {
  Start();
  Connect();
  std::string transaction;
  size_t openAtTheGrant = 0;
  int grants = 0;
  gemsPack.MainProductData().Purchase(purchases, [&](const InAppPurchaseResult* r) {
    if (!r || !r->IsSuccess()) return;
    transaction = r->TransactionId();
    // Read inside the callback, at the moment of the grant, because by the end of the test the
    // transaction is closed and the order could no longer be seen.
    openAtTheGrant = sandbox->OpenTransactions().size();
    ++grants;
    gems.Add(80);
  });
  Run(1.1);
  ASSERT_EQ(grants, 1);
  EXPECT_EQ(openAtTheGrant, 1u) << "the store heard the payment was finished before it was granted";
  // Lands the outstanding writes; the frames after it let the provider learn of them and finish
  // the payment at the store.
  saves.WaitAll();
  Frames(2);
  EXPECT_TRUE(sandbox->OpenTransactions().empty());
  // The record holds the transaction's id, by which a repeated delivery can be told from a new
  // payment of the same product.
  EXPECT_NE(ReadFile("InAppPurchases_1.gd").find(transaction), std::string::npos);

  // A store that lost the finish hands the same transaction over again: it is finished, not granted again.
  StoreProduct again = *sandbox->Product(gemsPack.MainProductData().Id());
  again.transactionId = transaction;
  // True tells the store to finish the transaction at once. False would keep it open, as for a
  // payment nobody has been granted yet.
  EXPECT_TRUE(provider.ProcessPurchase(again));
  Frames(2);
  EXPECT_FALSE(provider.HasPendingPurchases());
  EXPECT_EQ(grants, 1);
}

// An earlier payment granted and still open at the store (its finish lost to a stop) is finished from the write of
// the record that notes its grant, in a later frame, not by waiting on the writes; only then does the store hear
// of the new request, which is paid and granted on its own.
TEST_F(StoreProviderTest, AGrantedPaymentStillOpenIsFinishedOnceItsRecordLandsAndThenTheRequestBuysAnew) {
  // Without automatic completion the first payment is granted but stays open, the same state a
  // lost finish leaves behind.
  purchasesSettings.SetAutoCompletePurchase(false);
  Start();
  Connect();
  std::vector<std::string> granted;
  auto grant = [&](const InAppPurchaseResult* r) {
    if (r && r->IsSuccess()) granted.push_back(r->TransactionId());
  };
  gemsPack.MainProductData().Purchase(purchases, grant);
  Run(1.2);
  ASSERT_EQ(granted.size(), 1u);
  ASSERT_EQ(sandbox->OpenTransactions().size(), 1u);

  purchasesSettings.SetAutoCompletePurchase(true);
  gemsPack.MainProductData().Purchase(purchases, grant);
  // No frame has run since the request, so the earlier payment is still open and the new one has
  // not reached the store.
  EXPECT_EQ(sandbox->OpenTransactions().size(), 1u) << "finished inside the request";
  EXPECT_EQ(sandbox->Charges(), 1) << "the store was asked before the earlier payment was finished";
  // The earlier grant's record lands, the frames let its finish through, and the 1.2 seconds then
  // give the new request time to be answered.
  saves.WaitAll();
  Frames(2);
  Run(1.2);
  ASSERT_EQ(granted.size(), 2u);
  EXPECT_NE(granted[1], granted[0]);
  EXPECT_EQ(sandbox->Charges(), 2);
  const std::string log = ReadFile(SandboxStore::kLogFile);
  const std::string id = gemsPack.MainProductData().Id();
  // Compares the first payment's confirmation with the last request for the product. A missing
  // confirmation gives the largest position and fails the check too.
  EXPECT_LT(log.find("confirm " + id + " " + granted[0]), log.rfind("purchase " + id));
  saves.WaitAll();
  Frames(2);
  EXPECT_TRUE(sandbox->OpenTransactions().empty());
}

TEST_F(StoreProviderTest, ASecondTapIsRefusedAloneAndTheRunningFlowStillGetsItsPayment) {
  Start();
  Connect();
  int results = 0, refusals = 0, listened = 0;
  // Adds 1 for a successful result and 0 for a refusal or a failure, so it counts payments however
  // often the event is raised.
  provider.OnInAppPurchaseEnd.Subscribe([&](const InAppPurchaseResult* r) { listened += r && r->IsSuccess(); });
  auto onEnd = [&](const InAppPurchaseResult* r) { r ? ++results : ++refusals; };
  gemsPack.MainProductData().Purchase(purchases, onEnd);
  // Made while the first flow is still open. Its callback gets null at once, and the first
  // request's callback must stay in place for the payment.
  gemsPack.MainProductData().Purchase(purchases, onEnd);
  EXPECT_EQ(refusals, 1);
  Run(1.2);
  EXPECT_EQ(results, 1);
  EXPECT_EQ(listened, 1);
  EXPECT_EQ(sandbox->Charges(), 1);
}

TEST_F(StoreProviderTest, APaidPurchaseDeliveredOutsideItsFlowIsHandedToTheNextRequestWithoutANewPayment) {
  Start();
  Connect();
  int received = 0;
  provider.OnInAppPurchaseReceive.Subscribe([&](IPurchase&) { ++received; });
  // The store delivers what an earlier run paid for, while no flow runs, and then again during another product's flow.
  StoreProduct paid = *sandbox->Product(gemsPack.MainProductData().Id());
  paid.transactionId = "earlier-1";
  // False keeps the transaction open at the store: no request is there to grant it, so the
  // provider holds it as pending.
  EXPECT_FALSE(provider.ProcessPurchase(paid));
  bool otherAnswered = false;
  // With no automatic answer the other product's flow stays open until the reply below, so the
  // repeated delivery surely falls inside it.
  sandbox->SetAutoAnswer(std::nullopt);
  noAds.MainProductData().Purchase(purchases, [&](const InAppPurchaseResult*) { otherAnswered = true; });
  EXPECT_FALSE(provider.ProcessPurchase(paid));
  Frames(2);
  EXPECT_FALSE(otherAnswered);  // another product's delivery is not this flow's answer
  EXPECT_TRUE(provider.InAppPurchasing());
  // The two deliveries carry the same transaction id and are announced once.
  EXPECT_EQ(received, 1);
  ASSERT_TRUE(provider.HasPendingPurchases());
  sandbox->Reply(Answer::Cancel);
  Run(1.2);
  EXPECT_TRUE(otherAnswered);

  // A tenth of a second is six frames, and the result is there already because it comes from the
  // pending payment and not from a new question to the store.
  const auto outcome = Buy(gemsPack.MainProductData(), 0.1);
  ASSERT_TRUE(outcome.reason);
  EXPECT_EQ(*outcome.reason, InAppPurchaseFailureReason::None);
  // The earlier payment was made outside this sandbox, so any charge here would mean the player
  // paid again.
  EXPECT_EQ(sandbox->Charges(), 0);
  EXPECT_TRUE(sandbox->Asked().empty());
  EXPECT_FALSE(provider.HasPendingPurchases());
}

TEST_F(StoreProviderTest, WithoutAutoCompleteTheBuyerIsGrantedAndTheTransactionStaysOpen) {
  purchasesSettings.SetAutoCompletePurchase(false);
  Start();
  Connect();
  const auto outcome = Buy(noAds.MainProductData());
  ASSERT_TRUE(outcome.reason);
  EXPECT_EQ(*outcome.reason, InAppPurchaseFailureReason::None);
  // The grant does not depend on the finish: the buyer has been answered while the store still
  // lists the transaction as open.
  EXPECT_EQ(sandbox->OpenTransactions(), std::vector<std::string>{noAds.MainProductData().Id()});
  // Ownership is reported only after the store has the confirmation, which this test gives by
  // hand.
  EXPECT_FALSE(provider.IsProductPurchased(noAds.MainProductData().Id()));
  sandbox->ConfirmPendingPurchase(noAds.MainProductData().Id());
  EXPECT_TRUE(provider.IsProductPurchased(noAds.MainProductData().Id()));
}

TEST_F(StoreProviderTest, AConnectionRetriesEveryFifteenSecondsWhileOfflineOrRefused) {
  reach.reach = Reach::NotReachable;
  Start();
  // The first attempt fails offline at the start and the next is due at 15 seconds, so at 14 the
  // store has not been asked at all.
  Run(14);
  EXPECT_EQ(ReadFile(SandboxStore::kLogFile).find("initialize"), std::string::npos);
  sandbox->SetInitFails(true);
  reach.reach = Reach::ViaLocalArea;
  // Reaches 16 seconds. The attempt at 15 finds the network, but the store refuses it.
  Run(2);
  EXPECT_FALSE(provider.IsConnected());
  sandbox->SetInitFails(false);
  int connects = 0;
  provider.OnConnect.Subscribe([&] { ++connects; });
  // Reaches 31 seconds: the third attempt at 30 succeeds, and half a second for the store's answer
  // still fits in.
  Run(15);
  EXPECT_TRUE(provider.IsConnected());
  EXPECT_EQ(gemsPack.MainProductData().LocalizedPriceString(), "$4.99");
  // Another start on a connected provider must not connect again, so the count stays at 1.
  provider.Init();
  Run(1);
  EXPECT_EQ(connects, 1);
}

// Works on the store without the provider. Three stores run one after the other over the same data
// folder, which is all that carries a payment from one to the next.
TEST(SandboxStoreTest, APaymentUnfinishedAtQuitIsDeliveredAgainAtTheNextConnectionOnly) {
  TempFolder folder;
  DataFolderFiles files(folder.Path());
  struct Listener : StoreListener {
    std::vector<std::string> delivered;
    // Returned for every delivery: false leaves the transaction open, true finishes it.
    bool finish = false;
    void OnInitialized() override {}
    void OnInitializeFailed(const std::string&) override {}
    bool ProcessPurchase(const StoreProduct& p) override {
      delivered.push_back(p.id);
      return finish;
    }
    void OnPurchaseFailed(const StoreProduct&, StorePurchaseFailure) override {}
  };
  const std::vector<std::pair<std::string, StoreProductType>> catalogue{{"gems", StoreProductType::Consumable}};
  {
    // The scope ends this store before its answer falls due, so the first listener never hears of
    // the payment.
    SandboxStore store(files);
    store.SetPrice("gems", 0.99, "USD");
    auto listener = std::make_shared<Listener>();
    store.Initialize(catalogue, listener);
    // A second is longer than the store takes to connect, so the purchase below is made on a
    // connected store.
    store.Advance(1);
    store.InitiatePurchase("gems");
    store.Reply(SandboxStore::Answer::Pay);  // quits before the store answers
  }
  SandboxStore store(files);
  store.SetPrice("gems", 0.99, "USD");
  auto listener = std::make_shared<Listener>();
  listener->finish = true;
  store.Initialize(catalogue, listener);
  store.Advance(1);
  // Nothing was bought in this run, so the one delivery is the payment left open by the previous
  // store.
  EXPECT_EQ(listener->delivered, std::vector<std::string>{"gems"});
  EXPECT_TRUE(store.OpenTransactions().empty());
  EXPECT_EQ(store.Product("gems")->localizedPriceString, "$0.99");
  SandboxStore again(files);
  again.Initialize(catalogue, listener);
  again.Advance(1);
  // The same listener is used again, so its count would rise to 2 if the finished payment were
  // delivered once more.
  EXPECT_EQ(listener->delivered.size(), 1u);
}

}  // namespace
