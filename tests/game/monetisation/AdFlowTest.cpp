// The rewarded-ad flow over both providers: grants, failures, time-outs, late rewards, double taps and the pause.
#include "game/presentation/PresentationFixture.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/CompleteRewardedAdsCondition.h"
#include "monetisation/ads/DummyAdsProvider.h"
#include "monetisation/ads/MediationAdsProvider.h"
#include "monetisation/ads/RequestAdView.h"
#include "platform/desktop/StandInAdService.h"
#include "primitives/equations/Equations.h"

using namespace bw;
using Behaviour = StandInAdService::Behaviour;

namespace {

// Drives rewarded ads from the request to its callback with a scripted ad service. AdWorld joins
// the view, the popup, the ads module and one of two providers, and writes the view's start, fail
// and complete events and the request's answer into one log, so the log shows their order too.
// Most tests choose a service behaviour, send a Request, let time run and compare the log. Others
// check the condition that counts watched ads and the order in which network adapters are
// prepared.
struct AdWorld : test::PresentationWorld {
  test::ShippedContent content{*engine};
  StandInAdService* service = nullptr;
  AdsSettings settings;
  AdsModule ads;
  MediationAdsProvider mediation;
  DummyAdsProvider dummy;
  AdView* adView = nullptr;
  RequestAdView* popup = nullptr;
  std::vector<std::string> log;

  explicit AdWorld(bool useDummy) {
    reach.reach = Reach::ViaLocalArea;
    auto standIn = std::make_unique<StandInAdService>();
    // The host takes ownership on the next line; this plain pointer is kept so that tests can
    // change the behaviour later, and it is good only while the engine holds the host.
    service = standIn.get();
    engine->AddService<AdServiceHost>(*engine, std::move(standIn));
    content.UseShipped(*provider, {"RequestAdScreen"});
    IAdsProvider* chosen = &mediation;
    if (useDummy) {
      chosen = &dummy;
      dummy.SetEngine(engine.get());
    } else {
      mediation.SetService(*engine, &engine->Service<AdServiceHost>().Service());
    }
    settings.SetProvider(chosen);
    ads.SetSettings(&settings);
    // The provider already has its engine or service here, and Setup gives it the module before
    // Initialize starts it.
    chosen->Setup(ads);
    chosen->Initialize();
    popup = &hud->CreateChild("RequestAdView", true)->AddComponent<RequestAdView>();
    popup->SetAssetKey("RequestAdScreen");
    popup->SetCameraDrag(camera);
    adView = &hud->CreateChild("AdView", true)->AddComponent<AdView>();
    adView->SetParts(&ads, popup, nullptr);
    // The view and the popup point at each other, so both must exist before either link is set.
    popup->SetAdView(adView);
    AdView::OnAdStart(adView->GetEngine()).Subscribe(*adView, [this](std::string key, std::string type) {
      log.push_back("start " + key + " " + type);
    });
    AdView::OnAdFail(adView->GetEngine()).Subscribe(*adView, [this](std::string key, std::string) {
      log.push_back("fail " + key);
    });
    // Closing an ad and earning its reward are separate facts, so the flag goes into the line.
    AdView::OnAdComplete(adView->GetEngine()).Subscribe(*adView, [this](std::string key, std::string, bool r) {
      log.push_back("complete " + key + (r ? " rewarded" : " skipped"));
    });
    Frames(1);
  }
  // giveOffline matters without a connection: true grants at once, false shows the connection
  // failure and refuses after the confirm.
  void Request(const std::string& key, bool giveOffline = false) {
    adView->ShowRewardedAd(
        key, [this](bool granted) { log.push_back(granted ? "granted" : "refused"); }, giveOffline);
  }
  RequestAdScreen* Screen() { return popup->Screen(); }
  // ASSERT_TRUE leaves only this helper, so the calling test goes on to its own expectations even
  // when no message was shown. The half second lets the popup close and the callback arrive.
  void Confirm() {
    ASSERT_TRUE(Screen() && Screen()->IsFailVisible());
    Screen()->HideRequestFail();
    RunFor(0.5);
  }
};

struct MediationTest : testing::Test, AdWorld {
  MediationTest() : AdWorld(false) {}
};

}  // namespace

TEST_F(MediationTest, AWatchedAdGrantsAfterTheGameResumesAndThePopupHides) {
  int ticks = 0;
  // This routine is the witness for the pause: its count must stand still while the ad plays and
  // move again before the test ends.
  engine->Service<Routines>().Every(*adView, 0.1, [&] { ++ticks; });
  Request("mergeGift");
  Frames(2);
  EXPECT_EQ(Stack().CurrentScreenType(), ViewManager::EScreen::RequestAd);
  EXPECT_TRUE(camera->MovementLocked());
  const int before = ticks;
  RunFor(2);
  EXPECT_EQ(ticks, before);  // the game's routines wait while the ad plays
  EXPECT_EQ(log, (std::vector<std::string>{"start mergeGift REWARDED"}));
  RunFor(3);
  EXPECT_EQ(log, (std::vector<std::string>{"start mergeGift REWARDED", "complete mergeGift rewarded", "granted"}));
  EXPECT_GT(ticks, before);
  EXPECT_FALSE(popup->HasScreen());
  EXPECT_FALSE(camera->MovementLocked());
}

