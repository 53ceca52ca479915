// The runner scene's set-up: once its module list has loaded it takes the playing event game, builds the visit's
// controller, and wires the title, header, pause, road and carrier to it. Without a game to play it returns to the
// restaurant; opened as the first scene it runs the developer's practice.
#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "presentation/input/SwipeInput.h"
#include "seasons/domain/SeasonEventsModule.h"

namespace bw {

class EndlessRunnerSettings;
class EndlessRunnerHeaderView;
class EndlessRunnerGameTitleView;
class EndlessRunnerPauseView;
class IEndlessRunnerHost;

class EndlessRunnerInstaller : public Component {
 public:
  void Describe(Fields& fields) override;
  EndlessRunnerSettings* Settings() const { return _endlessRunnerSettings; }
  IEndlessRunnerHost* Host() const { return _host.get(); }
  bool IsSetUp() const { return _setUp; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Setup();
  void ReturnToRestaurant();
  // The host of the game being played, and its settings; none when nothing is being played.
  std::unique_ptr<IEndlessRunnerHost> FindHost(EndlessRunnerSettings*& settings);
  AssetRef<ModulesManager> _modulesManager;
  AssetRef<MultiManagementModule> _multiManagementModule;
  AssetRef<SeasonEventsModule> _seasonEventsModule;
  // The developer's practice run plays these settings.
  AssetRef<EndlessRunnerSettings> _practiceSettings;
  Ref<SwipeInput> _swipeInput;
  Ref<Object> _road;
  std::vector<Ref<Object>> _carrierPositions;
  Ref<EndlessRunnerHeaderView> _endlessRunnerHeaderView;
  Ref<EndlessRunnerGameTitleView> _endlessRunnerGameTitleView;
  Ref<EndlessRunnerPauseView> _endlessRunnerPauseView;
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;
  std::unique_ptr<IEndlessRunnerHost> _host;
  Subscription _loaded;
  bool _setUp = false;
};

}  // namespace bw
