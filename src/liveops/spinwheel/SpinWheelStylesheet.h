// The wheel's weekday skins: two characters, the wheel's base and ring, a background, and on special days a title
// and a description.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/OrderedMap.h"

namespace bw {

struct SpinWheelStyle : Describable {
  void Describe(Fields& f) override {
    f("_character0ViewKey", _character0ViewKey);
    f("_character1ViewKey", _character1ViewKey);
    f("_baseViewKey", _baseViewKey);
    f("_ringViewKey", _ringViewKey);
    f("_backgroundViewKey", _backgroundViewKey);
    f("_isSpecialDay", _isSpecialDay);
    f("_titleKey", _titleKey);
    f("_descriptionKey", _descriptionKey);
  }
  const std::string& Character0ViewKey() const { return _character0ViewKey; }
  const std::string& Character1ViewKey() const { return _character1ViewKey; }
  const std::string& BaseViewKey() const { return _baseViewKey; }
  const std::string& RingViewKey() const { return _ringViewKey; }
  const std::string& BackgroundViewKey() const { return _backgroundViewKey; }
  bool IsSpecialDay() const { return _isSpecialDay; }
  const std::string& TitleKey() const { return _titleKey; }
  const std::string& DescriptionKey() const { return _descriptionKey; }

  std::string _character0ViewKey, _character1ViewKey, _baseViewKey, _ringViewKey, _backgroundViewKey;
  bool _isSpecialDay = false;
  std::string _titleKey, _descriptionKey;
};

class SpinWheelStylesheet : public Asset {
 public:
  void Describe(Fields& f) override { f("_styles", _styles); }
  // Sunday 0 .. Saturday 6; a weekday without a skin takes the first one authored.
  SpinWheelStyle* GetStyle(int dayOfWeek);
  // Keyed by weekday name, Sunday first.
  OrderedMap<SpinWheelStyle> _styles;
};

}  // namespace bw
