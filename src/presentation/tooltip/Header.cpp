// The HUD header.
#include "presentation/tooltip/Header.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace bw {

// Tracks HUD elements lent to the panel and the interactable state of the store links. A popup
// reads the link states first, then disables the links, and later passes the same list back to
// restore them. Lent elements are held by handle, so one destroyed elsewhere is skipped.
BW_COMPONENT(Header, "Header");

void Header::Describe(Fields& fields) {
  fields.Required("_panel", _panel);
  fields("_linksToStore", _linksToStore);
  fields("_canvas", _canvas);
}

void Header::AddElementToChildren(Object& element) {
  if (std::any_of(_elementsAdded.begin(), _elementsAdded.end(), [&](auto& h) { return h.Get() == &element; })) {
    Log::Error("Header", "Tried to add element to children twice: " + element.Name());
    return;
  }
  element.SetParent(_panel.Get(), true);
  _elementsAdded.emplace_back(&element);
}

void Header::RemoveElementFromChildren(Object& element) {
  // Dead handles are swept out here too. The element keeps its parent; the caller has to move it.
  std::erase_if(_elementsAdded, [&](auto& h) { return h.Get() == &element || !h; });
}

void Header::HideAllElementsAdded() { ShowAllElementsAdded(false); }

void Header::ShowAllElementsAdded(bool value) {
  for (auto& element : _elementsAdded)
    if (element) element->SetActive(value);
  _childrenAddedActive = value;
}

std::vector<bool> Header::GetLinksToStoreCurrentStates() const {
  std::vector<bool> states;
  // An empty link still adds false, which keeps positions in step with _linksToStore for
  // EnableLinksToStore.
  for (auto& link : _linksToStore) states.push_back(link && link->Interactable());
  return states;
}

void Header::DisableAllLinksToStore() {
  for (auto& link : _linksToStore)
    if (link) link->SetInteractable(false);
}

void Header::EnableLinksToStore(const std::vector<bool>& previousValues) {
  // With both links off, {true, false} turns on the first and leaves the second off.
  for (size_t i = 0; i < _linksToStore.size() && i < previousValues.size(); ++i)
    if (auto& link = _linksToStore[i]; link && !link->Interactable()) link->SetInteractable(previousValues[i]);
}

}  // namespace bw
