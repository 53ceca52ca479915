// SupportFormScreen: what the question form and the bug-report form share: an e-mail line and a message box
// whose send button wakes once the message holds enough non-blank characters, the sending overlay, and the
// ending: on success the hub closes, then the overlay, then the form; on failure the form keeps its texts.
#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "presentation/screens/PopupScreen.h"
#include "services/support/SendingEmailPanel.h"

namespace bw {

class SupportView;

class SupportFormScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  bool Show() override;
  // Bound to the message box's change only.
  void InputField_OnValueChange(const std::string& value);
  void HideSupportMenu();
  void ShowSupportMenu();
  bool CanSend() const { return _sendButton->Interactable(); }
  TextInput& ContentInputField() const { return *_contentInputField; }
  TextInput& EmailInputField() const { return *_emailInputField; }
  SendingEmailPanel& SendingPanel() const { return *_sendingEmailPanel; }
  // The send's answer: on success the hub closes, then the overlay, then the form; on failure the panel says so.
  void OnSent(bool ok);

 protected:
  // The hub under the form, when there is one.
  virtual SupportView* Hub() const = 0;
  // Shows the sending overlay; the result comes back to OnSent, unless the form is gone by then.
  void StartSending();
  Handle<SupportFormScreen> Self() { return Handle<SupportFormScreen>(this); }

  int _minCharAmount = 10;
  Ref<Button> _sendButton;
  Ref<TextInput> _contentInputField;
  Ref<TextInput> _emailInputField;
  Ref<SendingEmailPanel> _sendingEmailPanel;
  Ref<Object> _closeButton;
};

}  // namespace bw
