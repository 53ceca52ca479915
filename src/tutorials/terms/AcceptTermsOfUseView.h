// The terms-of-use popup: asked once per device, closed only by accepting, which is a first-time-flow step; its
// scene-side view waits for the module list and an optional condition before it opens it.
#pragma once
#include <memory>

#include "engine/assets/Asset.h"
#include "framework/gamestate/GameStateModule.h"
#include "framework/modules/Condition.h"
#include "framework/modules/ModulesManager.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"

namespace bw {

class AcceptTermsOfUseView;

class AcceptTermsOfUseScreen : public PopupScreen {
 public:
  static constexpr const char* PreferenceKey = "AcceptTermsOfUse";

  void Describe(Fields& f) override;
  void Setup(AcceptTermsOfUseView& context) { _context.Reset(&context); }
  void Accept();
  // The only way out is the accept button.
  bool Back() override { return false; }
  Event<> OnAccept;

 protected:
  void Awake() override;

 private:
  // Pops in once the panel has opened, so a tap during the opening reaches nothing.
  Ref<Object> _acceptButton;
  Handle<AcceptTermsOfUseView> _context;
};

class AcceptTermsOfUseView : public View<AcceptTermsOfUseScreen> {
 public:
  void Describe(Fields& f) override;
  void Show();
  void HideStart() override;
  GameStateModule* GetGameStateModule() const { return _gameStateModule.Get(); }
  void SetParts(GameStateModule* gameState, ModulesManager* modules, std::unique_ptr<ICondition> showCondition) {
    _gameStateModule.Set(gameState);
    _modulesManager.Set(modules);
    _showCondition = std::move(showCondition);
  }
  // Waiting for the show condition.
  bool Waiting() const { return _conditionController != nullptr; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void InitializeScreen(AcceptTermsOfUseScreen& screen) override;

 private:
  void Initialize();
  void ReleaseCondition();

  AssetRef<GameStateModule> _gameStateModule;
  AssetRef<ModulesManager> _modulesManager;
  std::unique_ptr<ICondition> _showCondition;
  std::unique_ptr<IConditionController> _conditionController;
  Subscription _loadComplete, _conditionComplete;
};

}  // namespace bw
