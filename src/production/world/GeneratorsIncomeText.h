// The HUD line under the coin counter with what the restaurant earns per second, kept to the production
// controller's cached income.
#pragma once
#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class LocalizedText;
class MergeableGeneratorsModule;

class GeneratorsIncomeText : public Component {
 public:
  void Describe(Fields& f) override;
  void Show(double incomePerSecond);

 protected:
  void Start() override;

 private:
  void Initialize();

  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  Ref<LocalizedText> _localize;
  bool _initialized = false;
};

}  // namespace bw
