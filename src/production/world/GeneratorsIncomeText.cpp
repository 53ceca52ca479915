// The income line follows every recomputation of the cached income, and shows it once at start.
#include "production/world/GeneratorsIncomeText.h"

#include "engine/text/LocalizedText.h"
#include "framework/format/BigNumbersHelper.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

BW_COMPONENT(GeneratorsIncomeText, "GeneratorsIncomeText");

void GeneratorsIncomeText::Describe(Fields& f) {
  f("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
  f("_localize", _localize);
}

void GeneratorsIncomeText::Start() {
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  Show(0);
  if (!module) return;
  if (module->IsInitialized()) {
    Initialize();
    return;
  }
  module->OnInitialize.Subscribe(*this, [this] { Initialize(); });
}

void GeneratorsIncomeText::Initialize() {
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  if (_initialized || !module || !module->Controller()) return;
  _initialized = true;
  module->Controller()->OnIncomePerSecondChange.Subscribe(*this, [this](double income) { Show(income); });
  Show(module->Controller()->CachedIncomePerSecond());
}

void GeneratorsIncomeText::Show(double incomePerSecond) {
  // A young restaurant earns less than a coin a second: its tenths show.
  const char* small = incomePerSecond < 10 ? "F1" : "F0";
  if (_localize) _localize->SetParameter("INCOME", BigNumbersHelper::FormatWithSuffixDecimals(incomePerSecond, small, "F0"));
}

}  // namespace bw
