// The running games' number cultures, the last started one read by the formatter.
#include "framework/format/NumberCulture.h"

#include <algorithm>
#include <vector>

#include "engine/text/Localization.h"

namespace bw {

namespace {
std::vector<const NumberCulture*>& Cultures() {
  static std::vector<const NumberCulture*> cultures;
  return cultures;
}
}  // namespace

NumberCulture::NumberCulture(Engine& engine) {
  if (auto* terms = engine.TryService<Localization>()) {
    Follow(*terms);
    terms->OnLanguageChanged.Subscribe(*this, [this, terms](const std::string&) {
      const std::string before = _decimalSeparator;
      Follow(*terms);
      if (_decimalSeparator != before) OnChanged.Raise();
    });
  }
  Cultures().push_back(this);
}

NumberCulture::~NumberCulture() {
  EndLife();
  std::erase(Cultures(), this);
}

std::string_view NumberCulture::DecimalSeparator() {
  return Cultures().empty() ? std::string_view(".") : std::string_view(Cultures().back()->_decimalSeparator);
}

void NumberCulture::Follow(const Localization& terms) {
  // Terms without the separator (a bare test's few) keep the point.
  const std::optional<std::string> separator = terms.Find(kDecimalSeparatorTerm);
  _decimalSeparator.assign(separator && !separator->empty() ? *separator : std::string_view("."));
}

}  // namespace bw
