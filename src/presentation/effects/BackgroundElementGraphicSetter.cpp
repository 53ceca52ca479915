// A restaurant's own picture for a background element.
#include "presentation/effects/BackgroundElementGraphicSetter.h"

namespace bw {

BW_COMPONENT(BackgroundElementGraphicSetter, "BackgroundElementGraphicSetter");

void BackgroundElementGraphicSetter::Describe(Fields& fields) {
  fields.Required("_multiManagementModule", _multiManagementModule);
  fields("_key", _key);
  fields.Required("_spriteRenderer", _spriteRenderer);
}

std::string BackgroundElementGraphicSetter::Address() const {
  MultiManagementModule* module = _multiManagementModule.Get();
  MultiManagementController* controller = module ? module->Controller() : nullptr;
  const MultiManagementLocation* location = controller ? controller->CurrentLocation() : nullptr;
  // Addresses are flat names, so the restaurant and the element are joined by an underscore.
  return location ? location->ViewKey() + "_" + _key : std::string();
}

void BackgroundElementGraphicSetter::Start() {
  MultiManagementModule* module = _multiManagementModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialized, [this] { SetSprite(); });
}

void BackgroundElementGraphicSetter::SetSprite() {
  const std::string address = Address();
  auto& helper = GetEngine().Service<AssetsHelper>();
  if (address.empty()) return;
  // The element stays hidden until its picture has arrived.
  _load = helper.SetSprite(*this, address, _spriteRenderer.Get(), SetSpriteDisableMode::WholeObject);
}

void BackgroundElementGraphicSetter::OnDestroy() {
  _initialized.Remove();
  if (!_load) return;
  // Still loading: the late picture is released by the cancel; loaded: give it back.
  GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_load);
  _load.reset();
}

}  // namespace bw
