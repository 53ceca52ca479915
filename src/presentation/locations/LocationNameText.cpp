// The name is set once the scene's modules have loaded, when the locations module knows where the player is.
#include "presentation/locations/LocationNameText.h"

#include "engine/text/LocalizedText.h"

namespace bw {

BW_COMPONENT(LocationNameText, "LocationNameText");

void LocationNameText::Start() {
  if (!_text) _text.Set(GetObject().GetComponent<LocalizedText>());
  if (ModulesManager* manager = _modulesManager.Get())
    _loadComplete = manager->WhenLoaded(*this, [this] { Refresh(); });
}

void LocationNameText::Refresh() {
  auto* module = _multiManagementModule.Get();
  auto* controller = module ? module->Controller() : nullptr;
  const MultiManagementLocation* location = controller ? controller->CurrentLocation() : nullptr;
  if (location && _text) _text->SetTerm(location->ViewKey());
}

}  // namespace bw
