// View: the scene-side opener of one popup. It instantiates the screen from its address when first needed,
// pushes it on the screen stack with its type, holds the world camera while it is open, and releases the
// instance at the end of every hide. Written once for every popup of the game.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Object.h"
#include "framework/assets/AssetsHelper.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "presentation/screens/ScreenBehaviour.h"
#include "presentation/screens/ViewManager.h"

namespace bw {

template <class T>
class View : public SerializedUiBehaviour, public IScreenContext {
 public:
  void Describe(Fields& fields) override {
    fields("_assetKey", _assetKey);
    fields.Required("_cameraDrag", _cameraDrag);
  }

  virtual std::string AssetKey() const { return _assetKey; }
  void SetAssetKey(std::string key) { _assetKey = std::move(key); }
  virtual Object* ScreenContainer() const { return &GetObject(); }
  bool IsVisible() const { return _screen && _screen->IsVisible(); }
  T* Screen() const { return _screen.Get(); }
  bool HasScreen() const { return _screen.Get() != nullptr; }
  VerticalDraggableCamera* CameraDrag() const { return _cameraDrag.Get(); }
  void SetCameraDrag(VerticalDraggableCamera* camera) { _cameraDrag.Set(camera); }

  // Runs the callback once a live screen that is not hiding exists: at once, or when a new instance arrives.
  // A request during a hide waits for its end, so a released screen is never shown or stacked.
  void ExecuteWhenScreenIsCreate(std::function<void()> callback) {
    if (_screen && !_hiding) {
      callback();
      return;
    }
    _onScreenInstantiate.push_back(std::move(callback));
    if (!_screen) Spawn();
  }

  // The view's own show and hide notices; they outlive every screen instance.
  Event<> OnShow;
  Event<> OnHide;

  void HideStart() override {
    _hiding = true;
    if (_screen) GetEngine().Service<ViewManager>().Remove(*_screen);
  }
  void HideEnd() override {
    ReleaseCamera();
    ReleaseScreen();
    if (_sendHideEnd) GetEngine().Service<ViewManager>().SendCurrentScreenHideEnd();
    if (!_onScreenInstantiate.empty()) Spawn();
  }

 protected:
  virtual void InitializeScreen(T& screen) {
    screen.SetContext(*this, *this);
    screen.OnShow.Subscribe(*this, [this] { OnShow.Raise(); });
    screen.OnHide.Subscribe(*this, [this] { OnHide.Raise(); });
  }
  // The screen has shown: it joins the stack and, unless told otherwise, this view holds the camera.
  void OnScreenShown(ViewManager::EScreen type, bool lockCamera = true) {
    if (!_screen) return;
    if (lockCamera) HoldCamera();
    GetEngine().Service<ViewManager>().Add(*_screen, type);
  }
  void HoldCamera() {
    _cameraDrag->AddPopupLock(this);
    _heldCamera.Reset(_cameraDrag.Get());
  }
  void ReleaseCamera() {
    if (_heldCamera) _heldCamera->RemovePopupLock(this);
    _heldCamera.Reset();
  }
  void ReleaseScreen() {
    if (T* screen = _screen.Get()) {
      GetEngine().template Service<AssetsHelper>().ReleaseInstance(&screen->GetObject());
    }
    _screen.Reset();
    _hiding = false;
  }
  void OnDestroy() override {
    _spawning = false;
    ReleaseCamera();
  }
  // The reward and ad-request popups end their hides without the notice.
  void SetSendHideEnd(bool send) { _sendHideEnd = send; }

  std::string _assetKey;
  Ref<VerticalDraggableCamera> _cameraDrag;

 private:
  void Spawn() {
    if (_spawning) return;
    _spawning = true;
    auto arrived = [this](T* screen) {
      _spawning = false;
      if (!screen) return;
      _screen.Reset(screen);
      _hiding = false;
      InitializeScreen(*screen);
      auto queued = std::move(_onScreenInstantiate);
      _onScreenInstantiate.clear();
      for (auto& callback : queued) {
        // A callback may have started a hide; the rest wait for the next instance.
        if (!_screen || _hiding) {
          _onScreenInstantiate.push_back(std::move(callback));
          continue;
        }
        callback();
      }
    };
    GetEngine().template Service<AssetsHelper>().template Instantiate<T>(*this, AssetKey(), ScreenContainer(), arrived);
  }

  Handle<T> _screen;
  bool _spawning = false;
  bool _hiding = false;
  bool _sendHideEnd = true;
  std::vector<std::function<void()>> _onScreenInstantiate;
  Handle<VerticalDraggableCamera> _heldCamera;
};

}  // namespace bw
