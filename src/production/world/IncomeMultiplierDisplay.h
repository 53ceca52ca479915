// The restaurant's global income multiplier ("x2") with its boost effect, shown only while it is not 1.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class Text;
class MergeableGeneratorsModule;

class IncomeMultiplierDisplay : public Component {
 public:
  void Describe(Fields& f) override;
  void SetParts(MergeableGeneratorsModule* module, Text* text, Object* boostEffect);
  void Refresh();

 protected:
  void OnEnable() override;

 private:
  void Setup();

  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  Ref<Text> _multiplierText;
  Ref<Object> _boostEffectPanel;
  bool _started = false, _setUp = false;
  Subscription _initialize;
};

}  // namespace bw
