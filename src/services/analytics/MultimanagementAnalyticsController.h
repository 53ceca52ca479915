// MultimanagementAnalyticsController: the next restaurant becoming affordable, and each restaurant bought.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "framework/gamestate/GameStateModule.h"
#include "framework/locations/MultiManagementModule.h"
#include "services/analytics/AnalyticsManager.h"

namespace bw {

// Sends analytics for buying restaurants and for the next one becoming available, using handles
// held for the life of the component. Two handles wait for modules to initialize, and their
// callbacks fill the other two. The three references are filled through Describe, and Start uses
// them without checking.
class MultimanagementAnalyticsController : public Component {
 public:
  static constexpr const char* LevelAvailable = "level_available";
  static constexpr const char* LevelUp = "level_up";
  // The SDK's standard level parameter.
  static constexpr const char* kLevelParameter = "level";

  void Describe(Fields& f) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<AnalyticsManager> _analyticsManager;
  AssetRef<GameStateModule> _gameStateModule;
  AssetRef<MultiManagementModule> _multiManagementModule;
  Subscription _locationsInitialized, _gameStateInitialized, _buy, _available;
};

}  // namespace bw
