// OfflineIncomeDisplay: the HUD label of what the restaurant earns per second while the game is closed, with a
// badge ("x2") whenever a global income multiplier or an improved offline multiplier raises that rate.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/text/Text.h"
#include "framework/behaviours/Behaviours.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

class OfflineIncomeDisplay : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void SetParts(MergeableGeneratorsModule* module, Text* text, Text* multiplierText, Object* boostEffectPanel) {
    _mergeableGeneratorsModule.Set(module);
    _text.Set(text);
    _multiplierText.Set(multiplierText);
    _boostEffectPanel.Set(boostEffectPanel);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Setup();
  void ShowIncome(double incomePerSecond);
  void RefreshBadge();
  float BaseOfflineMultiplier() const;

  Ref<Text> _text;
  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  Ref<Text> _multiplierText;
  Ref<Object> _boostEffectPanel;
  Subscription _initialize, _income, _global, _offline, _culture;
};

}  // namespace bw
