// The developer console's registry of actions and variables.
#include "platform/DebugConsole.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace bw {

// Keeps named actions and typed variables that other code registers, and runs or sets them by
// name. Actions and variable callbacks draw their ids from the one counter _next, and the id is
// the handle for removal. Setting from text converts to the variable's type and passes on to the
// typed Set, which stores the value and then notifies the callbacks.
DebugConsole::Id DebugConsole::RegisterAction(std::string name, std::function<void()> run) {
  const Id id = _next++;
  _actions.push_back({id, std::move(name), std::move(run)});
  return id;
}

void DebugConsole::UnregisterAction(Id id) {
  std::erase_if(_actions, [id](const Action& action) { return action.id == id; });
}

// Names need not be unique, and the action registered first wins. True means an action was found
// and called, not that it succeeded.
bool DebugConsole::Run(const std::string& name) {
  auto found = std::find_if(_actions.begin(), _actions.end(), [&](const Action& a) { return a.name == name; });
  if (found == _actions.end()) return false;
  // A copy: the action may unregister itself or others while it runs.
  auto run = found->run;
  Guarded([&] { return "console action " + name; }, run);
  return true;
}

DebugConsole::Variable& DebugConsole::AddVariable(const std::string& name, Value initial, bool transient) {
  // An existing variable is returned with its present value; the new initial value and transient
  // flag are ignored.
  if (auto* found = FindVariable(name)) return *found;
  return _variables.emplace_back(Variable{name, std::move(initial), transient, {}});
}

DebugConsole::Variable* DebugConsole::FindVariable(const std::string& name) {
  auto found = std::find_if(_variables.begin(), _variables.end(), [&](const Variable& v) { return v.name == name; });
  return found == _variables.end() ? nullptr : &*found;
}

DebugConsole::Id DebugConsole::AddCallback(const std::string& variable, std::function<void(const Value&)> callback) {
  auto* found = FindVariable(variable);
  if (!found) return 0;
  const Id id = _next++;
  found->callbacks.emplace_back(id, std::move(callback));
  return id;
}

void DebugConsole::RemoveCallback(Id id) {
  for (auto& variable : _variables)
    std::erase_if(variable.callbacks, [id](const auto& entry) { return entry.first == id; });
}

bool DebugConsole::Set(const std::string& name, const std::string& text) {
  auto* found = FindVariable(name);
  if (!found) return false;
  if (std::holds_alternative<bool>(found->value)) {
    // Just these two spellings are accepted: "1" or "True" is refused and the variable keeps its
    // value.
    if (text != "true" && text != "false") return false;
    return Set(name, Value(text == "true"));
  }
  return Set(name, Value(text));
}

bool DebugConsole::Set(const std::string& name, Value value) {
  auto* found = FindVariable(name);
  // A variable keeps the type of its initial value, so a value of another type is refused and no
  // callback runs.
  if (!found || found->value.index() != value.index()) return false;
  found->value = std::move(value);
  // Callbacks may add or remove callbacks: call a snapshot, by id, skipping those removed meanwhile.
  std::vector<Id> ids;
  for (const auto& entry : found->callbacks) ids.push_back(entry.first);
  // A copy, so the callbacks of this round receive the value set here even if one of them sets the
  // variable again.
  const Value current = found->value;
  for (Id id : ids) {
    auto* variable = FindVariable(name);
    if (!variable) break;
    auto entry = std::find_if(variable->callbacks.begin(), variable->callbacks.end(),
                              [id](const auto& e) { return e.first == id; });
    if (entry == variable->callbacks.end()) continue;
    auto callback = entry->second;
    Guarded([&] { return "console variable " + name; }, [&] { callback(current); });
  }
  return true;
}

}  // namespace bw
