// The condition gates of widgets: waiting for the modules, then for the condition, by the usual protocol.
#include "primitives/conditions/ActiveCondition.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "primitives/conditions/EnableButtonCondition.h"

namespace bw {

// Both components wait for the modules manager to load, if there is one, then get a controller
// from their condition and start it. A condition already met leaves the gate open and its
// controller is disposed; otherwise the gate closes until OnComplete arrives. Destruction drops
// the pending wait and the subscription to the condition.
void ActiveCondition::Start() {
  if (_autoInit) WaitForModulesManagerLoad(_modulesManager.Get());
}

void ActiveCondition::WaitForModulesManagerLoad(ModulesManager* manager) {
  _modulesManager.Set(manager);
  // Having no manager counts as loaded, so the condition starts at once.
  if (!manager || manager->IsLoaded()) {
    Init();
    return;
  }
  // A repeated call replaces the earlier wait, so Init is not queued twice.
  _waiting.Remove();
  _waiting = manager->WhenLoaded(*this, [this] { Init(); });
}

void ActiveCondition::Init() {
  if (!_enableCondition) return;
  _conditionController = _enableCondition->GetController();
  if (_conditionController->Start()) {
    _active = true;  // met already: the object keeps its authored visibility
    _conditionController->Dispose();
  } else {
    GetObject().SetActive(false);
    _conditionController->OnComplete.Subscribe(*this, &ActiveCondition::Completed);
  }
  // Set before the event, so a handler reads Initialized() as true. Without a condition Init has
  // returned by now and raises nothing.
  _initialized = true;
  OnInitialize.Raise(*this);
}

void ActiveCondition::Completed(IConditionController& controller) {
  controller.OnComplete.UnsubscribeAll(this);
  GetObject().SetActive(true);
  _active = true;
  OnActive.Raise(*this);
}

void ActiveCondition::OnDestroy() {
  if (_conditionController) _conditionController->OnComplete.UnsubscribeAll(this);
  OnActive.Clear();
  _waiting.Remove();
}

void EnableButtonCondition::Start() {
  if (!_autoInit) return;
  ModulesManager* manager = _modulesManager.Get();
  if (!manager || manager->IsLoaded()) {
    Init();
    return;
  }
  SetInteractable(false);
  _waiting.Remove();
  _waiting = manager->WhenLoaded(*this, [this] { Init(); });
}

// Unlike Start, this starts the condition at once, whether or not the manager has loaded.
void EnableButtonCondition::Init(ModulesManager* manager) {
  _modulesManager.Set(manager);
  Init();
}

void EnableButtonCondition::Init() {
  if (!_enableCondition) return;
  _conditionController = _enableCondition->GetController();
  if (_conditionController->Start()) {
    SetInteractable(true);
    _conditionController->Dispose();
    return;
  }
  SetInteractable(false);
  _conditionController->OnComplete.Subscribe(*this, [this](IConditionController& controller) {
    controller.OnComplete.UnsubscribeAll(this);
    SetInteractable(true);
  });
}

void EnableButtonCondition::SetInteractable(bool interactable) {
  // An object without a Button is left as it is.
  if (auto* button = GetObject().GetComponent<Button>()) button->SetInteractable(interactable);
}

void EnableButtonCondition::OnDestroy() {
  _waiting.Remove();
  if (_conditionController) _conditionController->OnComplete.UnsubscribeAll(this);
}

BW_COMPONENT(ActiveCondition, "ActiveCondition");
BW_COMPONENT(EnableButtonCondition, "EnableButtonCondition");

}  // namespace bw
