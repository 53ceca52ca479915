// The typing ellipsis, the growing panel and the link opener.
#include "presentation/textutils/TextVisibleCharacters.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "framework/context/FrameworkContext.h"
#include "platform/LinkOpener.h"
#include "presentation/input/PointerInputController.h"

namespace bw {

// Three components that work on a label. TextVisibleCharacters counts a hidden tail down to zero
// and wraps round, with one timer that is stopped on disable and restarted on enable.
// TextAutoSizePanel resizes when Refresh is called, directly or as an action. OpenHyperlinks joins
// the late update list in Start, leaves it in OnDestroy, and hands a link found under a released
// touch to LinkOpenerService.
BW_COMPONENT(TextVisibleCharacters, "TextVisibleCharacters");
BW_COMPONENT(TextAutoSizePanel, "TextAutoSizePanel");
BW_COMPONENT(OpenHyperlinks, "OpenHyperlinks");

Text* TextVisibleCharacters::Label() {
  if (!_text) _text.Reset(GetObject().GetComponent<Text>());
  return _text.Get();
}

void TextVisibleCharacters::ShowCount() {
  if (Text* text = Label()) text->SetMaxVisibleCharacters(std::max(0, text->CharacterCount() - _currentHide));
}

void TextVisibleCharacters::OnEnable() {
  _timer.Stop();
  // The pending delay and the repeating timer that follows it share _timer, so one Stop ends
  // whichever is running.
  _timer = GetEngine().Service<Routines>().Delay(GetObject(), 0.05, [this] {
    _currentHide = _hiddenLength;
    ShowCount();
    _timer = GetEngine().Service<Routines>().Every(GetObject(), _period, [this] {
      // With ten characters and three hidden, the visible count runs 7, 8, 9, 10, then 7 again.
      _currentHide = _currentHide > 0 ? _currentHide - 1 : _hiddenLength;
      ShowCount();
    });
  });
}

void TextAutoSizePanel::Refresh() {
  const float width = _text->PreferredSize().x + _extraSize;
  GetObject().SetSizeDelta({width, GetObject().SizeDelta().y});
}

void LinkOpenerService::Open(const std::string& url) { _opener.Open(url); }

std::string OpenHyperlinks::Name() const { return GetObject().Name() + ".OpenHyperlinks"; }

void OpenHyperlinks::Start() { LateUpdateManager::Join(GetEngine(), *this); }

void OpenHyperlinks::OnDestroy() { LeaveList(); }

void OpenHyperlinks::OnLateUpdate() {
  auto* pointer = PointerInputController::Instance(GetEngine());
  if (!pointer || !pointer->TouchedUp()) return;
  glm::vec3 screen;
  // Only where the touch ended counts, so a drag that ends on a link opens it.
  if (!pointer->GetTouchScreenPosition(screen)) return;
  Camera* camera = Camera::Main(GetEngine());
  if (!camera) return;
  const std::string link = _text->LinkAt(camera->ScreenToWorld({screen.x, screen.y}));
  if (link.empty()) return;
  // Without an opener service the tap does nothing.
  if (auto* opener = GetEngine().TryService<LinkOpenerService>()) opener->Open(link);
}

}  // namespace bw
