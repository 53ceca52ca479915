// An authoring aid: sums an equation over a range of levels, as a plain number and as its big-number text.
#pragma once
#include <fmt/format.h>

#include "engine/scene/Component.h"
#include "framework/format/BigNumbersHelper.h"
#include "primitives/holders/Blocks.h"

namespace bw {

class SummatoryCalculator : public Component {
 public:
  void Describe(Fields& f) override {
    f("_equation", _equation);
    f("_from", _from);
    f("_to", _to);
    f("_useVars", _useVars);
    f("_varIndex", _varIndex);
    f("_vars", _vars);
    f.Action("Calc", [this] { Log::Notice("SummatoryCalculator", Calc()); });
  }
  // With `_useVars`, level i goes into `_vars[_varIndex]` and the whole array is passed.
  std::string Calc() {
    double sum = 0;
    for (int i = _from; _equation && i <= _to; ++i) {
      if (_useVars) {
        _vars.at(static_cast<size_t>(_varIndex)) = i;
        sum += _equation->Calc(_vars);
      } else {
        sum += _equation->Calc({static_cast<double>(i)});
      }
    }
    return fmt::format("{} ({})", sum, BigNumbersHelper::FormatWithSuffix(sum, false));
  }
  std::unique_ptr<IEquation> _equation;
  int32_t _from = 0;
  int32_t _to = 0;
  bool _useVars = false;
  int32_t _varIndex = 0;
  std::vector<double> _vars;
};

}  // namespace bw
