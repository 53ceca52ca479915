// Binding button actions by name, and the object paths that references and actions use.
#include "engine/content/ActionRef.h"

#include "engine/assets/Asset.h"
#include "engine/scene/Engine.h"

namespace bw {

// Resolves object paths and binds named actions to the components that declare them. VisitField
// reads the target and action names and queues Bind, which resolves the path, walks the target's
// components and keeps the matching function with a handle to its owner. Invoke then runs that
// function as long as the owner lives.
Object* ResolveObjectPath(Object& from, std::string_view path) {
  if (path.empty() || path == ".") return &from;
  if (path.front() != '/') return from.Find(path);
  // "/Root/Child": from the roots of the object's scene, then of the persistent scene.
  path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  // With "/Shop" there is no second slash, so rest is empty and the root itself is the result.
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  Object* root = from.GetScene().FindRoot(rootName);
  if (!root) root = from.GetEngine().PersistentScene().FindRoot(rootName);
  if (!root) return nullptr;
  return rest.empty() ? root : root->Find(rest);
}

bool ActionRef::Invoke() const {
  if (!Bound()) return false;
  _call();
  return true;
}

// The old binding is cleared first, so a failed bind leaves nothing to invoke. The first component
// in order that declares the name wins.
bool ActionRef::Bind(::bw::Object& from, std::string& error) {
  _call = nullptr;
  _owner.Reset();
  ::bw::Object* target = ResolveObjectPath(from, _target);
  if (!target) {
    error = "no object at " + _target;
    return false;
  }
  std::string known;
  for (auto& component : target->Components()) {
    ActionCollector collector;
    component->Describe(collector);
    for (auto& found : collector.Actions()) {
      if (found.name == _action) {
        _call = found.action;
        _owner.Reset(component.get());
        return true;
      }
      known += (known.empty() ? "" : ", ") + found.name;
    }
  }
  error = "no action " + _action + " on " + (_target.empty() ? from.Name() : _target) +
          (known.empty() ? " (it has none)" : " (it has " + known + ")");
  return false;
}

void ActionRef::VisitField(Fields& fields, std::string_view name) {
  fields.Object(name, *this);
  if (!fields.Reading() || _action.empty()) return;
  ::bw::Object* from = fields.ContextObject();
  // The lambda holds this and from as plain pointers, so both must still exist when it runs. It
  // returns the reason for a failure, or an empty string once bound.
  fields.Later(name, [this, from]() -> std::string {
    if (!from) return "no object to bind action " + _action + " from";
    std::string error;
    return Bind(*from, error) ? std::string() : error;
  });
}

}  // namespace bw
