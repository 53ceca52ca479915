// FtueAnalyticsController: each registered first-time-flow step as "ftue_landmark", with the tutorial's begin
// at the first step and its completion (also to attribution) at the last.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "framework/gamestate/GameStateModule.h"
#include "services/analytics/AnalyticsManager.h"

namespace bw {

class FtueAnalyticsController : public Component {
 public:
  static constexpr const char* FTUE_EVENT = "ftue_landmark";
  static constexpr const char* FTUE_STEP_PARAM = "step_number";
  // The SDKs' standard names.
  static constexpr const char* kTutorialBegin = "tutorial_begin";
  static constexpr const char* kTutorialComplete = "tutorial_complete";
  static constexpr const char* kSocialTutorialCompletion = "tutorial_completion";

  void Describe(Fields& f) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void OnStep(EFirstTimeFlowStep step);

  Ref<AnalyticsManager> _analyticsManager;
  Ref<AttributionManager> _attributionManager;
  AssetRef<GameStateModule> _gameStateModule;
  Subscription _setup, _step;
};

}  // namespace bw
