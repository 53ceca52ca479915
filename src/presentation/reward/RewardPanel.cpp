// Reward panels and icon displays.
#include "presentation/reward/RewardPanel.h"

#include "engine/scene/Object.h"

namespace bw {

// Builds the widgets for one reward: a panel with an amount text, and an icon display that is
// loaded separately and placed inside it. Panel set-up writes the amount and sizes the parts at
// once, then asks for the display, which on arrival is set up and given the panel's current
// enabled or greyed look. The display in turn loads its own sprite. Dispose undoes this from the
// inside out, so each load or instance goes back to the assets helper.
BW_COMPONENT(DefaultRewardIconDisplay, "DefaultRewardIconDisplay");
BW_COMPONENT(RewardIconWithParticlesDisplay, "RewardIconWithParticlesDisplay");
BW_COMPONENT(DefaultRewardPanel, "DefaultRewardPanel");
BW_COMPONENT(ContentPackRewardIconDisplay, "ContentPackRewardIconDisplay");

namespace {
// Anchors at opposite corners with no size delta make the object exactly as large as its parent
// and let it follow the parent's size.
void Fill(Object& object) {
  object.SetAnchors({0, 0}, {1, 1});
  object.SetSizeDelta({0, 0});
}
}  // namespace

void RewardIconDisplay::SetParent(Object& parent) {
  GetObject().SetParent(&parent);
  Fill(GetObject());
  // Scale is set back to 1 so that one left from an earlier place does not carry over into the new
  // slot.
  GetObject().SetLocalScale({1, 1});
}

void RewardPanel::SetParent(Object& parent) {
  GetObject().SetParent(&parent);
  Fill(GetObject());
  // Stretching fixes the size but not the offset, so the position is zeroed as well.
  GetObject().SetAnchoredPosition({0, 0});
  GetObject().SetLocalScale({1, 1});
}

void DefaultRewardIconDisplay::Describe(Fields& fields) { fields("_icon", _icon); }

void DefaultRewardIconDisplay::Setup(IRewardController& reward, IRewardViewModel& viewModel, Object*) {
  if (_icon) {
    // The callback holds a handle to the image rather than this display, and tests it, because the
    // image may be gone when the sprite arrives.
    Handle<Image> icon(_icon.Get());
    // The image stays invisible until its sprite has arrived.
    icon->SetEnabled(false);
    // The operation is kept after the sprite has arrived, since Dispose releases the sprite
    // through it.
    _load = GetEngine().Service<AssetsHelper>().GetObject<Sprite>(*this, viewModel.GetPreviewIconKey(reward),
                                                                  [icon](Sprite* sprite) {
                                                                    // A failed load leaves the image switched off rather
                                                                    // than showing an empty box.
                                                                    if (!icon || !sprite) return;
                                                                    icon->SetSprite(sprite);
                                                                    icon->SetEnabled(true);
                                                                  });
  }
  Fill(GetObject());
}

void DefaultRewardIconDisplay::SetEnabled() {
  if (_icon) _icon->SetGrey(false);
}
void DefaultRewardIconDisplay::SetDisabled() {
  if (_icon) _icon->SetGrey(true);
}

// Clearing the operation makes a second call do nothing, so the sprite is released once.
void DefaultRewardIconDisplay::Dispose() {
  if (!_load) return;
  GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_load);
  _load.reset();
}

void RewardIconWithParticlesDisplay::Describe(Fields& fields) {
  DefaultRewardIconDisplay::Describe(fields);
  fields("_uiParticleSystem", _uiParticleSystem);
  fields("_sizeToParticlesScaleRatio", _sizeToParticlesScaleRatio);
}

// The glow is sized after the base set-up, because that stretches the display and so decides its
// size.
void RewardIconWithParticlesDisplay::Setup(IRewardController& reward, IRewardViewModel& viewModel, Object* slot) {
  DefaultRewardIconDisplay::Setup(reward, viewModel, slot);
  UpdateParticlesSize();
}

void RewardIconWithParticlesDisplay::UpdateParticlesSize() {
  // A ratio of zero switches the scaling off; it would otherwise be a divisor.
  if (!_uiParticleSystem || _sizeToParticlesScaleRatio == 0) return;
  const glm::vec2 size = GetObject().Size();
  // A display of 200 by 150 with the default ratio of 100 scales the glow to 2 by 1.5.
  _uiParticleSystem->GetObject().SetLocalScale(
      {size.x / _sizeToParticlesScaleRatio, size.y / _sizeToParticlesScaleRatio});
}

// A new parent means a new size, so the glow is scaled again.
void RewardIconWithParticlesDisplay::SetParent(Object& parent) {
  DefaultRewardIconDisplay::SetParent(parent);
  UpdateParticlesSize();
}

