// One choice of the language popup: its on face while its language is the current one, else the off face that
// chooses it.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class LanguageScreen;

class LanguageButton : public SerializedUiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(LanguageScreen& screen);
  void Set(const std::string& language);
  void SetLanguage();
  const std::string& Language() const { return _language; }

 private:
  // As the terms name it, exactly.
  std::string _language;
  Ref<Object> _onButton, _offButton;
  Handle<LanguageScreen> _screen;
};

}  // namespace bw
