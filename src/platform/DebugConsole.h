// The developer console's registry: actions a developer triggers from a list, and variables shown and edited
// there, each change reaching its callbacks. Its window is drawn by the app; the game only registers here.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/Engine.h"

namespace bw {

class DebugConsole : public EngineService {
 public:
  static constexpr bool kMadeOnFirstUse = true;
  using Id = uint64_t;
  using Value = std::variant<std::string, bool>;

  struct Action {
    Id id;
    std::string name;
    std::function<void()> run;
  };
  struct Variable {
    std::string name;
    Value value;
    // Kept out of any stored console settings, so the variable begins from its default every run.
    bool transient = true;
    std::vector<std::pair<Id, std::function<void(const Value&)>>> callbacks;
  };

  // Actions are unregistered by the id they were given, so a second registration of a name never loses the first.
  Id RegisterAction(std::string name, std::function<void()> run);
  void UnregisterAction(Id id);
  // False when no action of that name is registered; runs the first of that name.
  bool Run(const std::string& name);

  // Registers a variable once; a second call returns the one there.
  Variable& AddVariable(const std::string& name, Value initial, bool transient = true);
  Variable* FindVariable(const std::string& name);
  Id AddCallback(const std::string& variable, std::function<void(const Value&)> callback);
  void RemoveCallback(Id id);
  // Sets the value, as an edit in the window does, and calls its callbacks; false for an unknown name or a text
  // given to a switch (only "true" and "false" set a switch).
  bool Set(const std::string& name, const std::string& text);
  bool Set(const std::string& name, Value value);

  const std::vector<Action>& Actions() const { return _actions; }
  const std::vector<Variable>& Variables() const { return _variables; }

 private:
  Id _next = 1;
  std::vector<Action> _actions;
  std::vector<Variable> _variables;
};

}  // namespace bw
