// Reward panels and icon displays: the widgets that draw one reward in a list (the daily calendar, the season
// track, the wheel, the chest), each with an available and a greyed look.
#pragma once
#include <functional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Text.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/format/INumberTexts.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class RewardIconDisplay : public UiBehaviour {
 public:
  virtual void Setup(IRewardController& reward, IRewardViewModel& viewModel, Object* slot) = 0;
  virtual void SetEnabled() = 0;
  virtual void SetDisabled() = 0;
  virtual void Dispose() = 0;
  virtual void SetParent(Object& parent);
};

class DefaultRewardIconDisplay : public RewardIconDisplay {
 public:
  void Describe(Fields& fields) override;
  void Setup(IRewardController& reward, IRewardViewModel& viewModel, Object* slot) override;
  // The greyed look: the image's grey mode stands in for a disabled material.
  void SetEnabled() override;
  void SetDisabled() override;
  void Dispose() override;

 protected:
  Ref<Image> _icon;
  OperationPtr _load;
};

// The icon with a particle glow behind it, the glow scaled to the display's size and shown only while enabled.
class RewardIconWithParticlesDisplay : public DefaultRewardIconDisplay {
 public:
  void Describe(Fields& fields) override;
  void Setup(IRewardController& reward, IRewardViewModel& viewModel, Object* slot) override;
  void SetEnabled() override;
  void SetDisabled() override;
  void SetParent(Object& parent) override;
  // The glow's scale: the display's width and height over the ratio.
  void UpdateParticlesSize();

 private:
  Ref<ParticleSystem> _uiParticleSystem;
  float _sizeToParticlesScaleRatio = 100;
};

// A fixed picture, such as a chest of a content pack: set-up changes nothing; the greyed look covers every
// graphic listed.
class ContentPackRewardIconDisplay : public RewardIconDisplay {
 public:
  void Describe(Fields& fields) override { fields("_graphics", _graphics); }
  void Setup(IRewardController&, IRewardViewModel&, Object*) override {}
  void SetEnabled() override { SetGrey(false); }
  void SetDisabled() override { SetGrey(true); }
  void Dispose() override {}

 private:
  void SetGrey(bool grey) {
    for (auto& graphic : _graphics)
      if (graphic) graphic->SetGrey(grey);
  }
  std::vector<Ref<Image>> _graphics;
};

class RewardPanel : public UiBehaviour {
 public:
  virtual void Setup(IRewardController& reward, IRewardViewModel& viewModel, Object* slot,
                     std::function<void()> onSetup) = 0;
  virtual void Dispose() = 0;
  virtual void SetEnabled() = 0;
  virtual void SetDisabled() = 0;
  virtual void SetParent(Object& parent);
  // Asked by what places it on a cream panel, where every word is plain ink; the default look is for colour.
  virtual void UseCreamLook() {}
};

class DefaultRewardPanel : public RewardPanel, public INumberTexts {
 public:
  void Describe(Fields& fields) override;
  void Setup(IRewardController& reward, IRewardViewModel& viewModel, Object* slot,
             std::function<void()> onSetup) override;
  void UpdateElementsSize(Object& parent);
  void SetEnabled() override;
  void SetDisabled() override;
  void SetParent(Object& parent) override;
  void UseCreamLook() override;
  // Cancels a display still on its way, releases only the one that arrived, and forgets it.
  void Dispose() override;
  // The amount again, in the decimals of now.
  void WriteNumbers() override;
  RewardIconDisplay* Icon() const { return _rewardIconDisplay.Get(); }

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  bool _customElementsRelativeSize = false;
  float _amountTextRelativeSize = 0.3f, _iconRelativeSize = 0.6f;
  Ref<Text> _amountText;
  Color _disabledTextColor{0.6f, 0.6f, 0.6f, 1};
  std::string _creamTextStyle = "Body";
  Ref<Object> _iconSlot;
  Handle<RewardIconDisplay> _rewardIconDisplay;
  OperationPtr _displayLoad;
  // What the amount was written from, until the panel is disposed.
  IRewardController* _reward = nullptr;
  IRewardViewModel* _viewModel = nullptr;
  bool _enabled = false;
};

}  // namespace bw
