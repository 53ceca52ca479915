// The world of the popups that pay and offer ads: the presentation world with one coin, a restaurant's production
// on a modules manager, the real ad flow over the stand-in ad service, and the boost with its rewarded videos.
#pragma once
#include <initializer_list>

#include "game/presentation/PresentationFixture.h"
#include "game/production/ProductionFixture.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/MediationAdsProvider.h"
#include "monetisation/ads/RequestAdView.h"
#include "platform/desktop/StandInAdService.h"
#include "primitives/timerrewards/TimerActionRewardedModule.h"
#include "primitives/timers/TimerClock.h"
#include "production/boost/TemporaryBoostModule.h"
#include "production/boost/TemporaryBoostReward.h"
#include "production/boost/TemporaryBoostVideoRewardedView.h"

namespace bw::test {

struct PopupWorld : PresentationWorld {
  ShippedContent content{*engine};
  EconomyModule economy;
  EconomySettings economySettings;
  CurrencyModel coinModel;
  CurrencyController coins;
  MergeableGeneratorsModule production;
  MergeableGeneratorsSettings productionSettings;
  std::vector<std::unique_ptr<MergeableGeneratorModel>> lines;
  ModulesManager list;
  AdsSettings adsSettings;
  AdsModule ads;
  MediationAdsProvider mediation;
  AdView* adView = nullptr;

  PopupWorld() {
    TimerClock::Bind(engine.get());
    economy.SetKey("Economy");
    economy.SetSettings(&economySettings);
    UseJsonSaves(economySettings);
    coinModel.SetKey("Coins");
    coins.SetModel(&coinModel);
    economySettings.AddCurrency(coins);
    production.SetKey("Generators");
    production.SetSettings(&productionSettings);
    UseJsonSaves(productionSettings);
    productionSettings._economyModule.Set(&economy);
    productionSettings._collectCurrency.Set(&coins);
    PauseManager::Instance(*engine);
    UpdateManager::Instance(*engine);
  }
  // A fixture that adds modules of its own clears them in its destructor, before these.
  ~PopupWorld() {
    production.Clear();
    economy.Clear();
    saves.WaitAll();
    TimerClock::Bind(nullptr);
  }

  // A line of the production with nothing set but its key.
  MergeableGeneratorModel& AddLine(const std::string& key) {
    auto& line = *lines.emplace_back(std::make_unique<MergeableGeneratorModel>());
    line.SetKey(key);
    productionSettings._generators.emplace_back().Set(&line);
    return line;
  }
  // The economy, the production and these, loaded as a restaurant's list loads them.
  void LoadModules(std::initializer_list<Module*> more = {}) {
    list.AddModule(economy);
    list.AddModule(production);
    for (Module* m : more) list.AddModule(*m);
    list.Load(*engine);
    for (int i = 0; i < 30 && !list.IsLoaded(); ++i) Frames(1);
  }
  // The stand-in ad service behind the mediation, the ad request popup, and the ad view the popups ask.
  void UseAds() {
    engine->AddService<AdServiceHost>(*engine, std::make_unique<StandInAdService>());
    content.UseShipped(*provider, {"RequestAdScreen"});
    mediation.SetService(*engine, &engine->Service<AdServiceHost>().Service());
    adsSettings.SetProvider(&mediation);
    ads.SetSettings(&adsSettings);
    mediation.Setup(ads);
    mediation.Initialize();
    auto* popup = &hud->CreateChild("RequestAdView", true)->AddComponent<RequestAdView>();
    popup->SetAssetKey("RequestAdScreen");
    popup->SetCameraDrag(camera);
    adView = &hud->CreateChild("AdView", true)->AddComponent<AdView>();
    adView->SetParts(&ads, popup, nullptr);
    popup->SetAdView(adView);
  }
};

// The boost of ten minutes an ad and its videos: maxActions an hour.
struct BoostWorld : PopupWorld {
  TemporaryBoostModule boost;
  TemporaryBoostsSettings boostSettings;
  TimerActionRewardedModule videos;
  TimerActionRewardedSettings videosSettings;

  explicit BoostWorld(int maxActions = 2) {
    boost.SetKey("TemporaryBoost");
    boost.SetSettings(&boostSettings);
    boost.SetGenerators(&production);
    UseJsonSaves(boostSettings);
    videos.SetKey("TemporaryBoostVideos");
    videos.SetSettings(&videosSettings);
    UseJsonSaves(videosSettings);
    auto countdown = std::make_unique<CountdownTimer>();
    countdown->_countdownDuration = 3600;
    videosSettings._refreshTimer = std::move(countdown);
    videosSettings._maxActions = maxActions;
    videosSettings._reward = std::make_unique<TemporaryBoostReward>(&boost, 600);
  }
  ~BoostWorld() {
    videos.Clear();
    boost.Clear();
  }
};

}  // namespace bw::test
