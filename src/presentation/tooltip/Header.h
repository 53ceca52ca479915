// Header: the HUD's top bar. Popups that want currency bars above their content lend HUD elements to it while
// they show, and popups that cover the HUD switch its store links off and back on.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/SortGroup.h"
#include "engine/ui/Button.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class Header : public UiBehaviour {
 public:
  void Describe(Fields& fields) override;
  SortGroup* Canvas() const { return _canvas.Get(); }
  Object* Panel() const { return _panel.Get(); }
  bool ChildrenAddedActive() const { return _childrenAddedActive; }
  void AddElementToChildren(Object& element);
  void RemoveElementFromChildren(Object& element);
  void HideAllElementsAdded();
  void ShowAllElementsAdded(bool value);
  std::vector<bool> GetLinksToStoreCurrentStates() const;
  void DisableAllLinksToStore();
  // Links that became interactable meanwhile are left alone.
  void EnableLinksToStore(const std::vector<bool>& previousValues);
  // For a header built in code.
  void AddLinkToStore(Button& link) { _linksToStore.emplace_back().Set(&link); }

 private:
  Ref<Object> _panel;
  std::vector<Ref<Button>> _linksToStore;
  Ref<SortGroup> _canvas;
  std::vector<Handle<Object>> _elementsAdded;
  bool _childrenAddedActive = true;
};

}  // namespace bw
