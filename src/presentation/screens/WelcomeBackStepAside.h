// Keeps a popup out of sight while the welcome-back screen is on top of the screen stack and brings it back as it
// was once that screen has gone: the returning player sees their earnings first.
#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "presentation/screens/ViewManager.h"

namespace bw {

class WelcomeBackStepAside {
 public:
  // screen gives the popup's current screen object, or none.
  void Watch(Component& owner, std::function<Object*()> screen) {
    _screen = std::move(screen);
    auto& screens = owner.GetEngine().Service<ViewManager>();
    _screens = screens.OnScreenAfterChange.Subscribe(owner, [this](ViewManager::EScreen type) { Change(type); });
    Change(screens.CurrentScreenType());
  }
  // A screen made while the welcome-back screen is up starts out of sight.
  void Apply(Object& screen) const {
    if (_aside) screen.SetActive(false);
  }
  bool Aside() const { return _aside; }

 private:
  void Change(ViewManager::EScreen type) {
    const bool aside = type == ViewManager::EScreen::OfflineReward;
    if (aside == _aside) return;
    _aside = aside;
    if (Object* screen = _screen ? _screen() : nullptr) screen->SetActive(!aside);
  }
  std::function<Object*()> _screen;
  bool _aside = false;
  Subscription _screens;
};

}  // namespace bw
