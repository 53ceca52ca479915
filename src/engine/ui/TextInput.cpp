// TextInput: focus, editing by characters, and the shown text with its caret.
#include "engine/ui/TextInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"

namespace bw {

// Edits a UTF-8 string at its end, with no cursor inside the text. Focus lives in the Input
// service; Update reads typed text and keys from it only while this box holds that focus. Edits
// alter _value first, then Changed refreshes the shown text and tells the listeners. Refresh
// decides what is visible, and LateUpdate places the caret object from the laid-out characters.
BW_COMPONENT(TextInput, "TextInput");

namespace {

// UTF-8 bytes after the first of a sequence have the form 10xxxxxx: in C3 A9 the second byte
// matches and the first does not.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length in bytes of the first n characters.
size_t BytesOf(std::string_view text, size_t n) {
  // Stops on a character boundary, or at the end when the text is shorter than n, so resizing to
  // the result can only shorten.
  size_t i = 0;
  for (size_t count = 0; i < text.size() && count < n; ++count) {
    ++i;
    while (i < text.size() && Continuation(static_cast<unsigned char>(text[i]))) ++i;
  }
  return i;
}

constexpr float kCaretBlink = 0.5f;

}  // namespace

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (!Continuation(static_cast<unsigned char>(text[i]))) ++count;
  return count;
}

void TextInput::Describe(Fields& fields) {
  fields.Required("text", _text);
  fields("placeholder", _placeholder);
  fields("caret", _caret);
  fields("multiLine", _multiLine);
  fields("characterLimit", _characterLimit);
  fields("onValueChanged", _onValueChanged);
}

void TextInput::Awake() {
  _text->SetRichText(false);
  Refresh();
}

bool TextInput::Focused() const {
  auto* input = GetEngine().TryService<Input>();
  return input && input->HasTextFocus(*this);
}

void TextInput::Focus() {
  if (Focused() || !GetObject().ActiveInHierarchy()) return;
  GetEngine().Service<Input>().SetTextFocus(this);
  // Restarting the blink shows the caret at once. Refresh comes last because it asks Focused(),
  // which must already see the new focus.
  _caretShown = true;
  _caretClock = 0;
  Refresh();
}

void TextInput::Blur() {
  if (!Focused()) return;
  GetEngine().Service<Input>().SetTextFocus(nullptr);
  Refresh();
}

void TextInput::OnDisable() { Blur(); }

// Update compares this frame number with the current one to tell a press on this box from one
// elsewhere, so the pointer event has to arrive before Update in that frame.
void TextInput::OnPointerDown(PointerEventData&) { _pressedFrame = GetEngine().GetTime().frameCount; }

void TextInput::OnPointerClick(PointerEventData&) { Focus(); }

void TextInput::SetValue(std::string value) {
  if (_characterLimit > 0) value.resize(BytesOf(value, static_cast<size_t>(_characterLimit)));
  if (value == _value) return;
  _value = std::move(value);
  Changed();
}

void TextInput::Update() {
  if (!Focused()) return;
  Input& input = GetEngine().Service<Input>();
  // A press that lands anywhere else lets the keyboard go, as a phone's does.
  for (const Touch& touch : input.Touches()) {
    if (touch.phase == TouchPhase::Began && _pressedFrame != GetEngine().GetTime().frameCount) {
      Blur();
      return;
    }
  }
  // The copy folds a frame's edits into one change; a letter typed and erased in the same frame
  // raises nothing.
  const std::string before = _value;
  if (!input.TypedText().empty()) Insert(input.TypedText());
  if (input.GetKeyDown(Key::Backspace)) Erase();
  if (input.GetKeyDown(Key::Enter) && _multiLine) Insert("\n");
  if (_value != before) {
    Changed();
    if (!Focused()) return;
  }
  _caretClock += GetEngine().GetTime().unscaledDeltaTime;
  if (_caretClock >= kCaretBlink) {
    _caretClock = 0;
    _caretShown = !_caretShown;
    Refresh();
  }
}

void TextInput::Insert(std::string_view typed) {
  std::string add;
  for (char c : typed) {
    // One line takes no breaks; control characters other than the break are never text.
    if (c == '\n' || c == '\r') {
      if (_multiLine && c == '\n') add += c;
      continue;
    }
    // The cast matters where char is signed: bytes of 0x80 and up would be negative there, and
    // accented letters would be dropped.
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') continue;
    add += c;
  }
  if (_characterLimit > 0) {
    // The min keeps the unsigned subtraction from wrapping. With a limit of 10 and 8 characters
    // present, typing 5 adds 2.
    const size_t room = static_cast<size_t>(_characterLimit) - std::min<size_t>(Characters(), _characterLimit);
    add.resize(BytesOf(add, room));
  }
  _value += add;
}

void TextInput::Erase() {
  if (_value.empty()) return;
  // Steps back to the byte that starts the last character: 61 C3 A9 is cut at index 1, leaving 61.
  size_t i = _value.size() - 1;
  while (i > 0 && Continuation(static_cast<unsigned char>(_value[i]))) --i;
  _value.erase(i);
}

void TextInput::Changed() {
  Refresh();
  // A listener may destroy this input; the handle then reads empty and the bound actions, which
  // are members, are not touched.
  Handle<TextInput> self(this);
  OnValueChanged.Raise(_value);
  if (!self) return;
  for (const auto& action : _onValueChanged) action.Invoke();
}

void TextInput::Refresh() {
  const bool focused = Focused();
  if (_placeholder) _placeholder->SetActive(_value.empty() && !focused);
  if (_caret) {
    _caret->SetActive(focused && _caretShown);
    _text->SetText(_value);
  } else {
    // The bar goes into the shown text alone, so Value() and the character limit do not count it.
    _text->SetText(focused && _caretShown ? _value + "|" : _value);
  }
}

// The caret stands after the last laid-out character, or where the first would start.
void TextInput::LateUpdate() {
  if (!_caret || !_caret->ActiveSelf()) return;
  const auto& characters = _text->Characters();
  const auto& lines = _text->Lines();
  glm::vec2 at{0, 0};
  if (!characters.empty() && !lines.empty()) {
    const TextCharacter& last = characters.back();
    const TextLine& line = lines.at(static_cast<size_t>(std::clamp<int>(last.line, 0, lines.size() - 1)));
    const float middle = (line.ascender + line.descender) / 2;
    // A trailing break belongs to the line it ends, so the caret goes one line down, to the left
    // edge. With ascender 8, descender -2 and origin y 50, that is 50 - 10 + 3 = 43.
    if (last.codepoint == '\n') {
      const float height = line.ascender - line.descender;
      at = {_text->GetObject().LocalRect().min.x, last.origin.y - height + middle};
    } else {
      at = {last.origin.x + last.advance, last.origin.y + middle};
    }
  } else {
    const Rect rect = _text->GetObject().LocalRect();
    const float size = _text->ShownFontSize();
    at = {rect.min.x, _multiLine ? rect.max.y - size * 0.6f : 0.f};
  }
  _caret->SetAnchoredPosition(at);
}

}  // namespace bw