TEST_F(MediationTest, FailuresAndTimeOutsEndInTheirMessageAndOneCallbackAfterTheConfirm) {
  struct Case {
    Behaviour behaviour;
    std::string term, outcome;
  };
  // Silent and Unavailable look alike to the player: both wait until the time-out, which grants.
  // Only the failure reported by the service is refused.
  for (const Case& c : {Case{Behaviour::Fail, "AdRequest_ServerFail", "refused"},
                        Case{Behaviour::Silent, "AdRequest_TimeoutRewarded", "granted"},
                        Case{Behaviour::Unavailable, "AdRequest_TimeoutRewarded", "granted"}}) {
    log.clear();
    service->SetBehaviour(c.behaviour);
    Request("temporaryBoost");
    RunFor(31);
    ASSERT_TRUE(Screen());
    EXPECT_EQ(Screen()->FailTerm(), c.term);
    EXPECT_TRUE(log.empty());  // nothing before the player confirms
    // Each case must be closed before the next one starts, because a request made while another is
    // pending is refused at once.
    Confirm();
    // A time-out grants yet reports a failure.
    EXPECT_EQ(log, (std::vector<std::string>{"fail temporaryBoost", c.outcome}));
  }
}

// The back key never leaves the request popup over the screens under it: a wait is given up, a failure is
// dismissed as its confirm would, and an ad already playing is the ad player's own business.
TEST_F(MediationTest, TheBackKeyGivesUpAWaitOrDismissesAFailureAndLeavesAPlayingAdAlone) {
  struct Case {
    Behaviour behaviour;
    double before;
    std::vector<std::string> ends;
  };
  // After 0.2 s the silent request is still waiting, so back refuses it without a fail event.
  // After 31 s the failure message is up, and back gives the same two lines as a confirm. After 1
  // s the normal ad is playing, and it runs on to its reward.
  for (const Case& c :
       {Case{Behaviour::Silent, 0.2, {"refused"}}, Case{Behaviour::Fail, 31, {"fail mergeGift", "refused"}},
        Case{Behaviour::Normal, 1, {"start mergeGift REWARDED", "complete mergeGift rewarded", "granted"}}}) {
    log.clear();
    service->SetBehaviour(c.behaviour);
    Request("mergeGift");
    RunFor(c.before);
    ASSERT_TRUE(Screen());
    const bool playing = c.behaviour == Behaviour::Normal;
    // Back answers true even while the ad plays, when it changes nothing: the key counts as
    // handled.
    EXPECT_TRUE(Screen()->Back());
    RunFor(playing ? 6 : 0.5);
    EXPECT_EQ(log, c.ends);
    EXPECT_FALSE(popup->HasScreen());
    EXPECT_TRUE(Stack().CurrentScreens().empty());
    EXPECT_FALSE(camera->MovementLocked());
    EXPECT_FALSE(adView->Pending());
    RunFor(31);  // a cancelled wait has no time-out left to fire
    EXPECT_EQ(log, c.ends);
  }
}

TEST_F(MediationTest, ARewardReportedLateNeverRewardsTheNextSkippedAd) {
  service->SetBehaviour(Behaviour::LateReward);
  service->SetLateRewardDelay(0.5);
  Request("spinWheel");
  RunFor(6);
  EXPECT_EQ(log.back(), "refused");  // earned after the 0.2 s window: this ad counts as closed without it
  service->SetBehaviour(Behaviour::Skipped);
  // The first ad's reward came 0.5 s after its close, too late for it. Were that reward kept, this
  // skipped ad would wrongly be granted.
  Request("spinWheel");
  RunFor(6);
  EXPECT_EQ(log.back(), "refused");
}

TEST_F(MediationTest, ASecondRequestIsAnsweredNoAndTheFirstGoesOn) {
  Request("mergeTileUnlock");
  Request("mergeTileUnlock");
  // The second request is answered inside its own call, before any frame has run, so the first has
  // logged nothing yet.
  EXPECT_EQ(log, (std::vector<std::string>{"refused"}));
  RunFor(6);
  EXPECT_EQ(log.back(), "granted");
  EXPECT_EQ(service->Shown().size(), 1u);
}

