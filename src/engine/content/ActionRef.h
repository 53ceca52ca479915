// Button actions in content: a target object and the name of an action one of its components declares with
// fields.Action("Open", ...). Bound by name when the file is read; an unknown action is a load error.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

namespace bw {

class Component;

// Collects the actions that a describable declares; every other field is ignored.
class ActionCollector final : public SkippingFields {
 public:
  struct Found {
    std::string name;
    std::function<void()> action;
  };
  const std::vector<Found>& Actions() const { return _actions; }

  bool Reading() const override { return false; }
  void Action(std::string_view name, std::function<void()> action) override {
    _actions.push_back({std::string(name), std::move(action)});
  }

 private:
  std::vector<Found> _actions;
};

// In content: `_onClick: {target: ../Shop, action: Open}`; without a target the action is on the object itself.
class ActionRef : public Describable {
 public:
  ActionRef() = default;
  ActionRef(std::string target, std::string action) : _target(std::move(target)), _action(std::move(action)) {}

  const std::string& Target() const { return _target; }
  const std::string& ActionName() const { return _action; }
  bool Bound() const { return _owner.Get() != nullptr && _call != nullptr; }
  // Runs the action when its component still lives; returns whether it ran.
  bool Invoke() const;
  // Finds the action from an object; on failure leaves it unbound and says why.
  bool Bind(::bw::Object& from, std::string& error);

  void Describe(Fields& fields) override {
    fields("target", _target);
    fields("action", _action);
  }
  void VisitField(Fields& fields, std::string_view name);

 private:
  std::string _target;
  std::string _action;
  std::function<void()> _call;
  Handle<Component> _owner;
};

}  // namespace bw
