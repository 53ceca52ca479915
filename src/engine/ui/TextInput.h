// TextInput: an editable text box on one line or several. A tap focuses it (a tap elsewhere lets go), typed
// UTF-8 text and backspace edit it, and every change raises OnValueChanged and runs the actions content bound.
// Lengths are counted in characters, never bytes, so a limit never splits a letter.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/content/ActionRef.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
#include "engine/text/Text.h"

namespace bw {

// Characters (codepoints) of a UTF-8 text: every byte that does not continue a sequence starts one.
size_t CharacterCount(std::string_view text);

class TextInput : public Component, public IPointerDownHandler, public IPointerClickHandler {
 public:
  void Describe(Fields& fields) override;

  const std::string& Value() const { return _value; }
  // Replaces the text (cut to the limit); raises the change when it differs.
  void SetValue(std::string value);
  size_t Characters() const { return CharacterCount(_value); }
  bool MultiLine() const { return _multiLine; }
  bool Focused() const;
  void Focus();
  void Blur();

  Event<const std::string&> OnValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Insert(std::string_view typed);
  void Erase();
  void Changed();
  void Refresh();

  Ref<Text> _text;
  Ref<Object> _placeholder;
  // A mark that blinks after the last character while focused; without one a bar is typed after the text.
  Ref<Object> _caret;
  bool _multiLine = false;
  int _characterLimit = 0;  // 0: no limit
  std::vector<ActionRef> _onValueChanged;
  std::string _value;
  uint64_t _pressedFrame = UINT64_MAX;
  bool _caretShown = false;
  float _caretClock = 0;
};

}  // namespace bw
