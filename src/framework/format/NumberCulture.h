// NumberCulture: how the number texts a player reads write their decimals, which is the chosen language's way (its
// "Number_DecimalSeparator" term) while a game runs. What is stored or read back never passes here: saves,
// preferences and content keep the point whatever the language.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Owner.h"
#include "engine/scene/Engine.h"

namespace bw {

class Localization;

class NumberCulture : public EngineService, public Owner {
 public:
  static constexpr bool kMadeOnFirstUse = true;
  static constexpr const char* kDecimalSeparatorTerm = "Number_DecimalSeparator";

  explicit NumberCulture(Engine& engine);
  ~NumberCulture() override;
  NumberCulture(const NumberCulture&) = delete;
  NumberCulture& operator=(const NumberCulture&) = delete;

  // The separator of the game that started last and still runs, or a point where none runs (tools, bare tests).
  static std::string_view DecimalSeparator();
  // Raised within a language change that changes the separator, once the formatter writes the new one: a view that
  // wrote a number once writes it again.
  Event<> OnChanged;

 private:
  void Follow(const Localization& terms);

  std::string _decimalSeparator = ".";
};

}  // namespace bw
