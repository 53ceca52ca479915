// SendingEmailPanel: what covers a support form while its report is on its way, and the failure panel with its
// confirm button that replaces it when the send fails. The overlay stays from the one to the other.
#pragma once
#include <functional>

#include "engine/assets/Asset.h"
#include "engine/render/Graphic.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class SendingEmailPanel : public SerializedUiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Show();
  void ShowRequestFail();
  // Shrinks the sending panel away; onComplete runs at its end, and never when it was not up.
  void Hide(std::function<void()> onComplete = {});
  void HideRequestFail();
  bool IsLoadingVisible() const { return _isLoadingVisible; }
  bool IsFailVisible() const { return _isFailVisible; }

 protected:
  void Awake() override;

 private:
  Ref<Object> _sendingMailPanel;
  Ref<Graphic> _overlayImage;
  Ref<Object> _sendMailFailPanel;
  Ref<Object> _contentPanel;
  Ref<Object> _confirmButton;
  bool _isLoadingVisible = false;
  bool _isFailVisible = false;
};

}  // namespace bw