void RewardIconWithParticlesDisplay::SetEnabled() {
  DefaultRewardIconDisplay::SetEnabled();
  if (_uiParticleSystem) _uiParticleSystem->GetObject().SetActive(true);
}

void RewardIconWithParticlesDisplay::SetDisabled() {
  DefaultRewardIconDisplay::SetDisabled();
  if (_uiParticleSystem) _uiParticleSystem->GetObject().SetActive(false);
}

void DefaultRewardPanel::Describe(Fields& fields) {
  fields("_customElementsRelativeSize", _customElementsRelativeSize);
  fields("_amountTextRelativeSize", _amountTextRelativeSize);
  fields("_iconRelativeSize", _iconRelativeSize);
  fields("_amountText", _amountText);
  fields("_disabledTextColor", _disabledTextColor);
  fields("_creamTextStyle", _creamTextStyle);
  fields("_iconSlot", _iconSlot);
}

void DefaultRewardPanel::Setup(IRewardController& reward, IRewardViewModel& viewModel, Object* slot,
                               std::function<void()> onSetup) {
  // The reward and view model are kept as plain pointers, for rewriting the amount and for the
  // load callback; both must outlive the panel's use of them, up to Dispose.
  _reward = &reward;
  _viewModel = &viewModel;
  WriteNumbers();
  Fill(GetObject());
  if (slot) UpdateElementsSize(*slot);
  auto& helper = GetEngine().Service<AssetsHelper>();
  // Without a slot of its own the panel holds the icon display directly.
  Object* iconSlot = _iconSlot ? _iconSlot.Get() : &GetObject();
  IRewardController* target = &reward;
  IRewardViewModel* model = &viewModel;
  _displayLoad =
      helper.Instantiate<RewardIconDisplay>(*this, viewModel.GetIconDisplayKey(reward), iconSlot,
                                            [this, target, model, iconSlot, onSetup](RewardIconDisplay* display) {
                                              _displayLoad.reset();
                                              // If no display arrives, onSetup is not called, so a
                                              // caller cannot count on it.
                                              if (!display) return;
                                              display->Setup(*target, *model, iconSlot);
                                              _rewardIconDisplay.Reset(display);
                                              if (onSetup) onSetup();
                                              // Tested after onSetup, which may itself enable the
                                              // panel. As _enabled begins false, a panel nobody
                                              // has enabled by now comes up greyed.
                                              if (!_enabled) display->SetDisabled();
                                            });
}

// Heights alone follow the parent; widths stay. For a parent 200 high the defaults give an icon
// slot of 120 and an amount text of 60.
void DefaultRewardPanel::UpdateElementsSize(Object& parent) {
  if (!_customElementsRelativeSize) return;
  const float h = parent.Size().y;
  if (_iconSlot) _iconSlot->SetSizeDelta({_iconSlot->SizeDelta().x, h * _iconRelativeSize});
  if (_amountText)
    _amountText->GetObject().SetSizeDelta({_amountText->GetObject().SizeDelta().x, h * _amountTextRelativeSize});
}

void DefaultRewardPanel::SetEnabled() {
  // The flag is remembered because the icon display may still be loading; the set-up callback
  // reads it on arrival.
  _enabled = true;
  if (_rewardIconDisplay) _rewardIconDisplay->SetEnabled();
  if (_amountText) _amountText->SetColor(Color{1, 1, 1, 1});
}

void DefaultRewardPanel::SetDisabled() {
  _enabled = false;
  if (_rewardIconDisplay) _rewardIconDisplay->SetDisabled();
  if (_amountText) _amountText->SetColor(_disabledTextColor);
}

void DefaultRewardPanel::UseCreamLook() {
  if (_amountText) _amountText->SetStyle(_creamTextStyle);
}

void DefaultRewardPanel::SetParent(Object& parent) {
  RewardPanel::SetParent(parent);
  // Sizes are shares of the parent's height, so they are worked out anew for each parent.
  UpdateElementsSize(parent);
}

void DefaultRewardPanel::WriteNumbers() {
  // Does nothing before Setup or after Dispose, when there is no reward to read the amount from.
  if (_amountText && _reward && _viewModel) _amountText->SetText(_viewModel->GetFormattedAmountText(*_reward));
}

// Runs again from OnDestroy; by then the fields are cleared, so a panel already disposed has
// nothing left to release.
void DefaultRewardPanel::Dispose() {
  _reward = nullptr;
  _viewModel = nullptr;
  if (_displayLoad && !_displayLoad->Completed()) _displayLoad->Cancel();
  _displayLoad.reset();
  if (RewardIconDisplay* display = _rewardIconDisplay.Get()) {
    // The display gives back its sprite before its instance is released, while it still exists to
    // do so.
    display->Dispose();
    GetEngine().Service<AssetsHelper>().ReleaseInstance(&display->GetObject());
  }
  _rewardIconDisplay.Reset();
}

}  // namespace bw