// Boards and popups ask the engine for a rewarded ad; the view answers while it lives.
TEST_F(MediationTest, TheViewServesTheRewardedAdRequestUntilItIsDestroyed) {
  IRewardedAdRequest* request = engine->TryService<IRewardedAdRequest>();
  ASSERT_EQ(request, adView);
  request->ShowRewardedAd(
      "mergeLevelUp", [this](bool granted) { log.push_back(granted ? "granted" : "refused"); }, false);
  RunFor(6);
  EXPECT_EQ(log.back(), "granted");
  engine->Destroy(adView->GetObject());
  Frames(1);
  // The lookup gives null once the view is gone, so a caller should ask the engine each time and
  // not keep the pointer.
  EXPECT_EQ(engine->TryService<IRewardedAdRequest>(), nullptr);
}

TEST_F(MediationTest, OfflineRequestsGrantAtOnceOrShowTheConnectionFailure) {
  reach.reach = Reach::NotReachable;
  Request("managerLevelUp", true);
  EXPECT_EQ(log, (std::vector<std::string>{"granted"}));  // at once: no popup, no event
  EXPECT_FALSE(popup->HasScreen());
  log.clear();
  Request("mergeGift", false);
  Frames(2);
  ASSERT_TRUE(Screen());
  EXPECT_EQ(Screen()->FailTerm(), "AdRequest_ConnectionFail");
  Confirm();
  EXPECT_EQ(log, (std::vector<std::string>{"fail mergeGift", "refused"}));
  // Neither offline request got as far as the ad service.
  EXPECT_TRUE(service->Shown().empty());
}

TEST(DummyAdsTest, APreloadUnderWayFinishesDespiteTheRequestsPause) {
  AdWorld world(true);
  // The constructor has already initialised the provider, so it is disposed and started again for
  // the new load modes to take effect from the beginning.
  world.dummy.Dispose();
  world.dummy.SetLoadModes(EAdLoadMode::PreoadFirst, EAdLoadMode::OnRequest);
  world.dummy.Initialize();  // starts loading under the preload key, 1 to 2 s
  world.Frames(10);
  world.Request("offlineReward");  // pauses every routine that exists now
  // 2.5 s outlasts the longest load. If the request's pause also held the preload, no ad could
  // start and the log would stay empty.
  world.RunFor(2.5);
  ASSERT_FALSE(world.log.empty());
  EXPECT_EQ(world.log[0], "start offlineReward REWARDED");
}

TEST_F(MediationTest, TheAdsConditionCountsOnlyRewardedClosesFromItsStart) {
  CompleteRewardedAdsCondition condition(&ads, std::make_unique<SimpleValueEquation>(2));
  auto controller = condition.GetController();
  int completed = 0;
  controller->OnComplete.Subscribe([&](IConditionController&) { ++completed; });
  EXPECT_FALSE(controller->Start());
  ads.OnInitialize.Raise();  // started before the module initialised: counts from its initialisation
  // The three closes bring the progress to 0, 1 and 2. The 6 s let each ad finish, since an
  // overlapping request would be refused and not counted.
  for (Behaviour b : {Behaviour::Skipped, Behaviour::Normal, Behaviour::Normal}) {
    service->SetBehaviour(b);
    Request("mergeGift");
    RunFor(6);
  }
  EXPECT_EQ(controller->Progress(), 2);
  EXPECT_EQ(completed, 1);

  CompleteRewardedAdsCondition none(&ads, std::make_unique<SimpleValueEquation>(0));
  auto zero = none.GetController();
  EXPECT_FALSE(zero->Start());  // a target of 0 waits for the first check
  EXPECT_TRUE(zero->Check());
}

namespace {
// log has no target of its own and is used unchecked, so it must be set before the provider calls
// the adapter.
struct RecordingNetwork : IMediationNetwork {
  std::vector<std::string>* log = nullptr;
  void Initialize() override { log->push_back("network start"); }
  void SetHasUserConsent(bool consent) override { log->push_back(consent ? "consent" : "no consent"); }
  // The expected list has no "age" line, so the test also fails if the provider passes on an age
  // flag that was never set.
  void SetIsAgeRestrictedUser(bool) override { log->push_back("age"); }
};
}  // namespace

// The adapters are prepared, with the consent flag, before the service starts, and only once per run.
TEST(MediationNetworksTest, AdaptersLearnTheConsentBeforeTheServiceStartsOnce) {
  test::PresentationWorld world;
  StandInAdService service;
  MediationAdsProvider provider;
  provider.SetService(*world.engine, &service);
  std::vector<std::string> log;
  for (int i = 0; i < 2; ++i) {
    auto network = std::make_unique<RecordingNetwork>();
    network->log = &log;
    provider.AddNetwork(std::move(network));
  }
  Subscription before = MediationAdsProvider::OnBeforeInitialize(*world.engine).Subscribe([&](MediationAdsProvider&) {
    log.push_back("service start");
  });
  provider.Initialize();
  provider.Dispose();
  // The second start must add nothing. The subscription is still active here, so a repeated
  // service start would show in the log as well.
  provider.Initialize();
  before.Remove();
  EXPECT_EQ(log,
            (std::vector<std::string>{"network start", "no consent", "network start", "no consent", "service start"}));
}
