// The screen stack.
#include "presentation/screens/ViewManager.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "framework/format/INumberTexts.h"
#include "framework/format/NumberCulture.h"
#include "presentation/screens/ScreenBehaviour.h"

namespace bw {

// Tracks the open screens, oldest first, in two lists that share an index, one of handles and one
// of types, and keeps the current type apart from them. A view adds its screen once shown and
// removes it when the hide starts, and a change of type is announced before and after it happens.
// Screens destroyed without a removal are skipped on reading and pruned at the next add, remove or
// scene unload.
ViewManager::ViewManager(Engine& engine) {
  // The lists die with the scene that held the screens; the current type stays.
  engine.OnSceneUnloaded.Subscribe(*this, [this](Scene&) { Prune(); });
  // What an open screen wrote follows a change of the language's decimals, as the HUD does.
  engine.Service<NumberCulture>().OnChanged.Subscribe(*this, [this] {
    for (ScreenBehaviour* screen : CurrentScreens()) {
      std::vector<INumberTexts*> parts;
      screen->GetObject().GetComponentsInChildren(parts);
      for (INumberTexts* part : parts) part->WriteNumbers();
    }
  });
}

std::vector<ScreenBehaviour*> ViewManager::CurrentScreens() const {
  std::vector<ScreenBehaviour*> screens;
  for (auto& screen : _currentScreens)
    if (auto* live = screen.Get(); live && !live->GetObject().IsDestroying()) screens.push_back(live);
  return screens;
}

std::vector<ViewManager::EScreen> ViewManager::CurrentScreenTypes() const {
  std::vector<EScreen> types;
  for (size_t i = 0; i < _currentScreens.size(); ++i)
    if (auto* live = _currentScreens[i].Get(); live && !live->GetObject().IsDestroying())
      types.push_back(_currentScreenTypes[i]);
  return types;
}

ScreenBehaviour* ViewManager::CurrentScreen() const {
  auto screens = CurrentScreens();
  return screens.empty() ? nullptr : screens.back();
}

// The type changes last, so handlers of the change already find the new screen listed.
void ViewManager::Add(ScreenBehaviour& screen, EScreen type) {
  Prune();
  _currentScreens.emplace_back(&screen);
  _currentScreenTypes.push_back(type);
  SetCurrentScreenType(type);
}

// Handlers of the type change still find the leaving screen listed, as it is erased only
// afterwards. For a screen that is not listed, the current type stays as it is.
void ViewManager::Remove(ScreenBehaviour& screen) {
  Prune();
  for (size_t i = 0; i < _currentScreens.size(); ++i) {
    if (_currentScreens[i].Get() != &screen) continue;
    // The entry below the removed one becomes current, even when others stay above it.
    SetCurrentScreenType(i > 0 ? _currentScreenTypes[i - 1] : EScreen::Gameplay);
    // A handler of the change may have changed the lists; find the entry again.
    for (size_t j = 0; j < _currentScreens.size(); ++j) {
      if (_currentScreens[j].Get() == &screen) {
        _currentScreens.erase(_currentScreens.begin() + static_cast<long>(j));
        _currentScreenTypes.erase(_currentScreenTypes.begin() + static_cast<long>(j));
        break;
      }
    }
    return;
  }
}

// Forgets the screens without hiding them; HideAll is the one that closes them.
void ViewManager::RemoveAll() {
  _currentScreens.clear();
  _currentScreenTypes.clear();
  SetCurrentScreenType(EScreen::Gameplay);
}

// Hides from the newest down and stops short of the given screen: with A, B and C open,
// HideUntil(A) hides C, then B. Null, or a screen that is not listed, hides them all. It walks a
// copy because a hide can remove its entry from the lists.
void ViewManager::HideUntil(ScreenBehaviour* screen) {
  auto screens = CurrentScreens();
  for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
    if (*it == screen) break;
    Handle<ScreenBehaviour> live(*it);
    if (live) live->Hide();
  }
}

void ViewManager::HideUntil(ScreenBehaviour* screen, EScreen type) {
  HideUntil(screen);
  // Set after the hides, since each removal along the way makes the type of the entry below
  // current.
  SetCurrentScreenType(type);
}

void ViewManager::HideAll() {
  HideUntil(nullptr);
  SetCurrentScreenType(EScreen::Gameplay);
}

void ViewManager::SetCurrentScreenType(EScreen type) {
  if (type == _currentScreen) return;
  OnScreenBeforeChange.Raise(type);
  _currentScreen = type;
  OnScreenAfterChange.Raise(type);
}

void ViewManager::Prune() {
  // Runs backwards so that an erase shifts only entries already checked.
  for (size_t i = _currentScreens.size(); i-- > 0;) {
    auto* live = _currentScreens[i].Get();
    if (live && !live->GetObject().IsDestroying()) continue;
    _currentScreens.erase(_currentScreens.begin() + static_cast<long>(i));
    _currentScreenTypes.erase(_currentScreenTypes.begin() + static_cast<long>(i));
  }
}

bool ViewManager::AutomaticPopupsMayOpen() const {
  if (!CurrentScreens().empty()) return false;
  return std::none_of(_automaticPopupHolders.begin(), _automaticPopupHolders.end(),
                      [](const auto& holder) { return WatchAlive(holder.second); });
}

void ViewManager::HoldAutomaticPopups(const Owner& holder, bool hold) {
  // The holder's earlier entry goes first, so holding twice counts once and a single release ends
  // it.
  std::erase_if(_automaticPopupHolders,
                [&](const auto& held) { return held.first == &holder || !WatchAlive(held.second); });
  if (hold) return _automaticPopupHolders.emplace_back(&holder, holder.Watch()), void();
  // A release that leaves nothing open or holding sends the notice that View sends after a hide,
  // even if this holder held nothing.
  if (AutomaticPopupsMayOpen()) SendCurrentScreenHideEnd();
}

}  // namespace bw
