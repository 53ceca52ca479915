// ScreenBehaviour: the contract of every popup's content; its view (the scene-side opener) hears when the
// screen starts and ends hiding.
#pragma once
#include "engine/core/Event.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

// What a screen tells its view.
class IScreenContext {
 public:
  virtual ~IScreenContext() = default;
  virtual void HideStart() = 0;
  virtual void HideEnd() = 0;
};

class ScreenBehaviour : public SerializedUiBehaviour {
 public:
  // Shown or showing.
  virtual bool IsVisible() const = 0;
  // Starts showing; false when already visible.
  virtual bool Show() = 0;
  // Starts hiding; nothing when not visible.
  virtual void Hide() = 0;
  // The back key; a screen that must not be closed by it answers false.
  virtual bool Back() {
    Hide();
    return true;
  }
  // Raised when the screen starts to show, and when it has finished hiding.
  Event<> OnShow;
  Event<> OnHide;

  // Set when the show animation has ended, cleared when hiding starts; only then does the back key act.
  bool IsFullyVisible() const { return _isFullyVisible; }
  void SetFullyVisible(bool value) { _isFullyVisible = value; }

  void SetContext(Component& view, IScreenContext& context) {
    _contextOwner.Reset(&view);
    _context = &context;
  }

 protected:
  // The view, while it lives.
  IScreenContext* Context() const { return _contextOwner ? _context : nullptr; }
  void ContextHideStart() {
    if (auto* context = Context()) context->HideStart();
  }
  void ContextHideEnd() {
    if (auto* context = Context()) context->HideEnd();
  }

 private:
  bool _isFullyVisible = false;
  Handle<Component> _contextOwner;
  IScreenContext* _context = nullptr;
};

}  // namespace bw
