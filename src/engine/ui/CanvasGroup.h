// CanvasGroup: alpha, interaction and ray casts for an object and everything under it.
#pragma once
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace bw {

class CanvasGroup : public Component, public IRaycastFilter {
 public:
  void Describe(Fields& fields) override {
    fields("alpha", _alpha);
    fields("interactable", _interactable);
    fields("blocksRaycasts", _blocksRaycasts);
  }
  // The alpha lives on the object, so fading the object's group alpha and this read the same value.
  float Alpha() const;
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  IRaycastFilter* AsRaycastFilter() final { return this; }
  bool BlocksRaycasts() const override { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

 private:
  void Awake() override;
  void OnEnable() override { Apply(); }
  void OnDisable() override;
  void Apply();
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

}  // namespace bw
